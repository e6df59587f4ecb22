#pragma once
// Edit screen of one trainer: internal (an employee of the organisation, found with the
// employee search, whose department, section, job grade and job title are shown) or external,
// and the trainer's provider of the matching kind.
#include "core/ui/masteredit.h"

class EmployeePicker;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

class frmTrainerType : public MasterEdit {
    Q_OBJECT
public:
    explicit frmTrainerType(QWidget* parent = nullptr);

    // The reset (ClearForm): nothing loaded, internal box off and disabled, provider disabled.
    void Initialize() override;
    void textDisabled();

    QCheckBox* chkIsInTrainer;
    QGroupBox* fraInTrainer;
    QComboBox* cboEmpID;
    QComboBox* cboEmpName;
    QToolButton* cmdEmpIDSearch;
    QToolButton* cmdEmpNameSearch;
    QGroupBox* fraDetail;
    QLineEdit* txtDept;
    QLineEdit* txtSec;
    QLineEdit* txtJobGrade;
    QLineEdit* txtJobTitle;
    QComboBox* cboProvider;

    // The employee searches, as their buttons run them.
    void SearchEmployeeBy(bool byId);
    // Print prints nothing on this screen; for a trainer whose employee the user may not see it
    // says so ("265"), as Update and Delete do.
    void cmdPrint_Click() override;

protected:
    void showDetail() override;
    Statement writeStatement() override;
    bool validateFirst() override;
    bool validateMore() override;
    bool validateLast() override;
    void addStarted() override;

private:
    void internalChanged(bool ticked);
    void fillProviders(bool internal);
    void clearEmployee();
    void RetrieveEmpDetail();

    EmployeePicker* picker_;
    QLabel* lblEmpID;
    QLabel* lblProvider;
    // The loaded trainer's stored employee is one the user may not see: the load said so
    // ("265"), and so do its Update and Delete.
    bool employeeHidden_ = false;
};
