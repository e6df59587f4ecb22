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
#include "app/tests/walkfixture.h"

#include "core/querylayer.h"
#include "core/screenregistry.h"
#include "core/ui/assignscreen.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/keptentries.h"
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <iostream>

namespace {

using walk::button;
using walk::inGrid;
using walk::press;

// Whether a box since `from` told the user why the save stored nothing: that the record was
// changed on another workstation, or a refusal of the screen's own checks.
bool refusalTold(const QVector<BoxRequest>& boxes, qsizetype from)
{
    for (qsizetype i = from; i < boxes.size(); ++i) {
        if (boxes[i].icon == BoxIcon::Exclamation || boxes[i].icon == BoxIcon::Critical)
            return true;
    }
    return false;
}

// A value typed over `text`: another number for a number, else the text with `typed` after it.
QString typedOver(const QString& text, int round)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (number)
        return QString::number(value + 1 + round, 'f', text.contains(u'.') ? int(text.trimmed().size() - text.indexOf(u'.') - 1) : 0);
    return text.left(40) + QStringLiteral(" 7%1").arg(round);
}

// A change as a user makes it, different for each `round`: a record's description typed over,
// an item moved between two lists, a grid cell typed over or ticked, a text box typed over.
// Answers whether anything was changed.
bool makeChange(QWidget* screen, int round)
{
    if (auto* m = qobject_cast<MasterEdit*>(screen)) {
        m->cboDescription->setEditText(typedOver(m->cboDescription->currentText(), round));
        return true;
    }
    // Two lists with their movers: an item of either moved to the other.
    QList<QListWidget*> lists;
    for (QListWidget* l : screen->findChildren<QListWidget*>()) {
        if (l->isVisibleTo(screen))
            lists << l;
    }
    QPushButton *add = nullptr, *remove = nullptr;
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b->objectName().endsWith(QStringLiteral("Add1")))
            add = b;
        else if (b->objectName().endsWith(QStringLiteral("Remove1")))
            remove = b;
    }
    if (lists.size() == 2 && add && remove && (lists[0]->count() > round || lists[1]->count() > round)) {
        QListWidget* from = lists[0]->count() > round ? lists[0] : lists[1];
        from->clearSelection();
        from->item(round)->setSelected(true);
        from->setCurrentRow(round);
        press(from == lists[0] ? add : remove);
        return true;
    }
    for (Grid* g : screen->findChildren<Grid*>()) {
        if (!g->isVisibleTo(screen) || g->maxRows() < 1)
            continue;
        for (int col = 1; col <= g->maxCols(); ++col) {
            if (g->isColumnHidden(col) || g->isColumnLocked(col) || g->isCellLocked(col, 1))
                continue;
            if (g->cellType(col, 1) == Grid::CellType::CheckBox) {
                g->setValue(col, 1, g->value(col, 1) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
                return true;
            }
            if (g->cellType(col, 1) == Grid::CellType::Edit && !g->isLocked()) {
                g->setText(col, 1, typedOver(g->text(col, 1), round));
                return true;
            }
        }
    }
    for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(screen) || !e->isEnabled() || e->isReadOnly() || qobject_cast<DateBox*>(e)
            || qobject_cast<QComboBox*>(e->parentWidget()) || inGrid(e))
            continue;
        e->setText(typedOver(e->text(), round));
        return true;
    }
    return false;
}

class ChangedElsewhereWalk : public WalkTest {
protected:
    void SetUp() override
    {
        WalkTest::SetUp();
        KeptEntries::dropAll();
    }
    void TearDown() override
    {
        KeptEntries::dropAll();
        WalkTest::TearDown();
    }

    // The second workstation saves a change, then the first one saves: it must not take back
    // any row the second one stored (a row the first one's save adds, as a new record of its
    // own, undoes nothing).  Where it stores nothing, it says why.
    void race(const QString& name, QWidget* first, QWidget* second)
    {
        const auto mark = snapshot();
        const bool changed = makeChange(second, 0);
        press(walk::saveButton(second));
        const QStringList stored = changedRows(mark);
        if (!changed || stored.isEmpty()) {
            unexercised_ << name;
            return;
        }
        exercised_ << name;
        const qsizetype boxes = yes_->shown.size();
        const auto mine = snapshot();
        makeChange(first, 1);
        press(walk::saveButton(first));
        const QStringList written = changedRows(mine);
        if (written.isEmpty()) {
            EXPECT_TRUE(refusalTold(yes_->shown, boxes)) << qPrintable(name) << ": stored nothing and did not say so";
        }
        for (const QString& row : written) {
            if (row.startsWith(QStringLiteral("- ")) && stored.contains(QStringLiteral("+ ") + row.mid(2)))
                ADD_FAILURE() << qPrintable(name) << ": wrote over the other workstation's save: " << qPrintable(row.left(300));
        }
        if (!written.isEmpty())
            added_ << name;
    }

