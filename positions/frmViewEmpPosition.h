#pragma once
// The position history of one employee: every current or target position record in a grid,
// the ticked ones deleted together, only as the grid read them (else "914", and the grid is
// read again).  Opened modally by the employee's position screen, which
// hands over the organisation and the employee id.
#include "core/querylayer.h"
#include "core/texts.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class EmployeeChoice;
class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Which records a position screen keeps: the employee's current positions or the positions
// the employee is to reach.  Both tables share one shape and one set of call shapes.
enum class PositionSide { Current, Target };

struct PositionSideNames {
    QString screen;         // the employee's position screen
    QString history;        // its history screen
    QString title;          // design captions of both
    QString historyTitle;
    QString select;         // the procedures of the side
    QString check;
    QString write;
};
const PositionSideNames& SideNames(PositionSide side);

class frmViewEmpPosition : public QDialog {
    Q_OBJECT
public:
    explicit frmViewEmpPosition(PositionSide side, QWidget* parent = nullptr);

    void RetrieveLabel();
    // The employee searches; the position screen runs the id search after writing the id.
    void cmdEmpIDSearch_Click();
    void cmdEmpNameSearch_Click();
    void cmdDelete_Click();
    void ClearForm();

    // Grid columns.
    enum Column { Mark = 1, Position = 2, Current = 3, StartDate = 4, Remark = 5 };

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    EmployeeChoice* emp;
    QGroupBox* fraDetail;
    Grid* grdPosition;
    QPushButton* cmdDelete;
    QPushButton* cmdExit;

private:
    void LoadRecords();

    const PositionSideNames& names_;
    LabelTable labels_;
    // The employee whose records the grid shows, the read that showed them and what it answered.
    QStringList loadedKey_;
    Statement loadedSelect_;
    QVector<QStringList> loadedRows_;
};

// The history of an employee's target positions, under the name it is known by.
class frmViewEmpTargetPosition : public frmViewEmpPosition {
public:
    explicit frmViewEmpTargetPosition(QWidget* parent = nullptr) : frmViewEmpPosition(PositionSide::Target, parent) {}
};
