#pragma once
// The month calendar: the course runs of one organisation in one month, as six weeks of day
// cells.  A day shows up to three entries; a day with more shows a button that opens the day
// list.  A double-click on the selected entry opens its participant detail.  It only reads.
#include <QDate>
#include <QVector>
#include <QWidget>

class CalendarDayCell;
class CalendarTaskLine;
class QComboBox;
class QLabel;
class QPushButton;

class frmCalendar : public QWidget {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QLabel* lblDate;
    QPushButton* cmdPrev;
    QPushButton* cmdNext;
    QPushButton* cmdExit;
    QLabel* Label1[7];                    // weekday headers, Sunday first
    QVector<CalendarDayCell*> cells;      // 42, row by row
    QVector<CalendarTaskLine*> lblTask;   // 126: lines 3c to 3c+2 belong to cell c

    QString CalendarDate;                 // "dd mmm yyyy": a day of the shown month

    // What the user does.
    void cmdPrev_Click();
    void cmdNext_Click();
    void lblTask_Click(int line);
    void lblTask_DblClick(int line);
    void cmdExpand_Click(int cell);
    void cmdExit_Click();

private:
    void cboOrgan_Click();
    void SetReferenceMonth(const QString& direction);
    void BuildMonth();
    void ResetCellColours();
    void ClearDayNumbers();
    void ClearTaskLines();
    void FillMonthCells(int days, int firstWeekday);
    int FillDayTasks(int firstLine);

    QDate shown_;
};
