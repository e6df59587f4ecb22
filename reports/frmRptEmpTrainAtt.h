#pragma once
// The attendance of employees chosen from one batch of a course run: the days each was
// present and absent.
#include "reports/criteriascreen.h"

class RunCascade;

class frmRptEmpTrainAtt : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptEmpTrainAtt();

    QLabel* lblCourse = nullptr;
    QComboBox* cboCourse = nullptr;
    QLabel* lblPeriod = nullptr;
    QComboBox* cboPeriod = nullptr;
    QLabel* lblBatch = nullptr;
    QComboBox* cboBatch = nullptr;
    ListPair* employees = nullptr;

    void cmdPrint_Click() override;
    void cmdCancel_Click() override;

protected:
    void organisationChosen() override;

private:
    void batchChosen();
    RunCascade* cascade_ = nullptr;
};
