#pragma once
// A choice made from code counts as the user's choice.
//
// A screen connects its handler once with OnChoose; the handler then runs for the user's
// choice (a combo item picked, a check box or option button clicked) AND, exactly once, for
// every Choose* call from code (a filler selecting its first item, LocateComboItem, a screen
// ticking a box).  Clearing or filling a control (clear(), addItem(), setCurrentIndex(),
// setChecked()) runs no handler.
//
//   OnChoose(cboOrgan, this, &frmCourse::cboOrgan_Click);
//   Choose(cboOrgan, 0);                 // selects item 0 and runs cboOrgan_Click once
//   Choose(chkActive, true);             // ticks and runs the check box's handler once
//
// The mechanism is Qt's own user signals: QComboBox::activated and QAbstractButton::clicked.
// Choose emits them after changing the control, so a handler connected directly to those
// signals behaves the same.
//
// A handler connected with OnChoose runs in a ChoiceScope: what it reads loads the choice, so
// a lost connection it meets is told as a choice that did not load (core/querylayer.h,
// ChoiceWatch), and a "Saved." that an earlier action left in the status bar goes.
#include "core/querylayer.h"

#include <QAbstractButton>
#include <QComboBox>

#include <type_traits>

class ChoiceScope {
public:
    ChoiceScope();

private:
    ChoiceWatch watch_;
};

// Combo box: handler() or handler(int index).
template <typename Obj, typename Fn>
void OnChoose(QComboBox* cbo, Obj* context, Fn handler)
{
    QObject::connect(cbo, &QComboBox::activated, context, [context, handler](int index) {
        const ChoiceScope choosing;
        if constexpr (std::is_invocable_v<Fn, Obj*, int>)
            (context->*handler)(index);
        else
            (context->*handler)();
    });
}
// Check box or option button: handler() or handler(bool checked).
template <typename Obj, typename Fn>
void OnChoose(QAbstractButton* button, Obj* context, Fn handler)
{
    QObject::connect(button, &QAbstractButton::clicked, context, [context, handler](bool checked) {
        const ChoiceScope choosing;
        if constexpr (std::is_invocable_v<Fn, Obj*, bool>)
            (context->*handler)(checked);
        else
            (context->*handler)();
    });
}
// Lambdas and other callables, with a context object that ends the connection.
template <typename Fn>
void OnChooseCall(QComboBox* cbo, QObject* context, Fn handler)
{
    QObject::connect(cbo, &QComboBox::activated, context, [handler](int) {
        const ChoiceScope choosing;
        handler();
    });
}
template <typename Fn>
void OnChooseCall(QAbstractButton* button, QObject* context, Fn handler)
{
    QObject::connect(button, &QAbstractButton::clicked, context, [handler](bool) {
        const ChoiceScope choosing;
        handler();
    });
}

// Selects item index (0-based) and runs the combo's choice handlers once.  An index outside
// the items does nothing and answers false.
bool Choose(QComboBox* cbo, int index);
// Sets a check box or option button (an option button is only ever chosen, so a false for it
// does nothing) and runs its handlers once.
void Choose(QAbstractButton* button, bool checked = true);
