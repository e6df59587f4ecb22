#pragma once
// One position record of one employee: the current position (frmGrpEmpPosition) or the
// position the employee is to reach (frmGrpEmpTargetPosition), with the employee's details.
// A target needs a current position.  View History opens the employee's records modally and
// reloads the employee when it closes.
//
// EditMode: "" while no record can be updated, "ADD" after Add, "UPD" while a record is
// shown (choosing another position then shows that position's record).  A record travels
// with its start date twice: as loaded (kept beside the date box; 01/01/1900 when adding)
// and as entered, so an update can move the date.
//
// An update changes only what its user changed: the read that showed the record is kept
// (core/loadedpicture.h), and the update, in its transaction, takes the turn of the employee's
// records and reads it again before it writes: when another workstation has changed the
// record (or, for the current record, which record is current) since, nothing is stored
// ("914") and the employee's record is read again; a record whose read failed is not saved.
#include "core/loadedpicture.h"
#include "core/querylayer.h"
#include "positions/frmViewEmpPosition.h"

#include <QWidget>

class DateBox;
class QCheckBox;
class QLineEdit;

class frmGrpEmpPosition : public QWidget {
    Q_OBJECT
public:
    explicit frmGrpEmpPosition(PositionSide side, QWidget* parent = nullptr);

    void RetrieveLabel();
    void ClearForm();

    // The actions, public so tests run exactly what the buttons run.
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdView_Click();

    QString organisationCode() const;
    bool isTarget() const { return side_ == PositionSide::Target; }

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    EmployeeChoice* emp;
    QGroupBox* fraDetail;
    QLabel* lblDiv;
    QLineEdit* txtDiv;
    QLabel* lblDept;
    QLineEdit* txtDept;
    QLabel* lblSec;
    QLineEdit* txtSec;
    QLabel* lblQel;
    QLineEdit* txtQel;
    QLabel* lblJobGrade;
    QLineEdit* txtJobGrade;
    QLabel* lblJobTitle;
    QLineEdit* txtJobTitle;
    QLabel* lblDateJoin;
    QLineEdit* txtDateJoin;
    QLabel* lblCitizenship;
    QLineEdit* txtCitizenship;
    QLabel* lblCurrentPosition = nullptr;   // target positions only
    QLineEdit* txtCurrentPosition = nullptr;
    QWidget* panSetup;
    QLabel* lblPosition;
    QComboBox* cboPosition;
    QCheckBox* chkCurrent;
    QLabel* lblStart;
    DateBox* mskSDate;
    QLabel* lblRemark;
    QLineEdit* txtRemark;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;
    QPushButton* cmdView;

    QString EditMode;
    // The start date of the record shown, day/month/year as the database gave it.
    QString LoadedDate;

private:
    void ShowEmployee();
    void ShowEmployeeDetail();
    void FillPosition();
    void positionChosen();
    void ClearPositionEntry();
    void showRecord(const QString& flag, const QString& start, const QString& remark);
    void setEntryEnabled(bool on);
    void setButtons(bool add, bool update, bool remove);
    bool ValidateData();
    bool SaveData();
    void reloadStored();
    Statement select(const QString& position, const QString& kind) const;

    const PositionSide side_;
    const PositionSideNames& names_;
    LabelTable labels_;
    LoadedPicture picture_;   // the read that showed the record
};

// The target position screen: the record screen on the target side.
class frmGrpEmpTargetPosition : public frmGrpEmpPosition {
public:
    explicit frmGrpEmpTargetPosition(QWidget* parent = nullptr) : frmGrpEmpPosition(PositionSide::Target, parent) {}
};
