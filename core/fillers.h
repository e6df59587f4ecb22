#pragma once
// Control fillers: after ExecSQL the screen hands the result to one of them; they read every
// row with the fetch loop (gData holds the current row while they run and the last row
// afterwards, gFound tells whether there was one).  And three questions asked of the server.
#include <QColor>
#include <QString>

class QComboBox;
class QListWidget;
class Grid;

// Clears cbo and adds column 1 of every row; a period item "dd/mm/yyyy - dd/mm/yyyy" shows
// both dates in the user's layout.  With selectFirst and at least one item the first item is
// chosen as a user would choose it: the combo's choice handlers run once (core/ui/choice.h);
// without selectFirst nothing is selected (current index -1, empty text).
void FillCombo(QComboBox* cbo, bool selectFirst);
// A combo filled by FillCombo or FillComboPair keeps the read that filled it (the statement
// ExecSQL ran last), so that a choice in it can be asked whether its record is still there:
// ChoiceStillListed runs that read again (its failure, a lost connection, shown) and answers
// whether the item chosen is still among its rows.  When it is not, the record it named has
// gone (another workstation deleted or renamed it): "201", and the list is filled again from
// the rows just read, nothing chosen (the partner of a pair too).  A choice the filler makes
// itself, and a list that no filler filled, answer true without a read.
bool ChoiceStillListed(QComboBox* cbo);
// The list read again as it was filled, nothing chosen and no handler run: after a choice
// whose record was found gone.  False when it has no such read or the read failed.
bool ReadListAgain(QComboBox* cbo);
// Clears lst and adds column 1 of every row; nothing is selected; no conversion.
void FillList(QListWidget* lst);
// Column 1 into cbo1 and column 2 into cbo2, item i of one belonging to item i of the other;
// with selectFirst the first item of cbo1 only is chosen (its handlers run once), else
// neither combo has a selection.
void FillComboPair(QComboBox* cbo1, QComboBox* cbo2, bool selectFirst);
// Empties grd and appends one row per result row, result column c into grid column c (the grid
// grows to gNumCols columns when it has fewer).  A check-box cell takes the text as its value;
// any other cell the text, converted only in the columns declared with Grid::setColumnFormat.
// Rows are striped white / light grey (E0E0E0), the first white.
void FillGrid(Grid* grd);
// As FillGrid, but the grid keeps its rows: every result row is appended after the last one,
// locked in all its cells and painted light yellow (FAFDCE), without stripes.
void RetrieveFillGrid2(Grid* grd);
// Makes the grid's active cell a drop-down cell whose items are column 1 of every result row,
// blanks removed at both ends (a screen cuts the stored code from an item's last 10
// characters).  Without an active data cell it only reads the rows.
void RetrieveFillStatus(Grid* grd);
// The same items as the list of every cell of column `col` that has no list of its own, so
// that such a cell is a list from the start: a screen calls it with the column made a
// drop-down column (Grid::setColumnType), when it fills or adds rows.
void RetrieveFillColumn(Grid* grd, int col);
// The background of the rows RetrieveFillGrid2 appends.
QColor AppendedRowColor();
// The stripe of a data row as FillGrid paints it: odd rows white, even rows light grey.
QColor StripeColor(int row);
// sp_ox_selReference with refType and subType upper-cased and gLanguage, then FillCombo.
void FillReferenceCombo(const QString& refType, QComboBox* cbo, const QString& subType, bool selectFirst);
// sp_ox_SelMaster(code, param) and FetchRow: the master row is left in gData.
void SelectMaster(const QString& code, const QString& param);

// Whether a user-layout date names a real date, asked of the server (isdate).  A text that
// cannot be converted answers false.
bool IsValidDate(const QString& dateText);
// The server's count of interval units ("Day", "Month", ...) from date1 to date2 (user layout;
// negative when date2 lies before date1).  0 when a date cannot be converted or no row came
// back; *ok (when given) tells whether the count is real.
int GetDateDiff(const QString& interval, const QString& date1, const QString& date2, bool* ok = nullptr);

// The converters FillCombo and FillGrid apply (exposed for screens that show server texts):
// the text in the user's layout when it has the shape, else the text unchanged.
QString ShowDate(const QString& dmy);          // "dd/mm/yyyy"
QString ShowPeriod(const QString& period);     // "dd/mm/yyyy - dd/mm/yyyy"
QString ShowTime(const QString& time);         // "hh:mm:ss" or "hh:mm"
QString ShowDateTime(const QString& dateTime); // "dd/mm/yyyy hh:mm:ss" (or hh:mm)
// Whichever of the four a value is shaped like (a date only when it names a day of the
// calendar); any other value unchanged.  FillGrid shows its undeclared columns so.
QString ShowShaped(const QString& value);
