#pragma once
// The training transaction listing: the participants of chosen batches of one run, or of
// chosen courses over a date range and a range of batch numbers, copied into the listing's
// own work table under the process number and printed from it.
#include "reports/criteriascreen.h"

class DateBox;
class QLineEdit;
class RunCascade;

class frmRptTrainTran : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptTrainTran();

    QLabel* lblCourse = nullptr;
    QComboBox* cboCourse = nullptr;
    QLabel* lblDate = nullptr;
    QComboBox* cboDate = nullptr;
    ListPair* batches = nullptr;

    void cmdPrint_Click() override;
    void cmdCancel_Click() override;

protected:
    void Initialize() override;
    void organisationChosen() override;

private:
    bool ValidateData();
    RunCascade* cascade_ = nullptr;
};

class frmRptTrainingTrans : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptTrainingTrans();

    ListPair* courses = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblFrom = nullptr;
    QLabel* lblTo = nullptr;
    DateBox* mskFrom = nullptr;
    DateBox* mskTo = nullptr;
    QLabel* lblBatch = nullptr;
    QLabel* lblBFrom = nullptr;
    QLabel* lblBTo = nullptr;
    QLineEdit* txtBFrom = nullptr;
    QLineEdit* txtBTo = nullptr;

    void cmdPrint_Click() override;
    void cmdCancel_Click() override;

protected:
    void Initialize() override;
    void organisationChosen() override;

private:
    bool ValidateData();
    void fillCourses();
};
