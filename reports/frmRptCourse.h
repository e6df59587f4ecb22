#pragma once
// The course report of a month (or every month) of a year, and the overall training plan of a
// year: criteria handed to the report's data function as parameters, no work rows.
#include "reports/criteriascreen.h"

class frmRptCourse : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptCourse();

    QLabel* lblMonth = nullptr;
    QComboBox* cboMonth = nullptr;
    QLabel* lblYear = nullptr;
    QComboBox* cboYear = nullptr;

    void cmdPrint_Click() override;
};

class frmRptTrainingPlan : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptTrainingPlan();

    QLabel* lblYear = nullptr;
    QComboBox* cboYear = nullptr;

    void cmdPrint_Click() override;
};
