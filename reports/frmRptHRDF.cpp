/*
 * frmRptHRDF prints prolus1.rpt directly, without work rows. The report is filtered by a selection
 * built from the organisation, the course ID and the run's start date. A RunCascade loads the
 * course, period and batch combos. The screen only forwards organisation changes to it and asks it
 * for the course ID and start date at print time.
 */
#include "reports/frmRptHRDF.h"

#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "report/report.h"
#include "reports/runcascade.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Joins three equality tests on kv_courseSchedule with AND. The start text is read day first; text
// not in dd/MM/yyyy form gives an invalid QDate.
QString FundRunSelection(const QString& org, const QString& course, const QString& startDMY)
{
    return SelectionAnd({SelectionEquals(QStringLiteral("kv_courseSchedule.regisno"), org),
                         SelectionEquals(QStringLiteral("kv_courseSchedule.courseid"), course),
                         SelectionEqualsDate(QStringLiteral("kv_courseSchedule.datestart"),
                                             QDate::fromString(startDMY, QStringLiteral("dd/MM/yyyy")))});
}

frmRptHRDF::frmRptHRDF()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptHRDF"), .title = QStringLiteral("HRDF"),
                      .databaseLabels = true, .clearHintOnExit = true})
{
    cboCourse = addCombo("cboCourse", "lblCourse", "course", &lblCourse);
    cboPeriod = addCombo("cboPeriod", "lblPeriod", "period", &lblPeriod);
    cboBatch = addCombo("cboBatch", "lblBatch", "batch", &lblBatch);
    // Neither the first run nor the first batch is chosen automatically, so the user must pick a
    // period before printing.
    cascade_ = new RunCascade(this,
                              {.courseMode = QStringLiteral("IDDESC"), .runs = RunCascade::Runs::Period,
                               .batches = RunCascade::Batches::Combo, .selectFirstRun = false,
                               .selectFirstBatch = false},
                              cboOrgan, cboCourse, cboPeriod, cboBatch);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblPeriod)
        .caption(5, lblBatch).tooltip(6, cmdPrint).tooltip(7, cmdExit);
    finishSetup();
}

void frmRptHRDF::organisationChosen()
{
    cascade_->organisationChosen();
}

// Only course and period are required; the batch takes no part in the selection.
bool frmRptHRDF::ValidateData() { return RequireChosen({{cboCourse, lblCourse}, {cboPeriod, lblPeriod}}); }

void frmRptHRDF::cmdPrint_Click()
{
    if (!ValidateData())
        return;
    BusyScope busy;
    // Set before PrintReport, so the report's first procedure parameter carries the current
    // language.
    rpt.ReportProcParam(0) = gLanguage;   // the run's coded values as texts
    PrintReport(QStringLiteral("prolus1.rpt"),
                FundRunSelection(OrganisationCode(), cascade_->CourseId(), cascade_->RunStartDMY()), windowTitle());
}
