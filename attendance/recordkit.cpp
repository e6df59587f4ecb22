/*
 * Helpers the training record screens share. One pulls the paired id and name combos out of a
 * hidden EmployeePicker, hands them to the screen and paints them yellow. Three size grid columns:
 * from headers and character-unit widths, from the header text alone, and for dates. One tests a
 * start and end date box in turn.
 */
#include "attendance/recordkit.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/texts.h"
#include "core/ui/controls.h"
#include "core/ui/datebox.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QLabel>

void YellowEmployeeCombos(QWidget* screen, QComboBox** idCombo, QComboBox** nameCombo)
{
    auto* picker = new EmployeePicker(QStringLiteral("cboEmpID"), QStringLiteral("cboEmpName"), screen);
    // The picker is hidden, but its combos still show because they are reparented to the screen
    // below.
    picker->hide();   // its two combos are placed by the screen
    *idCombo = picker->idCombo();
    *nameCombo = picker->nameCombo();
    for (QComboBox* c : {*idCombo, *nameCombo}) {
        c->setParent(screen);
        PaintYellow(c);
    }
}

void SetGridColumns(Grid* grid, const QStringList& headers, const QList<double>& widths)
{
    grid->setMaxCols(int(headers.size()));
    // The grid's character unit is narrower than the font's average character.
    const double charWidth = grid->fontMetrics().averageCharWidth() * 0.7;
    for (int c = 0; c < headers.size(); ++c) {
        grid->setText(c + 1, 0, headers[c]);
        const int header = grid->fontMetrics().horizontalAdvance(headers[c] + QStringLiteral("MM"));
        // A width missing from the list counts as 10 units, and the header plus "MM" sets the
        // minimum. For example, with an average character width of 10 px, 12 units give 84 px
        // unless the header is wider.
        grid->setColumnWidth(c + 1, qMax(header, int(widths.value(c, 10) * charWidth)));
    }
}

void WidenToHeaders(Grid* grid)
{
    // This only ever widens a column, never narrows one.
    for (int c = 1; c <= grid->maxCols(); ++c) {
        const int header = grid->fontMetrics().horizontalAdvance(grid->text(c, 0) + QStringLiteral("MM"));
        grid->setColumnWidth(c, qMax(grid->columnWidth(c), header));
    }
}

void SetDateColumn(Grid* grid, int col)
{
    grid->setColumnFormat(col, Grid::Format::Date);
    const int date = grid->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000MM"));
    grid->setColumnWidth(col, qMax(grid->columnWidth(col), date));
}

bool ValidatePeriod(DateBox* start, const QLabel* startCaption, DateBox* end, const QLabel* endCaption)
{
    for (auto [box, caption] : {std::pair{start, startCaption}, std::pair{end, endCaption}}) {
        if (IsDateBlank(box->text()))
            return Refuse(box, MsgRequiredField, caption->text());
        if (!IsValidDate(box->text()))
            return Refuse(box, MsgInvalidDate, caption->text());
    }
    // Equal dates give 0 and pass; only an end date before the start is refused.
    if (GetDateDiff(QStringLiteral("Day"), start->text(), end->text()) < 0)
        return Refuse(end, MsgEndBeforeStart);
    return true;
}
