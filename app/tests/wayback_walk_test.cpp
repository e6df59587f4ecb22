// The way back after "914", on every registered screen that can show it: both workstations
// load the same record, the second one changes it and saves, the first one (loaded before that
// save) changes it and saves and is told that the record was changed on another workstation.
// Once that box is answered, the first screen shows what is stored, as a screen loaded now
// shows it (every grid, list and box), and its next save, a change made over that, stores and
// brings back nothing that the second one's save replaced.  The same holds for the first one's
// Delete: it deletes nothing the second one stored, and after its "914" the next Delete
// deletes what the screen shows then; and for a list's Delete of a ticked row whose record the
// second one changed in its edit screen.
#include "app/tests/changewalk.h"

#include <QPointer>

#include <functional>
#include <iostream>

namespace {

using changewalk::makeChange;
using changewalk::shown;
using walk::button;
using walk::press;

class WayBackWalk : public changewalk::ChangedElsewhereWalk {
protected:
    // After "914" on `first`: it shows what `fresh` (a screen of the same record loaded now)
    // shows, and its next save stores without bringing back a row the other workstation's save replaced.
    void wayBack(const QString& name, QWidget* first, const QStringList& theirs, const QStringList& fresh)
    {
        wentBack_ << name;
        if (shown(first) != fresh) {
            // A row whose key the other workstation changed is no longer the one in the editor,
            // which is emptied: the user picks it again from the grid, as it is stored now.
            for (Grid* g : first->findChildren<Grid*>()) {
                if (g->isVisibleTo(first) && g->maxRows() > 0) {
                    emit g->clicked(1, 1);
                    settle();
                }
            }
        }
        EXPECT_EQ(shown(first), fresh) << qPrintable(name) << ": after \"914\" the screen does not show what is stored";
        const qsizetype boxes = yes_->shown.size();
        const auto mark = snapshot();
        // (two lists of fewer items than the round: an item moved again)
        const bool second = makeChange(first, 2);
        const bool changed = second || makeChange(first, 0);
        press(walk::saveButton(first));
        const QStringList written = changedRows(mark);
        const QString told = yes_->shown.size() > boxes ? yes_->shown.last().text : QString();
        // Stored, or refused by the screen's own checks (a change the walk made that a user
        // would have to complete), and said.
        if (written.isEmpty()) {
            EXPECT_TRUE(changed && changewalk::refusalTold(yes_->shown, boxes) && !told.contains(QStringLiteral("does not show what is stored")))
                << qPrintable(name) << ": the save after \"914\" stored nothing; told: " << qPrintable(told);
        }
        EXPECT_FALSE(changewalk::changedElsewhereTold(yes_->shown, boxes))
            << qPrintable(name) << ": the save after \"914\" was refused as changed elsewhere again";
        // The user changes what the screen shows now, the other workstation's save included:
        // what that save replaced never comes back (unless the item moved again is the one it
        // moved: the user put it back).
        for (const QString& row : written) {
            if (second && row.startsWith(QStringLiteral("+ ")) && theirs.contains(QStringLiteral("- ") + row.mid(2)))
                ADD_FAILURE() << qPrintable(name) << ": brought back what the other workstation's save replaced: "
                              << qPrintable(row.left(300));
        }
    }

    // The second workstation saves a change, then the first one (loaded before that save)
    // deletes what it shows: it deletes nothing of what the second one stored, and where it
    // deletes nothing it says so; after "914" it shows what is stored, and a second Delete
    // deletes what is shown then (or a check of the screen refuses it, and says so).
    void deleteRace(const QString& name, QWidget* first, QWidget* second, const ShownNow& now)
    {
        QPushButton* remove = button(first, "cmdDelete");
        if (!remove || !remove->isVisibleTo(first) || !remove->isEnabled())
            return;
        const auto mark = snapshot();
        const bool changed = makeChange(second, 0);
        press(walk::saveButton(second));
        const QStringList theirs = changedRows(mark);
        if (!changed || theirs.isEmpty())
            return;
        deleteAfter(name, first, remove, theirs, now, [] {});
    }

    // A list's own Delete: the second workstation changes the record of the list's first row in
    // its edit screen (opened from a list of its own), then the first list, read before that,
    // ticks the row and deletes it.
    void listDeleteRace(const QString& name, MasterList* first)
    {
        const auto aList = [&name] {
            QPointer<QWidget> s = MakeScreen(name);
            settle();
            return s;
        };
        const auto closeList = [](QPointer<QWidget>& s) {
            if (s) {
                s->close();
                s->deleteLater();
            }
        };
        QPointer<QWidget> other = aList();
        auto* second = qobject_cast<MasterList*>(other.data());
        const auto mark = snapshot();
        bool changed = false;
        if (second && second->grid->maxRows() > 0) {
            yes_->modal = [&](QDialog* editor) {
                settle();
                changed = makeChange(editor, 0);
                press(walk::saveButton(editor));
                return int(QDialog::Rejected);
            };
            second->openRow(1);
            settle();
            yes_->modal = {};
        }
        closeList(other);
        const QStringList theirs = changedRows(mark);
        if (!changed || theirs.isEmpty())
            return;
        const ShownNow now = [&] {
            QPointer<QWidget> fresh = aList();
            const QStringList seen = fresh ? shown(fresh) : QStringList();
            closeList(fresh);
            return seen;
        };
        deleteAfter(name + QStringLiteral(" list"), first, first->cmdDelete, theirs, now, [first] {
            if (first->grid->maxRows() > 0)
                first->grid->setValue(1, 1, QStringLiteral("1"));
        });
    }

