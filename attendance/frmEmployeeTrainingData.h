#pragma once
// An employee's training records: list them, add one, change a listed record's reference no,
// delete one and print them.  The department screen (frmDeptTrainingData) is this screen for
// the employees the user may work on, without changes to a stored record.
#include "core/loadedpicture.h"

#include <QString>
#include <QWidget>

class DateBox;
class Grid;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmEmployeeTrainingData : public QWidget {
    Q_OBJECT
public:
    explicit frmEmployeeTrainingData(QWidget* parent = nullptr);

    QLabel* lblOrgan;
    QComboBox* cboOrgan;
    QLabel* lblEmpID;
    QComboBox* cboEmpID;
    QToolButton* cmdEmpIDSearch;
    QLabel* lblEmpName;
    QComboBox* cboEmpName;
    QToolButton* cmdEmpNameSearch;
    QLabel* lblCourse;
    QComboBox* cboCourse;
    QLabel* lblreferenceid;
    QLineEdit* txtreferenceid;
    QLabel* lblDateStart;
    DateBox* mskDateStart;
    QLabel* lblDateEnd;
    DateBox* mskDateEnd;
    QLabel* lblTrainingProvider;
    QComboBox* cboTrainingProvider;
    QLabel* lblRemark;
    QPlainTextEdit* txtRemark;
    Grid* grdTraining;
    QPushButton* cmdPrint;
    QPushButton* cmdAdd;
    QPushButton* cmdUpdate;
    QPushButton* cmdDelete;
    QPushButton* cmdCancel;
    QPushButton* cmdExit;

    // "UPD" once an employee was chosen, "" after Cancel or Esc.
    QString EmployeeMode;
    // "ADD" after Add, "UPD" after a listed record was chosen, "" otherwise.
    QString EditMode;

    // The user's actions, as the buttons, the lists and the grid run them.
    void cmdAdd_Click();
    void cmdUpdate_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdPrint_Click();
    void SearchEmployeeBy(bool byId);
    void PickRow(int row);

protected:
    enum class Variant { Individual, Department };
    frmEmployeeTrainingData(Variant variant, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool department() const { return variant_ == Variant::Department; }
    QString GetOrganisationCode() const;
    QString courseId() const;
    void employeeChosen();
    void LoadTrainingRecords();
    // The employee's records read again, the entry fields emptied and closed (after a save, or "914").
    void showStoredRecords();
    void ClearEntryFields();
    void EnableEntryFields() { setEntryFieldsEnabled(true); }
    void DisableEntryFields() { setEntryFieldsEnabled(false); }
    void setEntryFieldsEnabled(bool on);
    void emptyEmployee();
    bool hasAllowedEmployee();
    bool ValidateData();
    void SaveData();

    const Variant variant_;
    // Department screen: the employee whose access check passed ("" when none).
    QString allowedEmployee_;
    // The employee's records as the grid read them: a change of a listed record is written
    // only while they are still stored so.
    LoadedPicture records_;
};
