// The grid's roles: addressing, cell types, events and row operations.
#include "core/ui/grid.h"

#include "core/globals.h"
#include "core/testing/longpaste.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct Events : QObject {
    QStringList log;
    explicit Events(Grid* g)
    {
        connect(g, &Grid::clicked, this, [this](int c, int r) { log << QStringLiteral("click %1,%2").arg(c).arg(r); });
        connect(g, &Grid::doubleClicked, this, [this](int c, int r) { log << QStringLiteral("dbl %1,%2").arg(c).arg(r); });
        connect(g, &Grid::changed, this, [this](int c, int r) { log << QStringLiteral("change %1,%2").arg(c).arg(r); });
        connect(g, &Grid::buttonClicked, this, [this](int c, int r) { log << QStringLiteral("button %1,%2").arg(c).arg(r); });
    }
};

// A list-screen grid: delete mark, id, name, a hidden code, a combo and a button column.
void build(Grid& g)
{
    g.setMaxCols(6);
    g.setMaxRows(3);
    g.setColumnType(1, Grid::CellType::CheckBox);
    g.setColumnType(5, Grid::CellType::Combo);
    g.setColumnType(6, Grid::CellType::Button);
    g.setColumnHidden(4, true);
    g.setColumnComboList(5, {"Low", "High"});
}

} // namespace

TEST(GridTest, AddressingIsOneBasedWithTheHeaderInRowZero)
{
    Grid g;
    build(g);
    g.setText(2, 0, QStringLiteral("ID"));
    g.setText(2, 1, QStringLiteral("C001"));
    g.setText(3, 3, QStringLiteral("Last"));
    EXPECT_EQ(g.text(2, 0), "ID");
    EXPECT_EQ(g.text(2, 1), "C001");
    EXPECT_EQ(g.text(3, 3), "Last");
    // outside the grid: reads are empty, writes are ignored
    g.setText(7, 1, QStringLiteral("x"));
    g.setText(1, 4, QStringLiteral("x"));
    EXPECT_EQ(g.text(7, 1), "");
    EXPECT_EQ(g.text(2, 4), "");
    EXPECT_EQ(g.text(0, 1), "");
    EXPECT_TRUE(g.isColumnHidden(4));
    EXPECT_FALSE(g.isColumnHidden(3));
    EXPECT_EQ(g.dataRowCount(), 3);

    g.setMaxRows(0);
    EXPECT_EQ(g.maxRows(), 0);
    EXPECT_EQ(g.text(2, 0), "ID");        // headers and column settings stay
    EXPECT_EQ(g.cellType(1, 0), Grid::CellType::CheckBox);
}

TEST(GridTest, CellTypesAndValues)
{
    Grid g;
    build(g);
    struct Case {
        int col;
        const char* written;
        const char* text;
    } cases[] = {
        {1, "1", "1"}, {1, "0", "0"}, {1, "yes", "0"},     // a check box holds "1" or "0"
        {2, "abc", "abc"}, {5, "High", "High"}, {6, "...", "..."},
    };
    for (const Case& c : cases) {
        g.setValue(c.col, 1, QString::fromLatin1(c.written));
        EXPECT_EQ(g.text(c.col, 1), QString::fromLatin1(c.text)) << c.col << " " << c.written;
        EXPECT_EQ(g.value(c.col, 1), g.text(c.col, 1));
    }
    // a cell may override its column's type and combo list
    g.setCellType(2, 2, Grid::CellType::Static);
    g.setComboList(5, 2, Grid::splitComboList(QStringLiteral("A\tB\tC\t")));
    EXPECT_EQ(g.cellType(2, 2), Grid::CellType::Static);
    EXPECT_EQ(g.cellType(2, 1), Grid::CellType::Edit);
    EXPECT_EQ(g.comboList(5, 2), QStringList({"A", "B", "C"}));
    EXPECT_EQ(g.comboList(5, 1), QStringList({"Low", "High"}));
    g.setCellType(2, 2, Grid::CellType::Inherit);
    EXPECT_EQ(g.cellType(2, 2), Grid::CellType::Edit);
}

