/*
 * EmployeeReportScreen keeps one Report description and runs a whole report screen from it. A new
 * organisation fills the available employee list through the description's list procedure. Print
 * passes the selected codes and the report's settings to PrintWithWorkRows. frmRptEmpTrainDetail
 * and frmRptGapAnalysisD only fill in the description and their own numbered tooltips, then call
 * finishSetup. The first also clears the employee pair and the status label on Cancel.
 */
#include "reports/frmRptEmpTrainDetail.h"

#include "core/fillers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

EmployeeReportScreen::EmployeeReportScreen(const Report& report)
    : CriteriaScreen({.screenName = report.screenName, .title = report.title, .cancelButton = report.cancelButton,
                      .databaseLabels = true, .clearHintOnExit = true}),
      report_(report)
{
    employees = addPair({.kind = QStringLiteral("Emp"), .availableCaption = QStringLiteral("Available employee"),
                         .selectedCaption = QStringLiteral("Selected employee"), .kindOnMovers = false});
    // The numbers index the screen's label texts: 1 is the window caption, 2 the organisation
    // label, and 3 and 4 the two employee list captions. The tooltips from 5 on are set by each
    // subclass, because their button order differs.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, employees->lblA).caption(4, employees->lblS);
}

void EmployeeReportScreen::organisationChosen()
{
    // Clearing before the query means a failed query leaves no employees of the previous
    // organisation on show.
    employees->clear();
    // Argument order: the organisation code, then the process number only when listTakesSpid is
    // set, then mode A. For example, the training hours screen sends (org, spid, 'A') and the gap
    // analysis screen sends (org, 'A').
    QStringList args{OrganisationCode()};
    if (report_.listTakesSpid)
        args << QString::number(RetrieveSpid());
    args << QStringLiteral("A");
    if (ExecSQL(Proc(report_.listProc, args)))
        FillList(employees->lstA);
}

void EmployeeReportScreen::cmdPrint_Click()
{
    // With no employee selected, the print does nothing and no message is shown.
    if (employees->lstS->count() == 0)
        return;
    WorkRowPrint print;
    print.reportFile = report_.reportFile;
    print.title = windowTitle();
    print.codes = employees->selectedCodes(10, QStringLiteral("L"));
    // The settings are built once the process number is known, so it can appear in the parameters:
    // organisation, spid, then kind (RPT for training hours, CURRENT for gap analysis).
    print.settings = [this](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("OrganName"), OrganisationName()}};
        // Only the gap analysis description sets reportId, which names ReportID among the process
        // number formulas.
        if (report_.reportId)
            s.processIdFormulas = {QStringLiteral("ReportID")};
        s.parameters = {OrganisationCode(), spid, report_.kind};
        return s;
    };
    PrintWithWorkRows(print);
}

frmRptEmpTrainDetail::frmRptEmpTrainDetail()
    : EmployeeReportScreen({.screenName = QStringLiteral("frmRptEmpTrainDetail"),
                            .title = QStringLiteral("Training Hours By Employees"), .cancelButton = true,
                            .listProc = QStringLiteral("sp_kv_SelRptEmpTrainDetail"), .listTakesSpid = true,
                            .reportFile = QStringLiteral("kv_emptraindetail.rpt"), .kind = QStringLiteral("RPT")})
{
    // This screen has a Cancel button, so its tooltips run print, cancel, exit, then the four
    // movers.
    labels.tooltip(5, cmdPrint).tooltip(6, cmdCancel).tooltip(7, cmdExit).tooltip(8, employees->cmdAddAll)
        .tooltip(9, employees->cmdAdd1).tooltip(10, employees->cmdRemove1).tooltip(11, employees->cmdRemoveAll);
    finishSetup();
}

void frmRptEmpTrainDetail::cmdCancel_Click()
{
    employees->clear();
    ShowStatusLabel(QString());
}

frmRptGapAnalysisD::frmRptGapAnalysisD()
    : EmployeeReportScreen({.screenName = QStringLiteral("frmRptGapAnalysisD"),
                            .title = QStringLiteral("Gap Analysis Report"),
                            .listProc = QStringLiteral("sp_kv_selGapAnalysisD"),
                            .reportFile = QStringLiteral("kv_gapanalysis.rpt"), .kind = QStringLiteral("CURRENT"),
                            .reportId = true})
{
    // Without a Cancel button, the tooltip order is movers first, then print and exit.
    labels.tooltip(5, employees->cmdAddAll).tooltip(6, employees->cmdAdd1).tooltip(7, employees->cmdRemove1)
        .tooltip(8, employees->cmdRemoveAll).tooltip(9, cmdPrint).tooltip(10, cmdExit);
    finishSetup();
}
