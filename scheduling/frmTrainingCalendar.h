#pragma once
// The grid calendar: the course runs of one organisation that touch one month of one year,
// with their category, course, dates and head count; the button of a row opens the run's
// participant detail modally, and the grid is read again when it closes.  It only reads.
#include <QWidget>

class Grid;
class QComboBox;
class QPushButton;

class frmTrainingCalendar : public QWidget {
    Q_OBJECT
public:
    explicit frmTrainingCalendar(QWidget* parent = nullptr);

    QComboBox* cboOrgan;
    QComboBox* cboMonth;
    QComboBox* cboYear;
    Grid* grdDetail;
    QPushButton* cmdExit;

    void LoadCalendarGrid();
    void grdDetail_ButtonClicked(int col, int row);
    void cmdExit_Click();
};