TEST(GridTest, CodeWritesRaiseNoEventsAndUserActionsRaiseTheirs)
{
    Grid g;
    build(g);
    Events e(&g);
    g.setText(2, 1, QStringLiteral("x"));
    g.setChecked(1, 1, true);
    {
        Grid::Batch batch(&g);
        g.setText(3, 2, QStringLiteral("y"));
    }
    EXPECT_TRUE(e.log.isEmpty());
    EXPECT_EQ(g.text(3, 2), "y");

    g.clickCell(1, 2);                  // ticks the delete mark
    EXPECT_TRUE(g.isChecked(1, 2));
    g.clickCell(6, 3);                  // presses the button
    g.clickCell(3, 0);                  // a header
    g.doubleClickCell(2, 3);
    EXPECT_TRUE(g.typeCell(2, 1, QStringLiteral("new")));
    EXPECT_TRUE(g.chooseComboCell(5, 1, 1));
    EXPECT_FALSE(g.chooseComboCell(5, 1, 2));
    EXPECT_EQ(e.log, QStringList({"button 1,2", "change 1,2", "click 1,2", "button 6,3", "click 6,3",
                                  "click 3,0", "dbl 2,3", "change 2,1", "change 5,1"}));
    EXPECT_EQ(g.text(2, 1), "new");
    EXPECT_EQ(g.text(5, 1), "High");
    EXPECT_EQ(g.activeCol(), 5);
    EXPECT_EQ(g.activeRow(), 1);
}

TEST(GridTest, TypingFollowsLocksLengthsAndTheNumericFilter)
{
    Grid g;
    build(g);
    g.setColumnNumeric(3, true);
    g.setColumnMaxLength(2, 4);
    EXPECT_TRUE(g.typeCell(3, 1, QStringLiteral("1a2.5.-7")));
    EXPECT_EQ(g.text(3, 1), "12.57");
    EXPECT_TRUE(g.typeCell(2, 1, QStringLiteral("ABCDEF")));
    EXPECT_EQ(g.text(2, 1), "ABCD");
    EXPECT_FALSE(g.typeCell(1, 1, QStringLiteral("1")));   // a check box takes no typing
    g.setColumnLocked(2, true);
    EXPECT_FALSE(g.typeCell(2, 1, QStringLiteral("x")));
    g.setLocked(true);                                      // a locked list grid...
    EXPECT_FALSE(g.typeCell(3, 1, QStringLiteral("9")));
    g.clickCell(1, 1);                                      // ...still takes its delete marks
    EXPECT_TRUE(g.isChecked(1, 1));
    g.setColumnLocked(1, true);                             // a locked check-box column only shows
    g.clickCell(1, 1);
    EXPECT_TRUE(g.isChecked(1, 1));
}

// A paste into a cell's editor stays whole however long; the save's check finds the first
// cell the user can edit that is longer than its column may be, the open editor's text
// included, and leaves out locked, hidden, combo and check-box cells.
TEST(GridTest, APasteStaysWholeAndTheFirstEditableCellTooLongIsFound)
{
    Grid g;
    build(g);
    for (int col = 1; col <= 6; ++col)
        g.setColumnMaxLength(col, 3);
    g.setColumnLocked(3, true);
    g.show();
    for (int col = 1; col <= 6; ++col)
        g.setText(col, 1, QStringLiteral("long"));   // none of these the user can edit
    g.setCellLocked(2, 1, true);
    g.setText(2, 3, QStringLiteral("abc"));
    int col = 0, row = 0;
    EXPECT_FALSE(g.firstTooLongCell(&col, &row));
    EXPECT_EQ(testui::pasteIntoCell(&g, 2, 2, QStringLiteral("abcdefg")), "abcdefg");
    ASSERT_TRUE(g.firstTooLongCell(&col, &row));
    EXPECT_EQ(std::pair(col, row), std::pair(2, 2));
    EXPECT_EQ(g.columnMaxLength(2), 3);
    g.setActiveCell(2, 3);   // the editor closes: the cell keeps the whole paste
    EXPECT_EQ(g.text(2, 2), "abcdefg");
    ASSERT_TRUE(g.firstTooLongCell(&col, &row));
    EXPECT_EQ(std::pair(col, row), std::pair(2, 2));
    EXPECT_TRUE(g.typeCell(2, 3, QStringLiteral("wxyz")));   // typing stops at the limit
    EXPECT_EQ(g.text(2, 3), "wxy");
}

