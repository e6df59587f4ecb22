// Every registered screen at the keyboard, on the demo data, as a new user works it: Add is
// pressed (a list screen's Add opens its edit screen), or the screen is taken as it opens, and
// then
//   - the focus is in a field, and no empty field to fill comes before it in the tab order;
//   - from there, a text with a space is typed into each text field that Tab reaches and Tab
//     pressed, once round the whole tab order: every text stays in the field it was typed
//     into, no button is pressed, the window stays open;
//   - the tab order holds the fields first and then the buttons, in one run each, and the
//     fields follow the screen's reading order (a field Tab reaches next is not above and to
//     the left of the one before: rows top to bottom, a row left to right);
//   - the choice made in a grid cell's list with the keyboard, ended with Enter, stays;
//   - every check box, and every item of a list that is ticked, ticks once per click on its
//     box and once per click on its text;
//   - Update on a new, empty record does not leave "Saving..." in the status bar, nor a
//     finished Delete "Deleting...";
//   - as it opens, before Add, the focus is in a field;
//   - Tab leaves every grid within one press a cell and one more (a list grid at once), a
//     list grid's row reached with Down shows what a click on it shows, and Enter on a list
//     screen's row opens its record;
//   - Enter on the focused Cancel (else Exit) presses it once;
//   - a master edit screen left by Exit with a new record typed says that it keeps it, and
//     one left by Exit after a record is opened from its list, with nothing typed, says
//     nothing of the kind;
//   - in a master edit screen, an id and a description typed after Esc are the start of the
//     record that Add begins, not thrown away.
// Each screen and fault is named and the walk goes on.
#include "app/tests/walkfixture.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/testing/uikeys.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/keptentries.h"
#include "core/ui/masteredit.h"
#include "core/ui/masterlist.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

namespace {

using walk::WalkPlatform;

// A list mover (Add one, Add all, Remove...) stands between the lists it moves items of: a
// part of the fields, neither a field nor one of the screen's buttons.
// A search button beside its box (a tab stop where the screen has it so) is part of its field.
bool IsMover(const QWidget* w)
{
    static const QRegularExpression mover(QStringLiteral("^cmd(Grp)?(Add|Remove)(1|All)|^cmdSrc"));
    return qobject_cast<const QAbstractButton*>(w) && mover.match(w->objectName()).hasMatch();
}

bool IsButton(const QWidget* w)
{
    return (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w)) && !IsMover(w);
}

// The control a focus widget belongs to: a combo box's or spin box's own edit is the box, a
// grid's view (and a cell's editor) is the grid.
QWidget* ControlOf(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<Grid*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return p;
        if (p->isWindow())
            break;
    }
    return w;
}

QString Name(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(nothing)");
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!p->objectName().isEmpty())
            return p->objectName();
    }
    return QString::fromLatin1(w->metaObject()->className());
}

// A field that takes typed text as it is (no mask, no key filter that keeps letters out).
bool TakesText(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable() && c->lineEdit() && !c->lineEdit()->validator();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !qobject_cast<const DateBox*>(w) && !e->isReadOnly() && e->inputMask().isEmpty() && !e->validator();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return !t->isReadOnly();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return !t->isReadOnly();
    return false;
}

QString TextOf(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    return QString();
}

// A field the user still has to fill: a text field or a list with nothing in it.
bool EmptyField(const QWidget* w)
{
    if (auto* d = qobject_cast<const DateBox*>(w))
        return d->isBlank();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText().trimmed().isEmpty() && (c->isEditable() || c->count() > 0);
    return TakesText(w) && TextOf(w).trimmed().isEmpty();
}

// Whether a field kept some of what was typed into it: a field that takes digits only keeps
// the digits, and an amount shows them in its own form ("0.00" and the like).
bool Within(const QString& kept, const QString& typed)
{
    for (const QChar c : typed) {
        if (!c.isSpace() && kept.contains(c, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Where a control stands in its window.
QRect Place(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// `next` comes before `previous` in reading order: wholly above it and not to its right (a
// field of a column beside is read after), or on its row and to its left.
bool ReadBefore(const QRect& next, const QRect& previous)
{
    const int overlap = qMin(next.bottom(), previous.bottom()) - qMax(next.top(), previous.top());
    const bool sameRow = overlap > qMin(next.height(), previous.height()) / 2;
    if (sameRow)
        return next.right() < previous.left();
    return next.bottom() < previous.top() && next.left() <= previous.left();
}

void Click(QWidget* target, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    DemoDataTest::settle();
}

// The cells of a grid that Tab can stop at: its shown columns in every row.
int CellCount(const Grid* grid)
{
    int cols = 0;
    for (int c = 1; c <= grid->maxCols(); ++c)
        cols += grid->isColumnHidden(c) ? 0 : 1;
    return cols * grid->maxRows();
}

// What a screen shows of its record: the text of every field, the state of every box and
// button, and the rows its grids mark.
QStringList Shown(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window))
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            out << Name(b) + (b->isEnabled() ? QStringLiteral(" on") : QStringLiteral(" off"))
                       + (b->isCheckable() && b->isChecked() ? QStringLiteral(" ticked") : QString());
        else if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w)
                 || qobject_cast<QPlainTextEdit*>(w))
            out << Name(w) + QStringLiteral(" = ") + TextOf(w) + (w->isEnabled() ? QString() : QStringLiteral(" (off)"));
        else if (auto* g = qobject_cast<Grid*>(w)) {
            QStringList rows;
            for (int r : g->selectedRows())
                rows << QString::number(r);
            out << Name(g) + QStringLiteral(" marks ") + rows.join(u',');
        }
    }
    return out;
}

