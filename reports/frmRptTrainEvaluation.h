#pragma once
// The training evaluation forms of employees chosen from one batch of a course run, for one
// question group of the organisation: one form per employee.
#include "reports/criteriascreen.h"

class RunCascade;

class frmRptTrainEvaluation : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptTrainEvaluation();

    QLabel* lblCourse = nullptr;
    QComboBox* cboCourse = nullptr;
    QLabel* lblPeriod = nullptr;
    QComboBox* cboPeriod = nullptr;
    QLabel* lblBatch = nullptr;
    QComboBox* cboBatch = nullptr;
    QLabel* lblQuestionGroup = nullptr;
    QComboBox* cboQuestionGroup = nullptr;
    ListPair* employees = nullptr;

    void cmdPrint_Click() override;
    void cmdCancel_Click() override;

protected:
    void organisationChosen() override;

private:
    void batchChosen();
    RunCascade* cascade_ = nullptr;
};