    // The first workstation's Delete (after `tick`), once the second one stored `theirs`.
    void deleteAfter(const QString& name, QWidget* first, QPushButton* remove, const QStringList& theirs,
                     const ShownNow& now, const std::function<void()>& tick)
    {
        const qsizetype boxes = yes_->shown.size();
        const auto mine = snapshot();
        tick();
        press(remove);
        const QStringList deleted = changedRows(mine);
        for (const QString& row : deleted) {
            if (row.startsWith(QStringLiteral("- ")) && theirs.contains(QStringLiteral("+ ") + row.mid(2)))
                ADD_FAILURE() << qPrintable(name) << ": deleted the other workstation's save unseen: " << qPrintable(row.left(300));
        }
        if (!deleted.isEmpty())
            return;
        EXPECT_TRUE(changewalk::refusalTold(yes_->shown, boxes)) << qPrintable(name) << ": deleted nothing and did not say so";
        if (!changewalk::changedElsewhereTold(yes_->shown, boxes))
            return;
        refusedDeletes_ << name;
        const QStringList fresh = now();
        if (shown(first) != fresh) {
            // The row in the editor, changed under its key, is emptied: the user picks it again.
            for (Grid* g : first->findChildren<Grid*>()) {
                if (g->isVisibleTo(first) && g->maxRows() > 0) {
                    emit g->clicked(1, 1);
                    settle();
                }
            }
        }
        EXPECT_EQ(shown(first), fresh) << qPrintable(name) << ": after a delete's \"914\" the screen does not show what is stored";
        const qsizetype again = yes_->shown.size();
        const auto before = snapshot();
        tick();
        press(remove);
        const QStringList gone = changedRows(before);
        EXPECT_FALSE(changewalk::changedElsewhereTold(yes_->shown, again))
            << qPrintable(name) << ": the delete after \"914\" was refused as changed elsewhere again";
        if (gone.isEmpty()) {
            EXPECT_TRUE(changewalk::refusalTold(yes_->shown, again))
                << qPrintable(name) << ": the delete after \"914\" deleted nothing and did not say so";
        }
    }

    QStringList wentBack_, refusedDeletes_;
};

} // namespace

TEST_F(WayBackWalk, AfterAChangeElsewhereTheScreenShowsWhatIsStoredAndItsNextSaveStores)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    everyPair([&](const QString& name, QWidget* first, QWidget* second, const ShownNow& now) {
        QStringList theirs;
        if (race(name, first, second, &theirs))
            wayBack(name, first, theirs, now());
    });
    std::cout << "after \"914\": " << wentBack_.join(u' ').toStdString() << "\n";
    // Screens of the report the walk reaches (the employee's position; the structure score's
    // limit, which the walk does not load into its panel, has its own test).
    for (const char* name : {"frmgrpempposition", "frmcourse"})
        EXPECT_TRUE(wentBack_.contains(QString::fromLatin1(name))) << name;
}

TEST_F(WayBackWalk, ADeleteAfterAChangeElsewhereDeletesNothingUnseenAndTheNextDeleteDeletesWhatIsShown)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    everyPair([&](const QString& name, QWidget* first, QWidget* second, const ShownNow& now) {
        deleteRace(name, first, second, now);
    });
    // Every list's own Delete of its first row, ticked.
    for (const QString& name : RegisteredScreens()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> screen = ShowScreen(name);
        settle();
        if (auto* list = qobject_cast<MasterList*>(screen.data()); list && list->grid->maxRows() > 0)
            listDeleteRace(name, list);
        if (screen)
            screen->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::cout << "deletes refused as changed elsewhere: " << refusedDeletes_.join(u' ').toStdString() << "\n";
    // A screen of the grid-and-editor kit, a master record's edit screen opened from its list,
    // screens with deletes of their own, and lists of the kit (the turn of the record's code,
    // of the organisation's levels, of a year's period, and a write that owns no turn).
    for (const char* name : {"frmtrainerprofile", "frmdoctitle1", "frmemployeetrainingdata", "frmgrpempposition",
                             "frmschedule", "frmtrainingpolicydetail", "frmskilltype1 list", "frmcourse list",
                             "frmtrainingpolicydetail list", "frmlevelsetting list", "frmrevision list",
                             "frmcoursecost list"})
        EXPECT_TRUE(refusedDeletes_.contains(QString::fromLatin1(name))) << name;
}