// The control with the focus in `screen`'s window once the window is active: under a window
// manager, once the manager has given it the focus.
QWidget* FocusOnceActive(QWidget* screen)
{
    SettleUntil([screen] { return QApplication::activeWindow() == screen->window(); }, walk::activationBound());
    DemoDataTest::settle();
    return ControlOf(screen->window()->focusWidget());
}

// Boxes that are commands, not settings: a tick copies the first day's start (end) time to
// every day, and the box clears itself.
const QStringList kCommandBoxes = {QStringLiteral("chkStartTime"), QStringLiteral("chkEndTime")};

// The screen's Add: cmdAdd, else the first button whose name begins so (cmdAddGroup).
QPushButton* AddButton(QWidget* window)
{
    if (auto* b = window->findChild<QPushButton*>(QStringLiteral("cmdAdd")))
        return b;
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->objectName().startsWith(QLatin1String("cmdAdd")) && !IsMover(b))
            return b;
    }
    return nullptr;
}

class KeyboardWalk : public DemoDataTest {
protected:
    void SetUp() override
    {
        DemoDataTest::SetUp();
        walk_ = std::make_unique<WalkPlatform>();
        walk_->answerYes = false;
    }
    void TearDown() override
    {
        delete MainWindow();
        walk_.reset();
        setPlatform(ui);
        DemoDataTest::TearDown();
    }

    void fault(const QString& screen, const QString& what) { faults_ << screen + QStringLiteral(": ") + what; }

