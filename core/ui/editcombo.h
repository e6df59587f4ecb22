#pragma once
// Keys and focus of an editable combo box.
//
// An editable QComboBox is the focus proxy of its own line edit: the keys the user types and
// the focus leaving the box are delivered to the combo box, which hands them on to its line
// edit directly, past any event filter installed on the line edit.  A screen that reacts to
// keys in an editable combo, or to the user leaving it, therefore watches the combo box (the
// user's events) and its line edit (events sent to the line edit itself); the combo box hands
// an event on without filtering it again, so each event reaches the filter once.
#include <QComboBox>
#include <QLineEdit>

#include <initializer_list>

// Makes `cbo` a box the user types into.  The text stays exactly as typed: Qt's inline
// completion from the box's items is switched off, so a typed prefix is not silently
// lengthened to an item (a prefix search would search for that item, and a new code or name
// that begins like a listed one would be saved as the listed one).
inline void MakeTypingCombo(QComboBox* cbo)
{
    cbo->setEditable(true);
    cbo->setInsertPolicy(QComboBox::NoInsert);
    cbo->setCompleter(nullptr);
}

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
