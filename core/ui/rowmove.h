#pragma once
// The Up and Down mover of an ordered grid (answer choices, the questions of a group).
//
// The grid's active cell does not follow a row that moves, so the mover keeps the place of
// the row being moved itself: a run of moves in one direction keeps a start row and a count,
// and a change of direction carries the current place over to the other direction.  The
// first row cannot move up, the last row cannot move down; such a press moves nothing and
// counts no move.  A click on the grid clears all four fields (the next move starts at the
// active row); Enter in the grid clears the two counts.
//
//   RowMoveState moves;
//   if (const int row = moves.down(grid->activeRow(), grid->maxRows()))
//       ExchangeGridRows(grid, row, row + 1);
#include <QString>

#include <functional>

class Grid;

class RowMoveState {
public:
    int MoveUpStart = 0;
    int MoveUpCount = 0;
    int MoveDownStart = 0;
    int MoveDownCount = 0;

    void clear() { MoveUpStart = MoveUpCount = MoveDownStart = MoveDownCount = 0; }
    void clearCounts() { MoveUpCount = MoveDownCount = 0; }

    // One press of Down over a grid of rowCount rows: the row to exchange with the row below
    // it, or 0 when nothing moves.
    int down(int activeRow, int rowCount);
    // One press of Up: the row to exchange with the row above it, or 0 when nothing moves.
    int up(int activeRow, int rowCount);
};

// Appends a row to an ordered grid, striped by its row number and highlighted; answers its
// number.  With `typingCol`, the new row's cell in that column is the active cell and the
// grid has the focus, so that what the user types next goes into that cell.
int AppendOrderedRow(Grid* grid, int typingCol = 0);
// The number that the grid's last row takes when it has just been added: 1 when it is the
// only row, else one more than the largest of 1 and the numbers in column `col` of every row
// (a blank counts as 0).  A number given once stays with its row: moves carry it along.
int NextRowNumber(const Grid* grid, int col);

// One press of Up or Down on the grid's mover buttons: the row being moved changes places
// with its neighbour (ExchangeGridRows), or nothing happens at an end of the grid.
void PressUp(Grid* grid, RowMoveState& moves);
void PressDown(Grid* grid, RowMoveState& moves);

// Removes the ticked rows of an ordered grid (ticks in column tickCol) from the grid only.
// inUse(row) is asked first for each: a row in use stays, unticked, and the list answered
// gets a carriage return and refusedText(row) for it.  The rows below a removed row move up;
// the row that takes its place is striped by its new number, highlighted and examined next.
QString RemoveTickedRows(Grid* grid, int tickCol, const std::function<bool(int row)>& inUse,
                         const std::function<QString(int row)>& refusedText);

// Exchanges two data rows of a grid in every column (texts and ticks travel together) and
// stripes every row anew by its row number.
void ExchangeGridRows(Grid* grid, int row1, int row2);