    // The focus from `start` once round the tab order: each control once, in the order Tab
    // reaches it, with a text typed into each text field on the way.  Answers the controls.
    QList<QWidget*> walkTabs(const QString& screen, QWidget* window, QWidget* start, QHash<QWidget*, bool>* empty)
    {
        QList<QPointer<QAbstractButton>> buttons;
        int pressed = 0;
        QList<QMetaObject::Connection> watch;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (IsButton(b))
                watch << QObject::connect(b, &QAbstractButton::clicked, [&pressed, &screen, b, this] {
                    ++pressed;
                    fault(screen, QStringLiteral("typing pressed the button ") + Name(b));
                });
        }
        QPointer<QWidget> alive(window);
        QList<QWidget*> order;
        QHash<QWidget*, QString> typed;
        QWidget* at = start;
        for (int i = 0; i < 120 && alive && at; ++i) {
            if (!order.contains(at)) {
                order << at;
                empty->insert(at, at->isEnabled() && EmptyField(at));
                if (TakesText(at) && at->isEnabled()) {
                    const QString text = QStringLiteral("w%1 x").arg(order.size());
                    testui::type(window, text);
                    settle();
                    typed.insert(at, text);
                }
            } else if (at == order.first() && order.size() > 1) {
                break;
            }
            if (!alive)
                break;
            testui::press(window, Qt::Key_Tab);
            settle();
            if (!alive || !window->isVisible())
                break;
            QWidget* next = ControlOf(window->window()->focusWidget());
            // A grid that edits cells takes Tab from cell to cell and leaves after the last: the
            // user tabs on through its cells, at most one press a cell.
            if (auto* grid = qobject_cast<Grid*>(at); grid && next == at) {
                const int cells = CellCount(grid);
                int presses = 1;
                for (; next == at && presses <= cells + 1; ++presses) {
                    testui::press(window, Qt::Key_Tab);
                    next = ControlOf(window->window()->focusWidget());
                }
                if (next == at) {
                    fault(screen, QStringLiteral("Tab stays in %1 after %2 presses (%3 cells)").arg(Name(grid)).arg(presses).arg(cells));
                    break;
                }
            }
            if (next && next != window && !window->isAncestorOf(next)) {
                fault(screen, QStringLiteral("Tab leaves the screen for ") + Name(next));
                break;
            }
            at = next;
        }
        for (const auto& c : watch)
            QObject::disconnect(c);
        if (!alive || !window->isVisible()) {
            fault(screen, QStringLiteral("typing and Tab closed the window"));
            return {};
        }
        for (auto it = typed.begin(); it != typed.end(); ++it) {
            // A field that keeps out what it does not take (letters in a number) shows the rest.
            const QString now = TextOf(it.key());
            if (!now.contains(it.value(), Qt::CaseInsensitive) && !Within(now, it.value()))
                fault(screen, QStringLiteral("\"%1\" typed into %2 was lost (it shows \"%3\")")
                                  .arg(it.value(), Name(it.key()), now));
        }
        return order;
    }

    // The tab order from the field read first (the top left one), list movers and search
    // buttons left out.
    static QList<QWidget*> FromFirstField(const QList<QWidget*>& order)
    {
        QList<QWidget*> kept;
        for (QWidget* w : order) {
            if (!IsMover(w))
                kept << w;
        }
        int from = -1;
        for (int i = 0; i < kept.size(); ++i) {
            if (IsButton(kept[i]))
                continue;
            const QRect a = Place(kept[i]);
            const QRect b = from < 0 ? QRect() : Place(kept[from]);
            if (from < 0 || a.top() < b.top() || (a.top() == b.top() && a.left() < b.left()))
                from = i;
        }
        QList<QWidget*> rotated;
        for (int i = 0; i < kept.size(); ++i)
            rotated << kept[(qMax(0, from) + i) % kept.size()];
        return rotated;
    }

    static QString Chain(const QList<QWidget*>& order)
    {
        QStringList names;
        for (QWidget* w : order)
            names << Name(w);
        return names.join(QStringLiteral(" > "));
    }

    // A field the user types into or chooses in (a grid or a list is read where it stands,
    // whatever its place in the tab order).
    static bool Filled(const QWidget* w)
    {
        return !qobject_cast<const Grid*>(w) && !qobject_cast<const QAbstractItemView*>(w);
    }

    // The tab order from the field read first: the fields, then the buttons; the fields in
    // reading order.
    void checkOrder(const QString& screen, const QList<QWidget*>& order)
    {
        const QList<QWidget*> chain = FromFirstField(order);
        bool buttons = false;
        for (QWidget* w : chain) {
            if (IsButton(w)) {
                buttons = true;
            } else if (buttons) {
                fault(screen, QStringLiteral("the buttons are not after the fields in the tab order: ") + Chain(chain));
                break;
            }
        }
        QList<QWidget*> fields;
        for (QWidget* w : chain) {
            if (!IsButton(w) && Filled(w))
                fields << w;
        }
        for (int i = 1; i < fields.size(); ++i) {
            if (ReadBefore(Place(fields[i]), Place(fields[i - 1])))
                fault(screen, QStringLiteral("Tab goes from %1 back up to %2: %3").arg(Name(fields[i - 1]), Name(fields[i]), Chain(chain)));
        }
    }

    // The focus where the user starts: in a field, after every field filled already.
    void checkStart(const QString& screen, QWidget* window, QWidget* focus)
    {
        if (!focus || !window->isAncestorOf(focus)) {
            fault(screen, QStringLiteral("no field has the focus"));
            return;
        }
        if (IsButton(focus) || IsMover(focus)) {
            fault(screen, QStringLiteral("the focus is on the button ") + Name(focus));
            return;
        }
        if (!focus->isEnabled())
            fault(screen, QStringLiteral("the focus is on the disabled field ") + Name(focus));
    }

    // No empty field to fill comes before the focus (order[0]) in the tab order from the field
    // read first.
    void checkEmptyBefore(const QString& screen, const QList<QWidget*>& order, const QHash<QWidget*, bool>& emptyAtStart)
    {
        for (QWidget* w : FromFirstField(order)) {
            if (w == order.first() || IsButton(w))
                break;
            if (emptyAtStart.value(w))
                fault(screen, QStringLiteral("the empty field %1 comes before the focus %2").arg(Name(w), Name(order.first())));
        }
    }

    // Every combo cell of a grid's first row: another item chosen in its list with the
    // keyboard and Enter pressed keeps it.
    void checkGridLists(const QString& screen, QWidget* window)
    {
        for (Grid* g : window->findChildren<Grid*>()) {
            if (!g->isVisibleTo(window) || !g->isEnabled() || g->maxRows() < 1)
                continue;
            for (int col = 1; col <= g->maxCols(); ++col) {
                // The user clicks the cell first (a screen may fill its list then).
                const Grid::CellType type = g->cellType(col, 1);
                if (type != Grid::CellType::CheckBox && type != Grid::CellType::Button && !g->isColumnHidden(col)) {
                    g->clickCell(col, 1);
                    settle();
                }
                if (!window->isVisible())
                    return;
                if (g->cellType(col, 1) != Grid::CellType::Combo || g->isColumnHidden(col) || g->isLocked()
                    || g->isColumnLocked(col) || g->isCellLocked(col, 1))
                    continue;
                const QStringList items = g->comboList(col, 1);
                if (items.size() < 2)
                    continue;
                QTableView* view = g->view();
                const QModelIndex idx = view->model()->index(0, col - 1);
                view->setFocus();
                view->setCurrentIndex(idx);
                view->edit(idx);
                settle();
                auto* cbo = qobject_cast<QComboBox*>(view->indexWidget(idx));
                if (!cbo)
                    cbo = view->viewport()->findChild<QComboBox*>();
                if (!cbo) {
                    fault(screen, QStringLiteral("%1 cell %2 opens no list").arg(Name(g)).arg(col));
                    continue;
                }
                const int want = cbo->currentIndex() + 1 < cbo->count() ? cbo->currentIndex() + 1 : 0;
                const QString chosen = cbo->itemText(want);
                cbo->setFocus();
                cbo->showPopup();
                settle();
                QAbstractItemView* popup = cbo->view();
                popup->setCurrentIndex(popup->model()->index(want, 0));
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(popup, &enter);
                settle();
                if (QWidget* f = QApplication::focusWidget() ? QApplication::focusWidget() : window->focusWidget()) {
                    QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                    QApplication::sendEvent(f, &again);
                }
                settle();
                if (g->text(col, 1) != chosen)
                    fault(screen, QStringLiteral("%1 cell %2: \"%3\" chosen with Enter, the cell shows \"%4\"")
                                      .arg(Name(g)).arg(col).arg(chosen, g->text(col, 1)));
            }
        }
    }

    // Whether a grid only shows its rows: no cell of its first row takes typing or a choice.
    static bool ShowsOnly(const Grid* g)
    {
        for (int c = 1; c <= g->maxCols(); ++c) {
            const Grid::CellType t = g->cellType(c, 1);
            if ((t == Grid::CellType::Edit || t == Grid::CellType::Combo) && !g->isLocked() && !g->isColumnLocked(c)
                && !g->isCellLocked(c, 1) && !g->isColumnHidden(c))
                return false;
        }
        return true;
    }

    // Every list grid, and every grid that only shows its rows, with two rows or more: a row
    // reached with the arrow keys shows the record a click on it shows (the highlight is the
    // record loaded); Tab leaves a list grid at once.
    void checkListGrids(const QString& screen, QWidget* window)
    {
        for (Grid* g : window->findChildren<Grid*>()) {
            if (!(g->isList() || ShowsOnly(g)) || !g->isVisibleTo(window) || !g->isEnabled() || g->maxRows() < 2)
                continue;
            int col = 1;
            while (col < g->maxCols() && (g->isColumnHidden(col) || g->cellType(col, 1) == Grid::CellType::CheckBox
                                          || g->cellType(col, 1) == Grid::CellType::Button))
                ++col;
            g->clickCell(col, 2);
            settle();
            if (!window->isVisible())
                return;
            const QStringList clicked = Shown(window);
            g->clickCell(col, 1);
            settle();
            g->view()->setFocus();
            testui::press(window, Qt::Key_Down);
            settle();
            if (!window->isVisible())
                return;
            if (g->activeRow() != 2) {
                fault(screen, QStringLiteral("Down in %1 went to row %2, not 2").arg(Name(g)).arg(g->activeRow()));
                continue;
            }
            const QStringList moved = Shown(window);
            if (moved != clicked) {
                QStringList differ;
                for (int i = 0; i < qMin(moved.size(), clicked.size()); ++i) {
                    if (moved[i] != clicked[i])
                        differ << moved[i] + QStringLiteral(" (a click shows ") + clicked[i] + u')';
                }
                fault(screen, QStringLiteral("Down in %1 highlights row 2 but the screen does not show its record: %2")
                                  .arg(Name(g), differ.join(QStringLiteral("; "))));
            }
            // Enter on a list's row opens its record, as a double-click does.
            if (auto* list = qobject_cast<MasterList*>(window); list && g == list->grid) {
                QString opened;
                walk_->modal = [&](QDialog* edit) {
                    opened = edit->objectName();
                    checkLeftUntyped(screen, edit);
                    return int(QDialog::Rejected);
                };
                testui::press(window, Qt::Key_Return, QStringLiteral("\r"));
                settle();
                walk_->modal = {};
                if (opened.isEmpty())
                    fault(screen, QStringLiteral("Enter on a row of %1 opened nothing").arg(Name(g)));
                if (!window->isVisible())
                    return;
                g->view()->setFocus();
            }
            testui::press(window, Qt::Key_Tab);
            settle();
            if (g->isList() && window->isVisible() && ControlOf(window->window()->focusWidget()) == g)
                fault(screen, QStringLiteral("Tab stays in the list %1").arg(Name(g)));
        }
    }

    // A master edit screen's Exit with a new record typed keeps it and says so.
    void checkLeftTyped(const QString& screen, QDialog* edit)
    {
        auto* master = qobject_cast<MasterEdit*>(edit);
        if (!master)
            return;
        master->cmdCancel_Click();
        master->cmdAdd_Click();
        master->cboID->setEditText(QStringLiteral("WALK1"));
        master->cboDescription->setEditText(QStringLiteral("Walk entry"));
        ShowStatusLabel(QString());
        master->cmdExit->click();
        settle();
        if (ShownHint() != HintText(HintNewEntriesKept))
            fault(screen, QStringLiteral("Exit after a new record was typed: the status bar says \"%1\"").arg(ShownHint()));
        KeptEntries::dropAll();   // no later screen of the walk begins with them
    }

    // Esc, then an id and a description typed and Add pressed: the new record starts with them.
    void checkAddAfterEsc(const QString& screen, QDialog* edit)
    {
        auto* master = qobject_cast<MasterEdit*>(edit);
        if (!master || !master->cboID->isEnabled())
            return;
        master->cboID->setFocus(Qt::TabFocusReason);
        testui::press(edit, Qt::Key_Escape);
        settle();
        if (!edit->isVisible() || master->cmdUpdate->isEnabled() || !master->cmdAdd->isEnabled())
            return;   // Esc left the screen, or no record is open to take the typing
        master->cboID->setFocus(Qt::TabFocusReason);
        testui::type(edit, QStringLiteral("ESC1"));
        master->cboDescription->setFocus(Qt::TabFocusReason);
        testui::type(edit, QStringLiteral("After esc"));
        master->cmdAdd->setFocus(Qt::MouseFocusReason);
        master->cmdAdd->click();
        settle();
        const QString id = master->cboID->currentText();
        const QString desc = master->cboDescription->currentText();
        if (id.compare(QStringLiteral("ESC1"), Qt::CaseInsensitive) != 0
            || desc.compare(QStringLiteral("After esc"), Qt::CaseInsensitive) != 0 || !master->cmdUpdate->isEnabled())
            fault(screen, QStringLiteral("Add after Esc and typing shows \"%1\" / \"%2\" (Update %3)")
                              .arg(id, desc, master->cmdUpdate->isEnabled() ? QStringLiteral("on") : QStringLiteral("off")));
        master->cmdCancel_Click();
        KeptEntries::dropAll();
    }

    // A record opened from its list and left by Exit with nothing typed: no word of entries
    // kept.
    void checkLeftUntyped(const QString& screen, QDialog* edit)
    {
        auto* master = qobject_cast<MasterEdit*>(edit);
        if (!master)
            return;
        ShowStatusLabel(QString());
        master->cmdExit_Click();
        if (const QString said = ShownHint(); said == HintText(HintEntriesKept, master->recordId()))
            fault(screen, QStringLiteral("Exit after a record was opened, nothing typed: the status bar says \"%1\"").arg(said));
        KeptEntries::dropAll();
    }

    // Enter on a focused button presses it (the screen's Cancel, else its Exit).
    void checkEnterOnButton(const QString& screen, QWidget* window)
    {
        QPushButton* button = nullptr;
        for (const char* name : {"cmdCancel", "cmdExit"}) {
            auto* b = window->findChild<QPushButton*>(QLatin1String(name));
            if (b && b->isVisibleTo(window) && b->isEnabled() && b->focusPolicy() != Qt::NoFocus) {
                button = b;
                break;
            }
        }
        if (!button)
            return;
        int pressed = 0;
        const auto watch = QObject::connect(button, &QAbstractButton::clicked, [&pressed] { ++pressed; });
        QPointer<QPushButton> alive(button);
        button->setFocus(Qt::TabFocusReason);
        testui::press(window, Qt::Key_Return, QStringLiteral("\r"));
        settle();
        if (alive)
            QObject::disconnect(watch);
        if (pressed != 1)
            fault(screen, QStringLiteral("Enter on the focused %1 pressed it %2 times").arg(button->objectName()).arg(pressed));
    }

    // Check boxes and ticked lists: one click on the box, one on the text, each one tick.
    void checkTicks(const QString& screen, QWidget* window)
    {
        for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
            if (!box->isVisibleTo(window) || !box->isEnabled() || kCommandBoxes.contains(box->objectName()))
                continue;
            QStyleOptionButton opt;
            opt.initFrom(box);
            opt.text = box->text();
            const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
            const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
            for (const auto& [where, at] : {std::pair{QStringLiteral("box"), indicator.center()},
                                            std::pair{QStringLiteral("text"), QPoint(text.left() + 4, text.center().y())}}) {
                if (where == QLatin1String("text") && box->text().isEmpty())
                    continue;
                QPointer<QCheckBox> alive(box);
                const bool before = box->isChecked();
                Click(box, at);
                if (alive && alive->isEnabled() && alive->isChecked() == before)
                    fault(screen, QStringLiteral("a click on the %1 of %2 did not tick it").arg(where, Name(box)));
                if (!alive)
                    break;
            }
        }
        for (QListWidget* list : window->findChildren<QListWidget*>()) {
            if (!list->isVisibleTo(window) || !list->isEnabled() || list->count() < 1)
                continue;
            QListWidgetItem* item = list->item(0);
            if (!(item->flags() & Qt::ItemIsUserCheckable) || !item->data(Qt::CheckStateRole).isValid())
                continue;
            const QRect rect = list->visualItemRect(item);
            const int indicator = list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list);
            const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
            const QPoint onBox(rect.left() + margin + indicator / 2, rect.center().y());
            const QPoint onText(rect.left() + 2 * margin + indicator + 12, rect.center().y());
            for (const auto& [where, at] : {std::pair{QStringLiteral("box"), onBox}, std::pair{QStringLiteral("text"), onText}}) {
                const Qt::CheckState before = item->checkState();
                Click(list->viewport(), at);
                if (item->checkState() == before)
                    fault(screen, QStringLiteral("a click on the %1 of %2's item did not tick it").arg(where, Name(list)));
            }
        }
    }

    // Update on an empty new record, and Delete with every question answered Yes: what the
    // status bar says afterwards is not the hint of the action under way.
    void checkHints(const QString& screen, QWidget* window, const std::function<void()>& add)
    {
        const QString saving = HintText(HintSaving);
        const QString deleting = HintText(HintDeleting);
        auto* update = window->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
        auto* cancel = window->findChild<QPushButton*>(QStringLiteral("cmdCancel"));
        if (cancel && cancel->isVisibleTo(window) && cancel->isEnabled()) {
            cancel->click();
            settle();
        }
        if (add)
            add();
        if (update && update->isVisibleTo(window) && update->isEnabled()) {
            update->click();
            settle();
            if (ShownHint() == saving)
                fault(screen, QStringLiteral("after Update the status bar still says \"%1\"").arg(saving));
        }
    }

    // The walk of every registered screen.  Maximised: each screen is maximised as it opens,
    // over another maximised screen that stays open behind it all along.
    void walkEveryScreen(bool maximised);

    std::unique_ptr<WalkPlatform> walk_;
    QStringList faults_;
};

} // namespace