    // A screen made as another workstation's and loaded as the walk loads the first one.
    static QWidget* another(const QString& name)
    {
        QWidget* s = MakeScreen(name);
        if (!s)
            return nullptr;
        settle();
        if (auto* a = qobject_cast<AssignScreen*>(s))
            a->Search(true);
        else
            walk::loadFirst(s, [](QWidget* w) { return walk::saveButton(w) != nullptr; });
        settle();
        return s;
    }

    QStringList exercised_, unexercised_, added_;
};

} // namespace

TEST_F(ChangedElsewhereWalk, NoSaveUndoesAnotherWorkstationsSaveMadeSinceItsScreenLoaded)
{
    ASSERT_TRUE(LogInAsAdmin());
    setPlatform(yes_.get());
    for (const QString& name : RegisteredScreens()) {
        SCOPED_TRACE(name.toStdString());
        // The password change saves no record it loaded (and changes the login under the walk).
        if (name == QLatin1String("frmchangepassword"))
            continue;
        QPointer<QWidget> screen = ShowScreen(name);
        settle();
        if (!screen)
            continue;
        if (auto* list = qobject_cast<MasterList*>(screen.data())) {
            if (list->grid->maxRows() > 0) {
                // The first workstation's edit screen, and the second one's opened inside it.
                yes_->modal = [&](QDialog* first) {
                    settle();
                    yes_->modal = [&](QDialog* second) {
                        settle();
                        race(name, first, second);
                        return int(QDialog::Rejected);
                    };
                    list->openRow(1);
                    settle();
                    return int(QDialog::Rejected);
                };
                list->openRow(1);
                settle();
                yes_->modal = {};
            }
        } else {
            if (auto* a = qobject_cast<AssignScreen*>(screen.data()))
                a->Search(true);
            else
                walk::loadFirst(screen, [](QWidget* w) { return walk::saveButton(w) != nullptr; });
            settle();
            if (walk::saveButton(screen)) {
                // (a screen may close itself when its save goes through)
                QPointer<QWidget> second = another(name);
                if (second)
                    race(name, screen, second);
                if (second) {
                    second->close();
                    second->deleteLater();
                }
            }
        }
        if (screen)
            screen->close();
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::cout << "compared: " << exercised_.join(u' ').toStdString() << "\n"
              << "saved beside the other workstation's save, undoing none of it: " << added_.join(u' ').toStdString() << "\n"
              << "nothing stored by the other workstation's change: " << unexercised_.join(u' ').toStdString() << "\n";
    // The screens of the report (the course, a position's competencies and scores).
    for (const char* name : {"frmcourse", "frmgrppositioncomp", "frmpositioncompscore"})
        EXPECT_TRUE(exercised_.contains(QString::fromLatin1(name))) << name;
}

namespace {

// What a screen shows: every grid's cells, every list's items, every box's text and choice.
QStringList shown(const QWidget* screen)
{
    QStringList out;
    for (const Grid* g : screen->findChildren<Grid*>()) {
        out << QStringLiteral("%1: %2 rows").arg(g->objectName()).arg(g->maxRows());
        for (int row = 1; row <= g->maxRows(); ++row) {
            for (int col = 1; col <= g->maxCols(); ++col)
                out << g->text(col, row);
        }
    }
    for (const QListWidget* l : screen->findChildren<QListWidget*>()) {
        out << QStringLiteral("%1: %2 items").arg(l->objectName()).arg(l->count());
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
    }
    for (const QComboBox* c : screen->findChildren<QComboBox*>()) {
        if (!inGrid(c))
            out << QStringLiteral("%1: %2 of %3").arg(c->objectName(), c->currentText()).arg(c->count());
    }
    for (const QLineEdit* e : screen->findChildren<QLineEdit*>()) {
        if (!inGrid(e) && !qobject_cast<QComboBox*>(e->parentWidget()))
            out << e->objectName() + QStringLiteral(": ") + e->text();
    }
    for (const QCheckBox* b : screen->findChildren<QCheckBox*>())
        out << b->objectName() + (b->isChecked() ? QStringLiteral(": ticked") : QStringLiteral(": not ticked"));
    return out;
}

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
