/*
 * Turns Up and Down presses into row exchanges: down() and up() work out the row from the active
 * row and the saved run, and PressUp and PressDown pass that row and its neighbour to
 * ExchangeGridRows. The RowMoveState must outlive the presses. The other functions add, number and
 * remove rows, restriping the rows they touch by their row number.
 */
#include "core/ui/rowmove.h"

#include "core/fillers.h"
#include "core/ui/grid.h"

#include <QTableView>

#include <algorithm>

int RowMoveState::down(int activeRow, int rowCount)
{
    // An up run has left the row at MoveUpStart - MoveUpCount; for example, start 3 and count 2
    // put it at row 1, so Down continues from row 1.
    if (MoveUpStart != 0)
        MoveDownStart = MoveUpStart - MoveUpCount;
    MoveUpStart = MoveUpCount = 0;
    if (MoveDownStart == 0)
        MoveDownStart = activeRow;
    if (MoveDownStart > rowCount)
        MoveDownStart = rowCount;
    // With active row 3 of 5, the presses give 3 and then 4; the third press gives 5, the last
    // row, so nothing moves.
    const int row = MoveDownStart + MoveDownCount;
    if (row < 1 || row >= rowCount)
        return 0;
    ++MoveDownCount;
    return row;
}

int RowMoveState::up(int activeRow, int rowCount)
{
    if (MoveDownStart != 0)
        MoveUpStart = MoveDownStart + MoveDownCount;
    MoveDownStart = MoveDownCount = 0;
    if (MoveUpStart == 0)
        MoveUpStart = activeRow;
    if (MoveUpStart > rowCount)
        MoveUpStart = rowCount;
    const int row = MoveUpStart - MoveUpCount;
    // Row 1 has no row above it, so nothing moves and the count is not raised.
    if (row < 2)
        return 0;
    ++MoveUpCount;
    return row;
}

void ExchangeGridRows(Grid* grid, int row1, int row2)
{
    Grid::Batch batch(grid);
    for (int col = 1; col <= grid->maxCols(); ++col) {
        // Tick cells swap their values, and other cells swap their texts.
        const bool tick = grid->cellType(col, row1) == Grid::CellType::CheckBox;
        const QString a = tick ? grid->value(col, row1) : grid->text(col, row1);
        const QString b = tick ? grid->value(col, row2) : grid->text(col, row2);
        if (tick) {
            grid->setValue(col, row1, b);
            grid->setValue(col, row2, a);
        } else {
            grid->setText(col, row1, b);
            grid->setText(col, row2, a);
        }
    }
    // StripeColor goes by row number, so every row is striped again by its own number.
    for (int row = 1; row <= grid->maxRows(); ++row)
        grid->setRowBackground(row, StripeColor(row));
}

int AppendOrderedRow(Grid* grid, int typingCol)
{
    const int row = grid->appendRow();
    grid->setRowBackground(row, StripeColor(row));
    grid->selectRow(row);
    if (typingCol > 0) {
        grid->setActiveCell(typingCol, row);
        grid->view()->setFocus();
    }
    return row;
}

int NextRowNumber(const Grid* grid, int col)
{
    if (grid->maxRows() == 1)
        return 1;
    int largest = 1;
    for (int row = 1; row <= grid->maxRows(); ++row)
        largest = std::max(largest, grid->text(col, row).trimmed().toInt());
    return largest + 1;
}

void PressUp(Grid* grid, RowMoveState& moves)
{
    if (const int row = moves.up(grid->activeRow(), grid->maxRows()))
        ExchangeGridRows(grid, row, row - 1);
}

void PressDown(Grid* grid, RowMoveState& moves)
{
    if (const int row = moves.down(grid->activeRow(), grid->maxRows()))
        ExchangeGridRows(grid, row, row + 1);
}

QString RemoveTickedRows(Grid* grid, int tickCol, const std::function<bool(int row)>& inUse,
                         const std::function<QString(int row)>& refusedText)
{
    QString refused;
    for (int row = 1; row <= grid->maxRows(); ++row) {
        if (grid->value(tickCol, row) != QLatin1String("1"))
            continue;
        if (inUse(row)) {
            refused += u'\r' + refusedText(row);
            grid->setValue(tickCol, row, QStringLiteral("0"));
            continue;
        }
        // After the delete, the next row sits at this index, and the decrement below makes the
        // loop examine it.
        grid->deleteRow(row);
        if (row <= grid->maxRows()) {
            grid->setRowBackground(row, StripeColor(row));
            grid->selectRow(row);
        }
        --row;
    }
    return refused;
}
