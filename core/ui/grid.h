#pragma once
// The spreadsheet grid of the screens.
//
// Addressing: columns and rows are 1-based.  Row 0 is the header row: text(col, 0) is the
// caption of column col.  maxRows() / maxCols() are the grid's size; setMaxRows(0) empties it.
//
// Cells: every column has a cell type (Edit by default) that a cell may override.
//   Edit     editable text (unless the column or the grid is locked)
//   Combo    a drop-down list; the item list belongs to the column or to the single cell
//   CheckBox value "1" (ticked) or "0"; text() and value() of such a cell both answer it
//   Button   a push button showing the cell's text; a click raises buttonClicked
//   Static   read-only text
// A value written from code (setText, setValue, FillGrid) raises no event; the events below
// report what the user does (and what the user-action methods at the end do for tests).
//
// Look: a grey grid (lines C0C0C0) whose rows take the background FillGrid gives them (white
// and light grey E0E0E0 stripes).
#include <QColor>
#include <QStringList>
#include <QWidget>

#include <memory>

class QTableView;
class GridModel;

class Grid : public QWidget {
    Q_OBJECT
public:
    enum class CellType { Inherit = 0, Edit = 1, Combo = 8, CheckBox = 10, Button = 7, Static = 5 };
    // How FillGrid shows the server's texts of a column.  Only a declared column is converted:
    //   Date      "dd/mm/yyyy" -> the user's layout
    //   Period    "dd/mm/yyyy - dd/mm/yyyy" -> both dates in the user's layout
    //   Time      "hh:mm:ss" or "hh:mm" -> "hh:mm", or "hh:mm AM/PM" when gTimeFormat is "12H"
    //   DateTime  "dd/mm/yyyy hh:mm:ss" (or hh:mm) -> the date, three blanks, the time as above
    // A value of another shape is shown as read.
    enum class Format { Text, Date, Period, Time, DateTime };

    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Size.  Growing adds empty rows/columns; shrinking drops the last ones.
    int maxRows() const;
    int maxCols() const;
    void setMaxRows(int rows);
    void setMaxCols(int cols);
    // The last row that holds any text or a ticked box (0 when none).
    int dataRowCount() const;
    // Appends one empty row and answers its number.
    int appendRow();
    // Inserts an empty row before row (1..maxRows()+1); later rows move down.
    void insertRow(int row);
    // Removes the row; later rows move up and maxRows() shrinks by one.
    void deleteRow(int row);
    // Empties the grid (maxRows 0); columns and their settings stay.
    void clearRows();

    // Cells.  Out-of-range addresses read "" and ignore writes.
    QString text(int col, int row) const;
    void setText(int col, int row, const QString& text);
    QString value(int col, int row) const;                  // "1"/"0" for a check box
    void setValue(int col, int row, const QString& value);   // "1" ticks, anything else clears
    bool isChecked(int col, int row) const;
    void setChecked(int col, int row, bool checked);

    // Cell types and combo lists.
    void setColumnType(int col, CellType type);
    void setCellType(int col, int row, CellType type);       // Inherit: back to the column's
    CellType cellType(int col, int row) const;
    void setColumnComboList(int col, const QStringList& items);
    void setComboList(int col, int row, const QStringList& items);   // one cell's own list
    QStringList comboList(int col, int row) const;
    // The list form of the grid control: items each followed by a tab.
    static QStringList splitComboList(const QString& tabbed);

