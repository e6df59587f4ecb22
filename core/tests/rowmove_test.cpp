// The Up and Down mover of ordered grids: a row being moved is followed from press to press,
// across changes of direction, and the ends of the grid move nothing.
#include "core/ui/rowmove.h"

#include "core/fillers.h"
#include "core/ui/grid.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Rows "a", "b", ... after the presses ('D' Down, 'U' Up, 'C' a click on the active row,
// 'E' Enter), the active row staying where the test put it, as the grid's does.
struct Moved {
    QString rows;
    RowMoveState state;
};

Moved Press(int rowCount, int activeRow, const QString& presses)
{
    Moved run;
    for (int i = 0; i < rowCount; ++i)
        run.rows += QChar(u'a' + i);
    for (QChar p : presses) {
        int from = 0, to = 0;
        if (p == u'D') {
            from = run.state.down(activeRow, rowCount);
            to = from + 1;
        } else if (p == u'U') {
            from = run.state.up(activeRow, rowCount);
            to = from - 1;
        } else if (p == u'C') {
            run.state.clear();
        } else if (p == u'E') {
            run.state.clearCounts();
        }
        if (from > 0) {
            const QChar moving = run.rows[from - 1];
            run.rows[from - 1] = run.rows[to - 1];
            run.rows[to - 1] = moving;
        }
    }
    return run;
}

} // namespace

TEST(RowMoveState, FollowsTheMovingRowAndStopsAtTheEnds)
{
    struct Case { int rows, active; QString presses, order; int upCount, downCount; };
    const QVector<Case> cases = {
        {5, 2, "DDU", "acbde", 1, 0},    // row 2 of 5: Down, Down, Up leaves it in row 3
        {4, 2, "D", "acbd", 0, 1},
        {4, 2, "DD", "acdb", 0, 2},
        {4, 2, "DDU", "acbd", 1, 0},
        {5, 1, "U", "abcde", 0, 0},      // the first row cannot move up: no move counted
        {5, 5, "D", "abcde", 0, 0},      // the last row cannot move down
        {5, 5, "DU", "abced", 1, 0},     // a refused Down does not hold up the Up after it
        {5, 4, "UUUUU", "dabce", 3, 0},  // up to the top, then nothing more
        {5, 2, "DCD", "abcde", 0, 1},    // a click starts a new run from the active row (2)
        {3, 2, "0", "abc", 0, 0},
        {0, 0, "DU", "", 0, 0},          // an empty grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rows, row %2, %3").arg(c.rows).arg(c.active).arg(c.presses).toStdString());
        const Moved run = Press(c.rows, c.active, c.presses);
        EXPECT_EQ(run.rows, c.order);
        EXPECT_EQ(run.state.MoveUpCount, c.upCount);
        EXPECT_EQ(run.state.MoveDownCount, c.downCount);
    }
    // Enter clears the counts only: the run starts again from where its start row points.
    RowMoveState s;
    s.down(2, 5);
    s.down(2, 5);
    s.clearCounts();
    EXPECT_EQ(s.MoveDownStart, 2);
    EXPECT_EQ(s.down(3, 5), 2);
}

// An exchange moves texts and ticks together and stripes every row by its new number; a
// new row takes the next number of its column.
TEST(RowMoveState, GridRowsTravelWholeAndNewRowsAreNumbered)
{
    Grid g;
    g.setMaxCols(3);
    g.setColumnType(1, Grid::CellType::CheckBox);
    g.setText(2, 0, QStringLiteral("answer"));
    const QStringList texts{QStringLiteral("Poor"), QStringLiteral("Good"), QStringLiteral("Fine")};
    for (int i = 0; i < texts.size(); ++i) {
        const int row = AppendOrderedRow(&g);
        g.setText(2, row, texts[i]);
        g.setText(3, row, QString::number(NextRowNumber(&g, 3)));
    }
    g.setValue(1, 1, QStringLiteral("1"));
    g.setRowBackground(1, Qt::red);
    ExchangeGridRows(&g, 1, 2);
    EXPECT_EQ(g.text(2, 1), "Good");
    EXPECT_EQ(g.text(3, 1), "2");
    EXPECT_EQ(g.value(1, 1), "0");
    EXPECT_EQ(g.text(2, 2), "Poor");
    EXPECT_EQ(g.text(3, 2), "1");
    EXPECT_EQ(g.value(1, 2), "1");
    EXPECT_EQ(g.rowBackground(1), StripeColor(1));
    EXPECT_EQ(g.rowBackground(2), StripeColor(2));
    EXPECT_NE(StripeColor(1), StripeColor(2));
}
