#pragma once
// The gap analysis of one employee: the structures of the employee's current position and of
// a target position with their required scores, the employee's score per structure with the
// training and performance management flags the database proposes, one remark per side.
//
//   tab 0 "current"  the current position (read only) and its rows
//   tab 1 "target"   the target position, chosen from the organisation's positions, and its rows
//
// A side is "new" (CurrentIsNew, TargetIsNew) until its first row holds a stored score; while
// it is, every key released in the score column asks the database for the row's flags.  On
// the target side a score above the employee's current score of the same structure is
// refused ("359") and emptied.
//
// The target side is always the one read for the employee and the target position shown: a
// change of employee empties it and reads it again, and Update writes it only then.  Update
// checks both sides first and writes the target position and both sides in one transaction.
//
// A save changes only what its user changed: the load keeps what it read of the employee (the
// details with the current position, the stored target position, the current side's rows and
// remark) and of the target side (its rows and remark), and the save, in its transaction,
// takes the employee's turn and reads them again before it writes: when another workstation
// has changed them since, nothing is stored ("914"); a side whose read failed is never saved
// ("913").
#include "core/loadedpicture.h"
#include "core/texts.h"

#include <QString>
#include <QWidget>

#include <optional>

class EmployeeChoice;
class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class frmGapAnalysis : public QWidget {
    Q_OBJECT
public:
    explicit frmGapAnalysis(QWidget* parent = nullptr);

    void RetrieveLabel();

    // The actions, public so tests run exactly what the buttons run.
    void cmdUpdate_Click();
    void cmdCancel_Click();
    void cmdExit_Click();

    QString organisationCode() const;
    QString currentPositionId() const;
    QString targetPositionId() const;

    // A score cell as a whole number: a plain number rounded to the nearest whole number (a
    // half to the even neighbour) that fits in 32 bits; none for anything else.
    static std::optional<qint32> WholeScore(const QString& text);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    EmployeeChoice* emp;
    QGroupBox* fraDetail;
    QLabel* lblDept;
    QLineEdit* txtDept;
    QLabel* lblSec;
    QLineEdit* txtSec;
    QLabel* lblJobTitle;
    QLineEdit* txtJobTitle;
    QTabWidget* tabGap;
    QLabel* lblCurrentPos;
    QLineEdit* txtCurrentPos;
    QWidget* fraCurrent;
    Grid* grdCurrent;
    QLabel* lblCRemark;
    QPlainTextEdit* txtCRemark;
    QLabel* lblTargetPos;
    QComboBox* cboTargetPosition;
    QWidget* fraTarget;
    Grid* grdTarget;
    QLabel* lblTRemark;
    QPlainTextEdit* txtTRemark;
    QPushButton* cmdUpdate;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    bool CurrentIsNew = true;
    bool TargetIsNew = true;

private:
    enum class Side { Current, Target };

    void ClearForm();
    void organisationChosen();
    void employeeAdmitted();
    void LoadEmployeeSide();
    void LoadEmployeeDetail();
    void LoadGapGrid(Side side);
    void LoadGapRemark(Side side);
    void EmptyTargetSide();
    void LoadTargetSide();
    void tabChanged(int index);
    void targetPositionChosen();
    void scoreKeyUp(Side side);
    void CheckTargetAboveCurrent(int row);
    bool targetSideLoaded() const;
    bool ValidateSide(Side side);
    bool SaveData();

    Grid* grid(Side side) const;
    QString positionId(Side side) const;
    QString scoreHeader() const;

    LoadedPicture& picture(Side side) { return side == Side::Current ? picture_ : targetPicture_; }

    LabelTable labels;
    LoadedPicture picture_;         // the employee's details, stored target and current side
    LoadedPicture targetPicture_;   // the target side as read for targetEmp_ and targetPos_
    // The employee and target position the target rows were read for.
    QString targetEmp_;
    QString targetPos_;
    bool targetTyped_ = false;   // the user changed the target side since it was read
};
