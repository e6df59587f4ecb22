#pragma once
// The first page of the fund's application form for one course run, chosen through the
// organisation, course, run and batch lists; the page selects the run.
#include "reports/criteriascreen.h"

class RunCascade;

class frmRptHRDF : public CriteriaScreen {
    Q_OBJECT
public:
    frmRptHRDF();

    QLabel* lblCourse = nullptr;
    QComboBox* cboCourse = nullptr;
    QLabel* lblPeriod = nullptr;
    QComboBox* cboPeriod = nullptr;
    QLabel* lblBatch = nullptr;
    QComboBox* cboBatch = nullptr;

    void cmdPrint_Click() override;

protected:
    void organisationChosen() override;

private:
    bool ValidateData();
    RunCascade* cascade_ = nullptr;
};

// The selection of one run on a fund form page: organisation, course and start date (dd/mm/yyyy).
QString FundRunSelection(const QString& org, const QString& course, const QString& startDMY);
