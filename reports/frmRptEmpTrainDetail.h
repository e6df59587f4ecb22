#pragma once
// Reports of employees chosen from one organisation, printed through work rows: the training
// hours of each (with a Cancel that empties the lists) and the gap analysis of each against
// the current position.
#include "reports/criteriascreen.h"

class EmployeeReportScreen : public CriteriaScreen {
    Q_OBJECT
public:
    ListPair* employees = nullptr;

    void cmdPrint_Click() override;

protected:
    struct Report {
        QString screenName;
        QString title;
        bool cancelButton = false;
        QString listProc;            // the available employees: (organisation[, process number], 'A')
        bool listTakesSpid = false;
        QString reportFile;
        QString kind;                // the data function's third parameter
        bool reportId = false;       // the ReportID formula
    };
    explicit EmployeeReportScreen(const Report& report);
    void organisationChosen() override;

private:
    const Report report_;
};

class frmRptEmpTrainDetail : public EmployeeReportScreen {
    Q_OBJECT
public:
    frmRptEmpTrainDetail();
    void cmdCancel_Click() override;
};

class frmRptGapAnalysisD : public EmployeeReportScreen {
    Q_OBJECT
public:
    frmRptGapAnalysisD();
};
