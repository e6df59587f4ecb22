#pragma once
// The competency or objective appraisals of chosen employees for one revision period of the
// organisation, each employee's rows written to the report kind's own work table.
#include "reports/criteriascreen.h"

class QRadioButton;

class frmRptDevTrans : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptDevTrans();

    QLabel* lblRevYear = nullptr;
    QComboBox* cboRevYear = nullptr;
    QLabel* lblRevPeriod = nullptr;
    QComboBox* cboRevPeriod = nullptr;
    QRadioButton* optComp = nullptr;
    QRadioButton* optObj = nullptr;
    ListPair* employees = nullptr;

    void cmdPrint_Click() override;
    void cmdCancel_Click() override;

protected:
    void Initialize() override;
    void organisationChosen() override;

private:
    bool ValidateData();
    void FillRevisionPeriods();
};