void KeyboardWalk::walkEveryScreen(bool maximised)
{
    ASSERT_TRUE(LogInAsAdmin());
    mdiMain* main = MainWindow();
    main->showNormal();
    main->resize(1280, 1000);
    main->activateWindow();
    settle();
    // The About box has no field; the records-by-course view is a layout that nothing fills.
    QStringList skipped = {QStringLiteral("frmabout"), QStringLiteral("frmtrainingdatabycourse")};
    const auto maximise = [&](QWidget* screen) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) {
            sub->showMaximized();
            settle();
        }
    };
    if (maximised) {
        const QString behind = QStringLiteral("frmcertificatetype1");
        skipped << behind;
        maximise(ShowScreen(behind));
    }
    for (const QString& name : RegisteredScreens()) {
        if (skipped.contains(name))
            continue;
        walk_->shown.clear();
        QPointer<QWidget> screen = ShowScreen(name);
        settle();
        if (!screen)
            continue;
        if (maximised)
            maximise(screen);
        const auto walkWindow = [&](const QString& title, QWidget* window, const std::function<void()>& add) {
            window->activateWindow();
            QWidget* focus = FocusOnceActive(window);
            checkStart(title, window, focus);
            if (focus && window->isAncestorOf(focus) && !IsButton(focus)) {
                QHash<QWidget*, bool> empty;
                const QList<QWidget*> order = walkTabs(title, window, focus, &empty);
                if (!order.isEmpty()) {
                    checkEmptyBefore(title, order, empty);
                    checkOrder(title, order);
                }
            }
            // Each Add of a row within the record (an answer, a question) leaves the focus
            // where the row is typed.
            for (QPushButton* more : window->findChildren<QPushButton*>()) {
                if (more == AddButton(window) || !more->objectName().startsWith(QLatin1String("cmdAdd")) || IsMover(more)
                    || !more->isVisibleTo(window) || !more->isEnabled())
                    continue;
                more->setFocus(Qt::MouseFocusReason);
                more->click();
                settle();
                if (QWidget* f = window->window()->focusWidget(); !f || IsButton(f))
                    fault(title, QStringLiteral("after %1 the focus is on the button %2").arg(more->objectName(), Name(f)));
            }
            if (window->isVisible())
                checkListGrids(title, window);
            if (window->isVisible())
                checkGridLists(title, window);
            if (window->isVisible())
                checkTicks(title, window);
            if (window->isVisible())
                checkHints(title, window, add);
        };
        // As it opens, the focus is in a field: typing at once goes somewhere.
        if (QWidget* focus = FocusOnceActive(screen);
            !focus || !screen->isAncestorOf(focus) || IsButton(focus) || IsMover(focus) || !focus->isEnabled())
            fault(name, QStringLiteral("as it opens the focus is on %1, not in a field").arg(Name(focus)));
        QPushButton* add = AddButton(screen);
        const bool canAdd = add && add->isVisibleTo(screen) && add->isEnabled();
        // A press on Add, as the mouse makes it: the button takes the focus, then acts.
        const auto pressAdd = [&] {
            if (add && add->isEnabled()) {
                add->setFocus(Qt::MouseFocusReason);
                add->click();
                settle();
            }
        };
        // Add may open the record's edit screen (a list screen's does): the walk goes on there.
        bool modal = false;
        walk_->modal = [&](QDialog* edit) {
            modal = true;
            edit->show();
            settle();
            QPushButton* editAdd = AddButton(edit);
            walkWindow(name + QStringLiteral(" (edit)"), edit, [&] {
                if (editAdd && editAdd->isEnabled()) {
                    editAdd->setFocus(Qt::MouseFocusReason);
                    editAdd->click();
                    settle();
                }
            });
            if (edit->isVisible())
                checkAddAfterEsc(name + QStringLiteral(" (edit)"), edit);
            if (edit->isVisible())
                checkLeftTyped(name + QStringLiteral(" (edit)"), edit);
            edit->hide();
            return int(QDialog::Rejected);
        };
        if (canAdd)
            pressAdd();
        walk_->modal = {};
        if (screen && !modal)
            walkWindow(name, screen, canAdd ? std::function<void()>(pressAdd) : std::function<void()>());
        // A list whose Add opened the edit screen: its own grids at the keyboard.
        if (screen && modal && screen->isVisible())
            checkListGrids(name, screen);
        // A finished Delete of a list (nothing ticked, the question answered Yes).
        if (auto* list = qobject_cast<MasterList*>(screen.data()); list && list->cmdDelete->isEnabled()) {
            walk_->answerYes = true;
            list->cmdDelete->click();
            settle();
            walk_->answerYes = false;
            if (ShownHint() == HintText(HintDeleting))
                fault(name, QStringLiteral("after a finished Delete the status bar still says \"%1\"").arg(ShownHint()));
        }
        if (screen)
            checkEnterOnButton(name, screen);
        if (screen)
            screen->close();
        settle();
    }
    EXPECT_TRUE(faults_.isEmpty()) << faults_.size() << " faults:\n" << qPrintable(faults_.join(u'\n'));
}

