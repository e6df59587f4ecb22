#pragma once
// Combo boxes the user types into: their keys and the focus leaving them, in one place.
//
// An editable QComboBox is the focus proxy of its own line edit: the keys the user types and
// the focus leaving the box are delivered to the combo box, which hands them on to its line
// edit directly, past any event filter installed on the line edit.  A handler that reacts to
// keys in an editable combo, or to the user leaving it, therefore watches the combo box (the
// user's events) and its line edit (events sent to the line edit itself); the combo box hands
// an event on without filtering it again, so each event reaches the filter once.
//
// Use, once per box after MakeTypingCombo:
//
//     HandleTypedCombo(cboID, {.maxLength = 10,
//                              .onEnter = [this] { search(cboID); },
//                              .onEscape = [this] { cmdCancel_Click(); },
//                              .locked = [this] { return EditMode == "UPD"; }});
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <initializer_list>

struct Statement;

// Makes `cbo` a box the user types into.  The text stays exactly as typed: Qt's inline
// completion from the box's items is switched off, so a typed prefix is not silently
// lengthened to an item (a prefix search would search for that item, and a new code or name
// that begins like a listed one would be saved as the listed one).  Its text is one line
// (core/ui/textentry.h).
inline void MakeTypingCombo(QComboBox* cbo)
{
    cbo->setEditable(true);
    cbo->setInsertPolicy(QComboBox::NoInsert);
    cbo->setCompleter(nullptr);
    MakeOneLine(cbo->lineEdit());
}

// What the keys of a typed combo do, checked in this order:
//   Delete     dropped while noDelete() answers true
//   Esc        runs onEscape (when given; else Esc is the box's own)
//   Tab        always moves on to the next field
//   any key    refused while locked() answers true (a loaded record's id); a locked box
//              takes no paste from its menu or the middle button and no drop either
//   Enter      runs onEnter (when given)
//   a printable character is refused when the text, but for the selection it replaces,
//              already holds maxLength (0: no limit); a longer text pasted or dropped is
//              taken whole and refused by the save with the box's caption and the limit
//              (RefuseUnstorableText), as in any text box, unless typingOnly: a search box
//              whose list shows longer texts, which the save does not store
// Leaving the box upper-cases its text when upperCase is set and the setup asks for upper
// case (ConvertUcaseKey).
struct TypedComboKeys {
    int maxLength = 0;
    bool upperCase = true;
    std::function<void()> onEnter{};
    std::function<void()> onEscape{};
    std::function<bool()> locked{};
    std::function<bool()> noDelete{};
    bool typingOnly = false;
};
void HandleTypedCombo(QComboBox* cbo, TypedComboKeys keys);

// The employee id box (at most 10 characters typed, upper-cased on leaving when upperCaseId
// and the setup ask for it) and name box (at most 80) of a screen that works on one employee:
// Enter searches the box it is pressed in (search(true) for the id box), Esc runs onEscape,
// and while chosen() answers true (an employee is loaded) every other key is refused, Delete
// and Enter included: a chosen employee changes only through the lists, Esc or Cancel.
struct EmployeeBoxKeys {
    std::function<void(bool byId)> search{};
    std::function<void()> onEscape{};
    std::function<bool()> chosen{};
    bool upperCaseId = true;
};
void HandleEmployeeBoxes(QComboBox* idCombo, QComboBox* nameCombo, EmployeeBoxKeys keys);

// Installs `filter` on the combo box and on its line edit (see above).
inline void WatchEditableCombo(QComboBox* cbo, QObject* filter)
{
    cbo->installEventFilter(filter);
    if (cbo->lineEdit())
        cbo->lineEdit()->installEventFilter(filter);
}

// The combo box of `boxes` that `watched` is (the box or its line edit), or nullptr.
inline QComboBox* WatchedCombo(const QObject* watched, std::initializer_list<QComboBox*> boxes)
{
    for (QComboBox* c : boxes) {
        if (watched == c || (c->lineEdit() && watched == c->lineEdit()))
            return c;
    }
    return nullptr;
}

// A prefix search into a key combo box: runs `search`, fills cbo with column 1 of its rows and
// chooses the first (its handlers run once).  Answers false, after "201", when nothing came
// back, and when the search failed (its failure has been shown); either way the typed text
// stays in the box.
bool FillKeySearch(QComboBox* cbo, const Statement& search);