TEST(GridTest, RowsAreInsertedDeletedAndSelected)
{
    Grid g;
    build(g);
    for (int r = 1; r <= 3; ++r)
        g.setText(2, r, QStringLiteral("R%1").arg(r));
    g.setRowBackground(2, QColor(0xE0, 0xE0, 0xE0));
    g.deleteRow(1);
    EXPECT_EQ(g.maxRows(), 2);
    EXPECT_EQ(g.text(2, 1), "R2");
    EXPECT_EQ(g.rowBackground(1), QColor(0xE0, 0xE0, 0xE0));   // the look moves with its row
    EXPECT_EQ(g.rowBackground(2), QColor(Qt::white));
    g.insertRow(1);
    EXPECT_EQ(g.text(2, 1), "");
    EXPECT_EQ(g.text(2, 2), "R2");
    EXPECT_EQ(g.appendRow(), 4);
    EXPECT_EQ(g.dataRowCount(), 3);

    g.selectBlock(1, 2, g.maxCols(), 3);
    EXPECT_EQ(g.selectedRows(), QList<int>({2, 3}));
    g.selectRow(4);
    EXPECT_EQ(g.selectedRows(), QList<int>({4}));
    g.clearSelection();
    EXPECT_TRUE(g.selectedRows().isEmpty());
    g.setActiveCell(3, 2);
    EXPECT_EQ(g.activeCol(), 3);
    EXPECT_EQ(g.activeRow(), 2);
}

TEST(GridTest, TimeCellsShowTypedTimesInTheLayoutAndEmptyOnDelete)
{
    const QString saved = gTimeFormat;
    struct Case {
        const char* layout;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"24H", "2:30 pm", "14:30"}, {"24H", "14:30:59", "14:30"}, {"24H", "x9:05", "09:05"},
        {"24H", "12:00 AM", "00:00"}, {"12H", "14:30", "02:30 PM"}, {"12H", "12:15", "12:15 PM"},
        {"24H", "25:00", "25:00"}, {"24H", "13:00 PM", "13:00 PM"}, {"24H", "9", "9"},
    };
    for (const Case& c : cases) {
        gTimeFormat = QString::fromLatin1(c.layout);
        Grid g;
        g.setMaxCols(2);
        g.setMaxRows(1);
        g.setColumnTime(2);
        ASSERT_TRUE(g.typeCell(2, 1, QString::fromLatin1(c.typed)));
        EXPECT_EQ(g.text(2, 1), QString::fromLatin1(c.shown)) << c.layout << " " << c.typed;
    }
    gTimeFormat = saved;

    Grid g;
    g.setMaxCols(2);
    g.setMaxRows(1);
    g.setColumnTime(2);
    Events events(&g);
    for (const int key : {int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
        g.setText(2, 1, QStringLiteral("09:00"));
        g.setText(1, 1, QStringLiteral("keep"));
        for (const int col : {1, 2}) {
            g.setActiveCell(col, 1);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(g.view(), &press);
        }
        EXPECT_EQ(g.text(2, 1), QString());
        EXPECT_EQ(g.text(1, 1), QStringLiteral("keep"));   // only a time cell empties
    }
    EXPECT_EQ(events.log, (QStringList{QStringLiteral("change 2,1"), QStringLiteral("change 2,1")}));
}