    // Columns.
    void setColumnFormat(int col, Format format);
    Format columnFormat(int col) const;
    void setColumnHidden(int col, bool hidden);
    bool isColumnHidden(int col) const;
    void setColumnWidth(int col, int pixels);
    int columnWidth(int col) const;
    // The width that shows a code or text of `chars` characters whole in the grid's font.
    int widthForChars(int chars) const;
    // A column whose field is longer than it can be wide: its texts wrap inside its width and
    // every row grows to show its wrapped cells whole.
    void setColumnWrap(int col, bool wrap);
    bool isColumnWrapped(int col) const;
    // The last column takes the width the others leave in the view.
    void setLastColumnStretch(bool stretch);
    void setColumnLocked(int col, bool locked);              // no editing, no ticking; buttons still work
    bool isColumnLocked(int col) const;
    void setColumnAlignment(int col, Qt::Alignment alignment);
    // The typing limit of the column's Edit cells: typing stops there, a paste stays whole for
    // the save to refuse (firstTooLongCell).  0: none.
    void setColumnMaxLength(int col, int maxLength);
    int columnMaxLength(int col) const;
    // The first cell (row by row) the user can edit whose text is longer than its column's
    // limit: true and its address then, else false.
    bool firstTooLongCell(int* col, int* row) const;
    // Typed keys of the column's Edit cells pass the numeric key filter; a pasted text stays
    // whole for the save to refuse (firstUnreadableNumberCell).
    void setColumnNumeric(int col, bool allowDecimal, bool allowNegative = false);
    bool isColumnNumeric(int col) const;
    // A whole-number column whose screen reads a decimal put in whole and rounds it: typing
    // still takes digits only, and the save's number test takes a decimal as well.
    void setColumnRoundsDecimals(int col);
    // The first cell (row by row) the user can edit of a numeric column whose text is neither
    // blank nor a number the column takes (ReadsAsNumber): true and its address then.
    bool firstUnreadableNumberCell(int* col, int* row) const;
    // A time-of-day column: FillGrid shows its "hh:mm:ss" texts as "hh:mm" (or "hh:mm AM/PM"
    // when gTimeFormat is "12H"); typing takes digits, ":", blanks and the letters of AM/PM,
    // and a typed time of day ("9:5" is not one; "9:05", "14:30:00", "2:30 pm" are) is shown
    // in that same form.  Delete or Backspace on the cell, outside its editor, empties it at once.
    void setColumnTime(int col);
    bool isTimeColumn(int col) const;
    // Locks one cell: no editing, no ticking (a button still responds).
    void setCellLocked(int col, int row, bool locked);
    bool isCellLocked(int col, int row) const;
    // Locks every cell (list screens); check-box and button cells still respond.
    void setLocked(bool locked);
    bool isLocked() const;

    // A list grid: its rows are records to pick.  Tab leaves it for the next control (Shift+Tab
    // for the one before); a move to another row with the keyboard raises clicked as a click
    // on that row would (on the cell under the cursor, or on the row's first shown text cell
    // when that one is a check box or a button: the move ticks nothing); Enter on a row raises
    // doubleClicked when something listens to it.  A locked grid's Tab leaves it at once too;
    // any other grid takes Tab from cell to cell and leaves after the last one (Shift+Tab
    // before the first).
    void setList(bool list);
    bool isList() const;

    // Row look.
    void setRowBackground(int row, const QColor& color);    // invalid colour: the grid's
    QColor rowBackground(int row) const;

    // Active cell (the cell with the focus) and block selection.
    int activeCol() const;
    int activeRow() const;
    void setActiveCell(int col, int row);
    void selectBlock(int col1, int row1, int col2, int row2);   // highlights the block
    void selectRow(int row);                                     // the whole row
    void clearSelection();
    QList<int> selectedRows() const;                             // rows touched by the selection

    // Bulk writes: while a Batch lives the view is not updated cell by cell (block mode).
    class Batch {
    public:
        explicit Batch(Grid* grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Grid* grid_;
    };

    // What a user does, for tests and for screens that act as the user would.
    void clickCell(int col, int row);          // focus, tick/untick a check box, press a button
    void doubleClickCell(int col, int row);
    // Types text into an Edit cell key by key (the column's key filters apply), each key
    // shown in the cell and released (keyUp) before the next, then raises changed; false
    // when the cell takes no typing (locked, static, check box, button).
    bool typeCell(int col, int row, const QString& text);
    // Picks item index of a combo cell and raises changed; false when there is no such item.
    bool chooseComboCell(int col, int row, int index);

    QTableView* view() const;

signals:
    void clicked(int col, int row);
    void doubleClicked(int col, int row);
    void changed(int col, int row);            // the user changed a cell's text or value
    void buttonClicked(int col, int row);      // a check-box or button cell was clicked
    void leaveCell(int col, int row, int newCol, int newRow);
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void keyPress(QChar character);
    // A key released in the grid or in the editor of a cell; while a cell is edited its
    // text() is what the editor holds.
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridModel;
    friend class GridDelegate;
    friend class GridView;
    void keyboardPicked(int col, int row);
    void userSetText(int col, int row, const QString& text);
    void userToggle(int col, int row);
    void onPressed(int col, int row);

    struct Private;
    std::unique_ptr<Private> d;
};
