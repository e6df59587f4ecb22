#pragma once
// One course run chosen through the organisation, course and run lists (runs in the order of
// their text): the trainer evaluation results of the run, and the pages of the fund's
// application form, which the course's category chooses.
#include "reports/criteriascreen.h"

class RunCascade;

class RunRangeScreen : public CriteriaScreen {
    Q_OBJECT
public:
    QLabel* lblCourse = nullptr;
    QComboBox* cboCourse = nullptr;
    QLabel* lblDateRange = nullptr;
    QComboBox* cboDateRange = nullptr;

protected:
    RunRangeScreen(const QString& screenName, const QString& title);
    void organisationChosen() override;
    // The run is required; false after its message.
    bool ValidateData();

    RunCascade* cascade = nullptr;
};

class frmRptTrainerEvaluate : public RunRangeScreen {
    Q_OBJECT
public:
    frmRptTrainerEvaluate();
    void cmdPrint_Click() override;
};

class frmRptHrdfApp : public RunRangeScreen {
    Q_OBJECT
public:
    frmRptHrdfApp();
    void cmdPrint_Click() override;
};