TEST_F(KeyboardWalk, EveryScreenTakesTheKeyboardAsTheUserTypes)
{
    walkEveryScreen(false);
}

TEST_F(KeyboardWalk, EveryScreenTakesTheKeyboardMaximisedOverAnotherMaximisedScreen)
{
    walkEveryScreen(true);
}

// A screen without a field (the About box) opens with the focus on its default button, so
// Enter presses it and closes the box.
TEST_F(KeyboardWalk, AScreenWithoutAFieldClosesWithEnter)
{
    ASSERT_TRUE(LogInAsAdmin());
    mdiMain* main = MainWindow();
    main->showNormal();
    main->activateWindow();
    settle();
    QPointer<QWidget> about = ShowScreen(QStringLiteral("frmAbout"));
    settle();
    ASSERT_TRUE(about);
    QWidget* focus = FocusOnceActive(about);
    auto* ok = about->findChild<QPushButton*>(QStringLiteral("cmdOK"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(focus, ok) << qPrintable(Name(focus));
    testui::press(about, Qt::Key_Return, QStringLiteral("\r"));
    settle();
    EXPECT_TRUE(!about || !about->isVisible());
    if (about)
        about->close();
}

// The status bar speaks of the active window's last action: a window opened over a list that
// had saved, and closed by Exit with nothing saved, leaves no "Saved." behind; each window
// made current again shows its own hint.
TEST_F(KeyboardWalk, TheStatusBarTellsOnlyOfTheActiveWindowsLastAction)
{
    ASSERT_TRUE(LogInAsAdmin());
    // A closed screen goes, with its child window, once control is back in the event loop.
    const auto closed = [] {
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
    };
    mdiMain* main = MainWindow();
    main->showNormal();
    main->activateWindow();
    settle();
    const QString saved = HintText(HintSaved);
    QPointer<QWidget> trainers = ShowScreen(QStringLiteral("frmTrainer"));
    settle();
    ASSERT_TRUE(trainers);
    ShowStatusLabel(HintSaved);   // as the list's edit screen leaves it after a save
    ASSERT_EQ(ShownHint(), saved);

    QPointer<QWidget> password = ShowScreen(QStringLiteral("frmChangePassword"));
    settle();
    ASSERT_TRUE(password);
    EXPECT_EQ(ShownHint(), "") << "Change Password has done nothing yet";
    testui::type(password, QStringLiteral("secret"));
    password->findChild<QPushButton*>(QStringLiteral("cmdExit"))->click();
    closed();
    EXPECT_TRUE(!password || !password->isVisible());
    EXPECT_EQ(ShownHint(), "") << "Exit saved nothing";

    // A window that says something as it closes (entries kept) has the last word.
    password = ShowScreen(QStringLiteral("frmChangePassword"));
    settle();
    ShowStatusLabel(HintNewEntriesKept);
    password->close();
    closed();
    EXPECT_EQ(ShownHint(), HintText(HintNewEntriesKept));

    // Between open windows each shows its own.
    QPointer<QWidget> courses = ShowScreen(QStringLiteral("frmCourse"));
    settle();
    EXPECT_EQ(ShownHint(), "");
    ShowStatusLabel(HintSaved);
    ShowScreen(QStringLiteral("frmTrainer"));
    settle();
    EXPECT_EQ(ShownHint(), HintText(HintNewEntriesKept));
    ShowScreen(QStringLiteral("frmCourse"));
    settle();
    EXPECT_EQ(ShownHint(), saved);
    for (QWidget* w : {courses.data(), trainers.data()}) {
        if (w)
            w->close();
    }
    settle();
}

// Tab leaves every multi-line box of every screen for the next control, as it leaves a
// one-line field, and types no tab character.
TEST_F(KeyboardWalk, TabLeavesEveryMultiLineBox)
{
    ASSERT_TRUE(LogInAsAdmin());
    mdiMain* main = MainWindow();
    main->showNormal();
    main->activateWindow();
    settle();
    // The screens known to hold one: the walk must find at least these.
    const QStringList known = {
        QStringLiteral("frmTrainerProfile txtResponsibilities"), QStringLiteral("frmTrainAtten txtRemark"),
        QStringLiteral("frmTrainAttenByCourse txtRemark"), QStringLiteral("frmEmployeeTrainingData txtRemark"),
        QStringLiteral("frmtrainingbycc txtRemark")};
    QStringList found;
    for (const QString& name : RegisteredScreens()) {
        if (name == QLatin1String("frmabout"))
            continue;
        QPointer<QWidget> screen = ShowScreen(name);
        settle();
        if (!screen)
            continue;
        QList<QAbstractScrollArea*> boxes;
        for (QAbstractScrollArea* a : screen->findChildren<QAbstractScrollArea*>()) {
            if (qobject_cast<QTextEdit*>(a) || qobject_cast<QPlainTextEdit*>(a))
                boxes << a;
        }
        for (QAbstractScrollArea* box : boxes) {
            const QString where = screen->objectName() + u' ' + Name(box);
            found << where;
            // Reached as the user reaches it: its page shown, the record open for typing.
            for (QWidget* p = box; p && p != screen; p = p->parentWidget()) {
                if (auto* pages = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                    pages->setCurrentWidget(p);
            }
            settle();
            for (QWidget* p = box; p && p != screen; p = p->parentWidget())
                p->setEnabled(true);
            screen->activateWindow();
            box->setFocus(Qt::TabFocusReason);
            settle();
            if (screen->window()->focusWidget() != box && !box->isAncestorOf(screen->window()->focusWidget())) {
                fault(where, QStringLiteral("the box takes no focus (visible %1, enabled %2, focus on %3)")
                                 .arg(box->isVisible()).arg(box->isEnabled()).arg(Name(screen->window()->focusWidget())));
                continue;
            }
            testui::press(screen, Qt::Key_Tab, QStringLiteral("\t"));
            settle();
            QWidget* after = screen->window()->focusWidget();
            const QString text = TextOf(box);
            if (after == box || box->isAncestorOf(after))
                fault(where, QStringLiteral("Tab stays in the box"));
            if (text.contains(u'\t'))
                fault(where, QStringLiteral("Tab typed a tab character"));
        }
        if (screen)
            screen->close();
        settle();
    }
    for (const QString& k : known)
        EXPECT_TRUE(found.contains(k)) << qPrintable(k) << " not found among " << qPrintable(found.join(QStringLiteral(", ")));
    EXPECT_TRUE(faults_.isEmpty()) << qPrintable(faults_.join(u'\n'));
}

// Tab follows the rows of these screens: a control beside another comes with it, a grid
// after the filters above it.
TEST_F(KeyboardWalk, TabFollowsTheRowsOfTheScreens)
{
    ASSERT_TRUE(LogInAsAdmin());
    MainWindow()->showNormal();
    settle();
    const struct {
        const char* screen;
        QStringList order;   // the named controls, in the order Tab reaches them
    } cases[] = {
        {"frmCourse", {"cboOrgan", "cboCategory", "grdCourse", "cmdAdd"}},
        {"frmTrainer", {"cboOrgan", "optAll", "optExternal", "optInternal", "cboProvider", "grdTrainer", "cmdAdd"}},
        {"frmSchedule", {"cboOrgan", "cboCourse", "grdSchedule", "cmdBatch"}},
        {"frmTNAPeriod", {"cboOrgan", "grdCert", "cboYear", "chkLock", "mskDateStart", "mskDateEnd", "cmdAdd"}},
        {"frmQuestionType1", {"cboGroup", "grdQuestion", "cmdUp", "cmdDown", "cmdAddQuestion", "cmdDelQuestion", "cmdUpdate"}},
    };
    for (const auto& c : cases) {
        QPointer<QWidget> screen = ShowScreen(QString::fromLatin1(c.screen));
        settle();
        ASSERT_TRUE(screen) << c.screen;
        // The focus chain, each control once (a grid's view stands for its grid).
        QStringList chain;
        for (QWidget* w = screen->nextInFocusChain(); w && w != screen; w = w->nextInFocusChain()) {
            if (!screen->isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus))
                continue;
            const QString name = Name(ControlOf(w));
            if (c.order.contains(name) && !chain.contains(name))
                chain << name;
        }
        EXPECT_EQ(chain, c.order) << c.screen;
        screen->close();
        settle();
    }
}
