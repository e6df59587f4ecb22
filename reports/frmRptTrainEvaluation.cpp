/*
 * frmRptTrainEvaluation chains the organisation, course, run and batch choices through a
 * RunCascade. Its callbacks tie the employee list to the batch: choosing a course or run empties
 * the list, and choosing a batch reloads it from the batch's participants. A new organisation also
 * refills the question group list. Print needs a question group and at least one chosen employee.
 * It writes the chosen codes as work rows and passes the group, run and batch to
 * kv_trainevaluation.rpt.
 */
#include "reports/frmRptTrainEvaluation.h"

#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "reports/itemname.h"
#include "reports/runcascade.h"
#include "reports/workrowprint.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

frmRptTrainEvaluation::frmRptTrainEvaluation()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptTrainEvaluation"),
                      .title = QStringLiteral("Training Evaluation Form"), .cancelButton = true,
                      .databaseLabels = true, .clearHintOnExit = true})
{
    cboCourse = addCombo("cboCourse", "lblCourse", "course", &lblCourse);
    cboPeriod = addCombo("cboPeriod", "lblPeriod", "period", &lblPeriod);
    cboBatch = addCombo("cboBatch", "lblBatch", "batch", &lblBatch);
    cboQuestionGroup = addCombo("cboQuestionGroup", "lblQuestionGroup", "question group", &lblQuestionGroup);
    employees = addPair({.kind = QStringLiteral("Emp"), .availableCaption = QStringLiteral("Available employee"),
                         .selectedCaption = QStringLiteral("Selected employee"), .kindOnMovers = false});
    // The course and run callbacks empty the employees, so a list loaded for an earlier batch
    // cannot be printed under a new choice.
    cascade_ = new RunCascade(this,
                              {.courseMode = QStringLiteral("IDDESC3"), .runs = RunCascade::Runs::CoursePeriod,
                               .batches = RunCascade::Batches::Combo, .selectFirstBatch = false,
                               .deselectCourseWithoutRuns = true,
                               .courseChosen = [this] { employees->clear(); },
                               .runChosen = [this] { employees->clear(); },
                               .batchChosen = [this] { batchChosen(); }},
                              cboOrgan, cboCourse, cboPeriod, cboBatch);
    // The question group takes number 6, which moves the employee captions to 7 and 8 and the
    // tooltips to 9 through 15.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblPeriod)
        .caption(5, lblBatch).caption(6, lblQuestionGroup).caption(7, employees->lblA).caption(8, employees->lblS)
        .tooltip(9, employees->cmdAddAll).tooltip(10, employees->cmdAdd1).tooltip(11, employees->cmdRemove1)
        .tooltip(12, employees->cmdRemoveAll).tooltip(13, cmdPrint).tooltip(14, cmdCancel).tooltip(15, cmdExit);
    finishSetup();
}

void frmRptTrainEvaluation::organisationChosen()
{
    // Emptied before the cascade reloads the courses, because the batch that filled the list
    // belongs to the previous organisation.
    employees->clear();
    cascade_->organisationChosen();
    // Arguments: organisation, 0, empty, mode GRPDESC.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selQuestionType"),
                     {OrganisationCode(), QStringLiteral("0"), QString(), QStringLiteral("GRPDESC")})))
        FillCombo(cboQuestionGroup, true);
}

// The batch's participants, once course, run and batch are all chosen.
void frmRptTrainEvaluation::batchChosen()
{
    // If any of the three combos is blank, the method returns and leaves the list unchanged.
    if (IsBlank(cboCourse->currentText()) || IsBlank(cboPeriod->currentText()) || IsBlank(cboBatch->currentText()))
        return;
    employees->clear();
    // Arguments: organisation, empty, course ID, run start date, trimmed batch text, mode A, 0.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_RptTrainEvaluation"),
                     {OrganisationCode(), QString(), cascade_->CourseId(), cascade_->RunStartDMY(),
                      cboBatch->currentText().trimmed(), QStringLiteral("A"), QStringLiteral("0")})))
        FillList(employees->lstA);
}

void frmRptTrainEvaluation::cmdPrint_Click()
{
    // Checked before the employees. The message gets the label text after a space, and focus moves
    // to the combo.
    if (IsBlank(cboQuestionGroup->currentText())) {
        ShowMessage(MsgRequiredField, u' ' + lblQuestionGroup->text());
        cboQuestionGroup->setFocus();
        return;
    }
    if (!employees->requireChosen())
        return;
    WorkRowPrint print;
    print.reportFile = QStringLiteral("kv_trainevaluation.rpt");
    print.title = windowTitle();
    print.codes = employees->selectedCodes(10, QStringLiteral("L"));
    print.settings = [this](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("OrganName"), OrganisationName()},
                      {QStringLiteral("Course"), ItemName(cboCourse->currentText())},
                      {QStringLiteral("Period"), cboPeriod->currentText()},
                      {QStringLiteral("Batch"), cboBatch->currentText()}};
        // The trimmed question group is the second parameter, and RPT then spid end the list.
        s.parameters = {OrganisationCode(), cboQuestionGroup->currentText().trimmed(), cascade_->CourseId(),
                        cascade_->RunStartDMY(), cboBatch->currentText().trimmed(), QStringLiteral("RPT"), spid};
        return s;
    };
    PrintWithWorkRows(print);
}

void frmRptTrainEvaluation::cmdCancel_Click()
{
    // Cancel returns to the course choice: the cascade clears the course, the employees are
    // emptied, and focus goes to the course combo.
    cascade_->clearCourse();
    employees->clear();
    cboCourse->setFocus();
    ShowStatusLabel(QString());
}