TEST(GridTest, KeysReleasedInACellEditorShowItsTextAndTakeWhatCodeWrites)
{
    Grid g;
    g.setMaxCols(3);
    g.setMaxRows(2);
    g.setColumnNumeric(3, false);
    g.show();
    Events events(&g);
    QStringList seen;
    QObject::connect(&g, &Grid::keyUp, &g, [&] {
        seen << g.text(3, g.activeRow());
        if (g.text(3, g.activeRow()) == QLatin1String("99"))
            g.setText(3, g.activeRow(), QString());   // as a screen refusing a score does
    });

    g.setActiveCell(3, 1);
    g.view()->edit(g.view()->currentIndex());
    auto* editor = g.view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    const auto key = [&](int code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(editor, &press);
        QCoreApplication::sendEvent(editor, &release);
    };
    key(Qt::Key_9, QStringLiteral("9"));
    key(Qt::Key_A, QStringLiteral("a"));   // filtered out, but released all the same
    key(Qt::Key_9, QStringLiteral("9"));
    EXPECT_EQ(editor->text(), QString());
    key(Qt::Key_5, QStringLiteral("5"));
    key(Qt::Key_Return, QStringLiteral("\r"));   // ends the editing (queued)
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, QStringList({"9", "9", "99", "5", "5"}));
    EXPECT_EQ(g.text(3, 1), "5");
    EXPECT_EQ(events.log, QStringList({"change 3,1"}));

    // Typing from code releases each key too, and goes on from what a handler left.
    seen.clear();
    ASSERT_TRUE(g.typeCell(3, 2, QStringLiteral("991")));
    EXPECT_EQ(seen, QStringList({"9", "99", "1"}));
    EXPECT_EQ(g.text(3, 2), "1");
}

// A text its column cuts, a cell's or a header's, is shown whole in the tooltip where the
// mouse rests; a text the column shows whole has none.  The width a screen gives a column
// never cuts its caption, bold or not; a column the user narrows can.
TEST(GridTest, ACutTextIsShownWholeInItsTooltip)
{
    Grid g;
    g.setMaxCols(2);
    g.setMaxRows(2);
    g.setText(1, 0, QStringLiteral("Competency ID"));
    g.setText(2, 0, QStringLiteral("Id"));
    g.setText(1, 1, QStringLiteral("LEAD-LONG-NAME-OF-A-CODE"));
    g.setText(1, 2, QStringLiteral("A"));
    g.setText(2, 1, QStringLiteral("LEAD-LONG-NAME-OF-A-CODE"));
    g.setColumnWidth(1, 40);
    g.setColumnWidth(2, 600);
    g.resize(700, 200);
    QAbstractItemModel* m = g.view()->model();
    const auto tip = [&](int col, int row) {
        return row == 0 ? m->headerData(col - 1, Qt::Horizontal, Qt::ToolTipRole).toString()
                        : m->index(row - 1, col - 1).data(Qt::ToolTipRole).toString();
    };
    EXPECT_EQ(tip(1, 0), "");
    g.view()->horizontalHeader()->resizeSection(0, 40);     // as dragging its edge does
    EXPECT_EQ(tip(1, 0), "Competency ID");
    EXPECT_EQ(tip(1, 1), "LEAD-LONG-NAME-OF-A-CODE");
    EXPECT_EQ(tip(1, 2), "");
    EXPECT_EQ(tip(2, 0), "");
    EXPECT_EQ(tip(2, 1), "");
}

