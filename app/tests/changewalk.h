#pragma once
// The walks of a record changed on another workstation: every registered screen that saves a
// record or a set it loaded, on a copy of the demo data, used on two workstations at once (see
// app/tests/changedelsewhere_walk_test.cpp).
#include "app/tests/walkfixture.h"

#include "core/screenregistry.h"
#include "core/ui/assignscreen.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/keptentries.h"
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <functional>

namespace changewalk {

using walk::button;
using walk::inGrid;
using walk::press;

// Whether a box since `from` told the user why the save stored nothing: that the record was
// changed on another workstation, or a refusal of the screen's own checks.
inline bool refusalTold(const QVector<BoxRequest>& boxes, qsizetype from)
{
    for (qsizetype i = from; i < boxes.size(); ++i) {
        if (boxes[i].icon == BoxIcon::Exclamation || boxes[i].icon == BoxIcon::Critical)
            return true;
    }
    return false;
}

// Whether a box since `from` said that the record was changed on another workstation ("914").
inline bool changedElsewhereTold(const QVector<BoxRequest>& boxes, qsizetype from)
{
    for (qsizetype i = from; i < boxes.size(); ++i) {
        if (boxes[i].text.contains(QStringLiteral("changed on another workstation")))
            return true;
    }
    return false;
}

// A value typed over `text`: another number for a number, else the text with `typed` after it.
inline QString typedOver(const QString& text, int round)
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
inline bool makeChange(QWidget* screen, int round)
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

// What a screen shows: every grid's cells, every list's items, every box's text and choice.
inline QStringList shown(const QWidget* screen)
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
    // Answers whether the first one's save was refused as changed on another workstation
    // ("914"), with the rows the second one's save changed in `stored`.
    bool race(const QString& name, QWidget* first, QWidget* second, QStringList* stored = nullptr)
    {
        const auto mark = snapshot();
        const bool changed = makeChange(second, 0);
        press(walk::saveButton(second));
        const QStringList theirs = changedRows(mark);
        if (stored)
            *stored = theirs;
        if (!changed || theirs.isEmpty()) {
            unexercised_ << name;
            return false;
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
            if (row.startsWith(QStringLiteral("- ")) && theirs.contains(QStringLiteral("+ ") + row.mid(2)))
                ADD_FAILURE() << qPrintable(name) << ": wrote over the other workstation's save: " << qPrintable(row.left(300));
        }
        if (!written.isEmpty())
            added_ << name;
        return written.isEmpty() && changedElsewhereTold(yes_->shown, boxes);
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

    // Every registered screen that saves what it loaded, used on two workstations: `pair` gets
    // the first workstation's screen and the second one's, both loaded on the same record or key,
    // and a way to open a third one loaded now (answering what it shows).  A list's pair are its
    // edit screens, opened from its first row; a screen may close itself when its save goes through.
    using ShownNow = std::function<QStringList()>;
    void everyPair(const std::function<void(const QString& name, QWidget* first, QWidget* second, const ShownNow& now)>& pair)
    {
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
                    const ShownNow now = [&] {
                        QStringList fresh;
                        yes_->modal = [&](QDialog* opened) {
                            settle();
                            fresh = shown(opened);
                            return int(QDialog::Rejected);
                        };
                        list->openRow(1);
                        settle();
                        return fresh;
                    };
                    // The first workstation's edit screen, and the second one's opened inside it.
                    yes_->modal = [&](QDialog* first) {
                        settle();
                        yes_->modal = [&](QDialog* second) {
                            settle();
                            pair(name, first, second, now);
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
                    const ShownNow now = [&] {
                        QPointer<QWidget> opened = another(name);
                        const QStringList fresh = opened ? shown(opened) : QStringList();
                        if (opened) {
                            opened->close();
                            opened->deleteLater();
                        }
                        return fresh;
                    };
                    QPointer<QWidget> second = another(name);
                    if (second && screen)
                        pair(name, screen, second, now);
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
    }

    QStringList exercised_, unexercised_, added_;
};


} // namespace changewalk
