/*
 * Prints training attendance for chosen participants of one batch of a course run. A RunCascade
 * links the organisation, course, period and batch combos. Its callbacks empty the employee lists
 * when a course or run is chosen, and reload the available list when a batch is chosen. Print
 * hands the selected employee ids to PrintWithWorkRows, together with heading formulas and the
 * run's parameters.
 */
#include "reports/frmRptEmpTrainAtt.h"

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

frmRptEmpTrainAtt::frmRptEmpTrainAtt()
    : CriteriaScreen({.screenName = QStringLiteral("frmRptEmpTrainAtt"),
                      .title = QStringLiteral("Employees Training Attendance"), .cancelButton = true,
                      .databaseLabels = true, .clearHintOnExit = true})
{
    cboCourse = addCombo("cboCourse", "lblCourse", "course", &lblCourse);
    cboPeriod = addCombo("cboPeriod", "lblPeriod", "period", &lblPeriod);
    cboBatch = addCombo("cboBatch", "lblBatch", "batch", &lblBatch);
    employees = addPair({.kind = QStringLiteral("Emp"), .availableCaption = QStringLiteral("Available employee"),
                         .selectedCaption = QStringLiteral("Selected employee"), .kindOnMovers = false});
    // Course and run choices empty both employee lists; the batch choice goes to batchChosen.
    cascade_ = new RunCascade(this,
                              {.courseMode = QStringLiteral("IDDESC3"), .runs = RunCascade::Runs::CoursePeriod,
                               .batches = RunCascade::Batches::Combo, .deselectCourseWithoutRuns = true,
                               .courseChosen = [this] { employees->clear(); },
                               .runChosen = [this] { employees->clear(); },
                               .batchChosen = [this] { batchChosen(); }},
                              cboOrgan, cboCourse, cboPeriod, cboBatch);
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblPeriod)
        .caption(5, lblBatch).caption(6, employees->lblA).caption(7, employees->lblS)
        .tooltip(8, cmdPrint).tooltip(9, cmdCancel).tooltip(10, cmdExit).tooltip(11, employees->cmdAddAll)
        .tooltip(12, employees->cmdAdd1).tooltip(13, employees->cmdRemove1).tooltip(14, employees->cmdRemoveAll);
    finishSetup();
}

void frmRptEmpTrainAtt::organisationChosen()
{
    // The lists are emptied before the cascade handles the new organisation.
    employees->clear();
    cascade_->organisationChosen();
}

// The batch's participants that were not rejected, once course, run and batch are all chosen;
// a batch that is not a whole number lists nobody.
void frmRptEmpTrainAtt::batchChosen()
{
    // If course, period or batch is blank, the method returns before clearing, so the lists stay
    // as they are.
    if (IsBlank(cboCourse->currentText()) || IsBlank(cboPeriod->currentText()) || IsBlank(cboBatch->currentText()))
        return;
    employees->clear();
    const std::optional<int> batch = cascade_->BatchNumber();
    if (!batch)
        return;
    // The lists were cleared above, so a failed query leaves the available list empty.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_SelRptEmpTrainAtt"),
                     {OrganisationCode(), cascade_->CourseId(), cascade_->RunStartDMY(), QString::number(*batch),
                      QStringLiteral("0"), QStringLiteral("A")})))
        FillList(employees->lstA);
}

void frmRptEmpTrainAtt::cmdPrint_Click()
{
    // With nobody selected the print just returns, without the message requireChosen would show.
    if (employees->lstS->count() == 0)
        return;
    WorkRowPrint print;
    print.reportFile = QStringLiteral("kv_trainingatt.rpt");
    print.title = windowTitle();
    // The employee ids are the first 10 characters of each selected item.
    print.codes = employees->selectedCodes(10, QStringLiteral("L"));
    // The combos are read when PrintWithWorkRows calls this. The batch parameter is the trimmed
    // text, while the Batch formula gets it as shown.
    print.settings = [this](const QString& spid) {
        ReportSettings s;
        s.formulas = {{QStringLiteral("Course"), ItemName(cboCourse->currentText())},
                      {QStringLiteral("Period"), cboPeriod->currentText()},
                      {QStringLiteral("Batch"), cboBatch->currentText()},
                      {QStringLiteral("OrganName"), OrganisationName()}};
        s.parameters = {OrganisationCode(), cascade_->CourseId(), cascade_->RunStartDMY(),
                        cboBatch->currentText().trimmed(), spid, QStringLiteral("RPT")};
        return s;
    };
    PrintWithWorkRows(print);
}

void frmRptEmpTrainAtt::cmdCancel_Click()
{
    // After the course choice and the lists are dropped, the focus returns to the course combo and
    // the status hint is emptied.
    cascade_->clearCourse();
    employees->clear();
    cboCourse->setFocus();
    ShowStatusLabel(QString());
}