// Tab at the keyboard: a grid that edits cells takes Tab from cell to cell, its shown cells
// only, and leaves after the last (Shift+Tab before the first), also from an open editor; a
// list grid's Tab leaves at once.  In a list grid a row reached with the arrow keys is
// clicked (on a text cell: a tick under the cursor is not toggled), and Enter double-clicks it.
TEST(GridTest, TabLeavesAGridAndAListGridsKeysActAsTheMouse)
{
    QWidget window;
    auto* before = new QLineEdit(&window);
    Grid* g = new Grid(&window);
    auto* after = new QLineEdit(&window);
    QWidget::setTabOrder(before, g->view());
    QWidget::setTabOrder(g->view(), after);
    build(*g);
    window.show();
    window.activateWindow();
    const auto focus = [&] { return window.focusWidget(); };
    const auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.focusWidget();
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(to, &down);
        QCoreApplication::processEvents();
    };

    // Five shown columns in three rows: from the first cell, 14 presses reach the last one.
    g->view()->setFocus();
    g->setActiveCell(1, 1);
    for (int i = 0; i < 14; ++i)
        press(Qt::Key_Tab);
    EXPECT_EQ(focus(), g->view());
    EXPECT_EQ(g->activeCol(), 6);
    EXPECT_EQ(g->activeRow(), 3);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), after);
    g->view()->setFocus();
    g->setActiveCell(1, 1);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focus(), before);
    // From an open editor in the last text cell: Tab keeps what was typed and leaves.
    g->setColumnType(6, Grid::CellType::Edit);
    g->view()->setFocus();
    g->setActiveCell(6, 3);
    g->view()->edit(g->view()->currentIndex());
    auto* editor = g->view()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("typed"));
    press(Qt::Key_Tab);
    EXPECT_EQ(g->text(6, 3), "typed");
    EXPECT_EQ(focus(), after);

    g->setList(true);
    g->setText(2, 2, QStringLiteral("second"));
    Events events(g);
    // Tabbed into with no row current, the first Down clicks the first row.
    g->view()->selectionModel()->clear();
    before->setFocus();
    press(Qt::Key_Tab);
    ASSERT_EQ(focus(), g->view());
    EXPECT_EQ(g->activeRow(), 0);
    press(Qt::Key_Down);
    EXPECT_EQ(events.log, QStringList({"click 2,1"}));
    events.log.clear();
    press(Qt::Key_Down);
    EXPECT_EQ(g->activeRow(), 2);
    EXPECT_FALSE(g->isChecked(1, 2));
    EXPECT_EQ(g->selectedRows(), QList<int>{2});
    press(Qt::Key_Return);
    EXPECT_EQ(events.log, QStringList({"click 2,2", "dbl 1,2"}));
    press(Qt::Key_Right);   // the same row: nothing is clicked
    EXPECT_EQ(events.log.size(), 2);
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), after);
    g->view()->setFocus();
    press(Qt::Key_Backtab);
    EXPECT_EQ(focus(), before);
}

// Columns give the width the grid leaves unused to the texts they cut, in column order and as
// far as it lasts; a stretched last column gives up what its caption and texts do not need;
// shorter texts give the width back.  (The fit follows the fill once its events are done.)
TEST(GridTest, ColumnsGiveTheUnusedWidthToTheTextsTheyCut)
{
    const QString longText = QStringLiteral("MANAGEMENT AND LEADERSHIP");
    for (const bool stretch : {false, true}) {
        SCOPED_TRACE(stretch ? "last column stretched" : "no stretch");
        Grid g;
        g.setMaxCols(3);
        g.setMaxRows(2);
        const QStringList captions{QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Tick")};
        for (int col = 1; col <= 3; ++col) {
            g.setText(col, 0, captions[col - 1]);
            g.setColumnWidth(col, 60);
        }
        g.setColumnType(3, Grid::CellType::CheckBox);
        g.setLastColumnStretch(stretch);
        g.resize(600, 200);
        g.show();
        QCoreApplication::processEvents();
        QTableView* view = g.view();
        EXPECT_EQ(view->columnWidth(0), 60);
        const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const int need = view->fontMetrics().horizontalAdvance(longText) + margin;
        ASSERT_LT(need + 120, view->viewport()->width());   // room enough for the whole text

        g.setText(1, 1, longText);
        g.setText(2, 2, QStringLiteral("A"));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->columnWidth(0), need);
        EXPECT_EQ(view->columnWidth(1), 60);               // its text is whole already
        EXPECT_EQ(view->model()->index(0, 0).data(Qt::ToolTipRole).toString(), "");

        // A text longer than the room left takes all of it and keeps its tooltip.
        const QString longer = longText.repeated(4);
        g.setText(2, 1, longer);
        QCoreApplication::processEvents();
        int used = 0;
        for (int col = 0; col < 3; ++col)
            used += view->columnWidth(col);
        EXPECT_GT(view->columnWidth(1), 60);
        if (!stretch) {
            EXPECT_EQ(used, view->viewport()->width());
        }
        EXPECT_EQ(view->model()->index(0, 1).data(Qt::ToolTipRole).toString(), longer);

        // Short texts again: the widths the screen gave.
        g.setText(1, 1, QStringLiteral("A"));
        g.setText(2, 1, QStringLiteral("B"));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->columnWidth(0), 60);
        EXPECT_EQ(view->columnWidth(1), 60);
    }
}
