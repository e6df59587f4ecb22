/*
 * CourseScheduleScreen builds the course, period and batch combos and hands them to a RunCascade.
 * It prints one of two reports through PrintWithWorkRows without setting any codes. The withStatus
 * flag decides everything that differs between the two screens: the status combo, whether the
 * cascade preselects the first run and batch, the report file, and an extra Status formula and
 * parameter. The two subclasses only pass their names, titles and that flag.
 */
#include "reports/frmRptPlanConfirm.h"

#include "core/helpers.h"
#include "reports/itemname.h"
#include "reports/runcascade.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

CourseScheduleScreen::CourseScheduleScreen(const QString& screenName, const QString& title, bool withStatus)
    : CriteriaScreen({.screenName = screenName, .title = title, .databaseLabels = true, .clearHintOnExit = true})
{
    cboCourse = addCombo("cboCourse", "lblCourse", "Course", &lblCourse);
    cboPeriod = addCombo("cboPeriod", "lblPeriod", "Period", &lblPeriod);
    cboBatch = addCombo("cboBatch", "lblBatch", "Batch", &lblBatch);
    if (withStatus) {
        cboStatus = addCombo("cboStatus", "SSPanel2", "Status", &SSPanel2);
        // Fixed status texts. The chosen text goes to the report as both a formula and a
        // parameter.
        cboStatus->addItems({QStringLiteral("Plan"), QStringLiteral("Confirmed"), QStringLiteral("Reject")});
    }
    cascade_ = new RunCascade(this,
                              {.courseMode = QStringLiteral("IDDESC3"), .runs = RunCascade::Runs::Period,
                               .batches = RunCascade::Batches::Combo, .selectFirstRun = withStatus,
                               .selectFirstBatch = withStatus},
                              cboOrgan, cboCourse, cboPeriod, cboBatch);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblPeriod)
        .caption(5, lblBatch).tooltip(6, cmdPrint).tooltip(7, cmdExit);
    finishSetup();
    // The status screen opens with the first status, Plan, chosen, once finishSetup has run.
    if (cboStatus)
        cboStatus->setCurrentIndex(0);
}

frmRptPlanConfirm::frmRptPlanConfirm()
    : CourseScheduleScreen(QStringLiteral("frmRptPlanConfirm"), QStringLiteral("Plan & Confirm Report"), true)
{
}

frmRptCourseScheduleDetail::frmRptCourseScheduleDetail()
    : CourseScheduleScreen(QStringLiteral("frmRptCourseScheduleDetail"), QStringLiteral("Course Schedule Report"), false)
{
}

void CourseScheduleScreen::organisationChosen() { cascade_->organisationChosen(); }

bool CourseScheduleScreen::ValidateData()
{
    // All three combos must be chosen, because the batch code is one of the report's parameters.
    return RequireChosen({{cboCourse, lblCourse}, {cboPeriod, lblPeriod}, {cboBatch, lblBatch}});
}

// The report reads the batch through its parameters; no work rows are written, and any that
// an earlier print left under the process number are deleted before and after.
void CourseScheduleScreen::cmdPrint_Click()
{
    if (!ValidateData())
        return;
    WorkRowPrint print;
    // The file depends only on whether the status combo was created.
    print.reportFile = cboStatus ? QStringLiteral("kv_coursedetail2.rpt") : QStringLiteral("kv_coursedetail.rpt");
    print.title = windowTitle();
    print.settings = [this](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("Course"), ItemName(cboCourse->currentText())},
                      {QStringLiteral("Period"), cboPeriod->currentText()},
                      {QStringLiteral("OrganName"), OrganisationName()}};
        // Parameter order: organisation, course ID, run start date, batch code, the status when
        // present, and spid last. Without a status, spid is the fifth parameter; with a status, it
        // is the sixth.
        s.parameters = {OrganisationCode(), cascade_->CourseId(), cascade_->RunStartDMY(),
                        CodeRight(cboBatch->currentText(), 10)};
        if (cboStatus) {
            s.formulas.append({QStringLiteral("Status"), cboStatus->currentText()});
            s.parameters << cboStatus->currentText();
        }
        s.parameters << spid;
        return s;
    };
    PrintWithWorkRows(print);
}
