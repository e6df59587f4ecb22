// Every registered screen that saves a record or a set it loaded, on a copy of the demo data,
// used on two workstations at once: both load the same record, the second one changes it and
// saves, then the first one (loaded before that save) changes it and saves.  The first save must
// store nothing and say that the record was changed on another workstation: whatever the second
// one stored stays stored.
//
// A list screen's edit screen is opened on the list's first row twice (the second workstation's
// inside the first's); an assignment screen and any other screen are made twice and load their
// first key as the walks do (walk::loadFirst).  A change is what a user makes with the screen's
// own controls: an item moved between the lists, a grid cell typed over or ticked, a text box
// typed over.  A screen on which the second workstation's save stores nothing has nothing to
// compare and is named in the output.
//
// With the connection cut before a key choice (the server restarted while the screen was up),
// the box tells the loss; the screen's Save then stores nothing, and the same choice made again
// once connected shows what a good load of it shows.
#include "app/tests/changewalk.h"

#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/ui/assignscreen.h"
#include "core/ui/masterlist.h"

#include <QPointer>

#include <iostream>

namespace {

using changewalk::ChangedElsewhereWalk;
using changewalk::shown;
using walk::inGrid;

} // namespace

TEST_F(ChangedElsewhereWalk, NoSaveUndoesAnotherWorkstationsSaveMadeSinceItsScreenLoaded)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    everyPair([&](const QString& name, QWidget* first, QWidget* second, const ShownNow&) { race(name, first, second); });
    std::cout << "compared: " << exercised_.join(u' ').toStdString() << "\n"
              << "saved beside the other workstation's save, undoing none of it: " << added_.join(u' ').toStdString() << "\n"
              << "nothing stored by the other workstation's change: " << unexercised_.join(u' ').toStdString() << "\n";
    // The screens of the report (the course, a position's competencies and scores).
    for (const char* name : {"frmcourse", "frmgrppositioncomp", "frmpositioncompscore"})
        EXPECT_TRUE(exercised_.contains(QString::fromLatin1(name))) << name;
}

namespace {

// The first list of a screen whose choice reloads it: shown, enabled, with another item.
QComboBox* keyList(QWidget* screen)
{
    for (QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (!c->isEditable() && !inGrid(c) && c->isVisibleTo(screen) && c->isEnabled() && c->count() > 1)
            return c;
    }
    return nullptr;
}

class LostReloadWalk : public ChangedElsewhereWalk {};

} // namespace

TEST_F(LostReloadWalk, AChoiceThatMetALostConnectionLeavesNothingToSaveAndLoadsWholeWhenMadeAgain)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    QStringList walked;
    for (const QString& name : RegisteredScreens()) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> screen = ShowScreen(name);
        settle();
        if (!screen || qobject_cast<MasterEdit*>(screen.data()))
            continue;
        if (auto* a = qobject_cast<AssignScreen*>(screen.data()))
            a->Search(true);
        else if (!qobject_cast<MasterList*>(screen.data()))
            walk::loadFirst(screen, [](QWidget* w) { return walk::saveButton(w) != nullptr; });
        settle();
        QPointer<QComboBox> key = keyList(screen);
        if (!key) {
            screen->close();
            settle();
            continue;
        }
        const int from = key->currentIndex();
        const int to = from + 1 < key->count() ? from + 1 : 0;
        // What a good load of the choice shows.
        testdb::RunAsUserAction([&] { Choose(key, to); });
        const QStringList whole = shown(screen);
        testdb::RunAsUserAction([&] { Choose(key, from); });

        testdb::psql(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(GetSpid()));
        const qsizetype boxes = yes_->shown.size();
        testdb::RunAsUserAction([&] { Choose(key, to); });
        bool told = false;
        for (qsizetype i = boxes; i < yes_->shown.size(); ++i)
            told = told || yes_->shown[i].text.contains(QStringLiteral("has been lost"));
        if (!told) {   // the choice reads nothing: the next action meets the loss
            testdb::RunAsUserAction([] { ExecSQL(Sql(QStringLiteral("SELECT 1"))); });
            screen->close();
            settle();
            continue;
        }
        walked << name;
        const auto mark = snapshot();
        // (a list's Update opens its edit screen: a list saves nothing of its own but deletes)
        QPushButton* save = qobject_cast<MasterList*>(screen.data()) ? nullptr : walk::saveButton(screen);
        if (save)
            testdb::RunAsUserAction([&] { save->click(); });
        for (const QString& row : changedRows(mark))
            ADD_FAILURE() << "saved what the lost reload left: " << qPrintable(row.left(300));
        if (!screen || !key) {
            ADD_FAILURE() << "the screen went with its save";
            continue;
        }
        testdb::RunAsUserAction([&] { Choose(key, to); });
        EXPECT_EQ(shown(screen), whole) << "the same choice made again did not load it whole";
        screen->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::cout << "choices cut short: " << walked.join(u' ').toStdString() << "\n";
    // The screens of the report.
    for (const char* name : {"frmcertificatetype1", "frmuserassignfinance", "frmunlockuser"})
        EXPECT_TRUE(walked.contains(QString::fromLatin1(name))) << name;
}
