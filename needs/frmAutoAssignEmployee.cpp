/*
 * Drives the cascade from organisation to course, period and batch. Each step down first calls
 * letRunGo, so lists, the grid, both pictures and the proposal key loaded for an earlier choice
 * are gone before new rows arrive. Choosing a batch turns on the tabs and lists that batch's
 * candidates and participants. On the manual tab Update saves lstSEmp for loadedBatch_ against
 * batchPicture_. On the automatic tab it saves the grid against proposalPicture_, and only when
 * proposalRun_ names the run shown now; after a save the data is read again so the pictures match
 * what is stored.
 */
#include "needs/frmAutoAssignEmployee.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"
#include "needs/participants.h"
#include "scheduling/runkeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// One procedure serves both the period list and the batch list: the last argument, "PERIOD" or
// "BATCH", picks which rows come back.
const QString kDetail = QStringLiteral("sp_kv_selDetailSchedule");

} // namespace

// Builds both tabs and wires every control. The tabs and Update start disabled until a batch is
// chosen, and FillOrganisation runs only after every connection is made.
frmAutoAssignEmployee::frmAutoAssignEmployee(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAutoAssignEmployee"));
    setWindowTitle(QStringLiteral("Assign Employee to Course Schedule"));
    auto* lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblCourse = NamedLabel(this, "lblCourse", "Course");
    cboCourse = NamedCombo(this, "cboCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "Period");
    cboPeriod = NamedCombo(this, "cboPeriod");
    lblBatch = NamedLabel(this, "lblBatch", "Batch");
    cboBatch = NamedCombo(this, "cboBatch");

    SSTab1 = NamedControl<QTabWidget>(this, "SSTab1");
    auto* manual = new QWidget;
    optEligibility = NamedControl<QRadioButton>(manual, "optEligibility");
    optEligibility->setText(QStringLiteral("Base on Eligibility"));
    // Checked by default, so the first candidate read uses kind "E".
    optEligibility->setChecked(true);
    optJobLevel = NamedControl<QRadioButton>(manual, "optJobLevel");
    optJobLevel->setText(QStringLiteral("Base on TNA"));
    auto* lblAEmp = NamedLabel(manual, "lblAEmp", "Available employee");
    auto* lblSEmp = NamedLabel(manual, "lblSEmp", "Selected employee");
    lstAEmp = EmployeeList(manual, "lstAEmp");
    lstSEmp = EmployeeList(manual, "lstSEmp");
    cmdAdd1 = MoverButton(manual, "cmdAdd1", ">");
    cmdAddAll = MoverButton(manual, "cmdAddAll", ">>");
    cmdRemove1 = MoverButton(manual, "cmdRemove1", "<");
    cmdRemoveAll = MoverButton(manual, "cmdRemoveAll", "<<");
    auto* options = new QHBoxLayout;
    options->addWidget(optEligibility);
    options->addWidget(optJobLevel);
    options->addStretch();
    auto* lists = MoverLists(lblAEmp, lstAEmp, lblSEmp, lstSEmp, {cmdAdd1, cmdAddAll, cmdRemove1, cmdRemoveAll});
    auto* manualLayout = new QVBoxLayout(manual);
    manualLayout->addLayout(options);
    manualLayout->addLayout(lists, 1);
    SSTab1->addTab(manual, QStringLiteral("Manual Assign Employee(s)"));

    auto* automatic = new QWidget;
    cmdAutoAssign = NamedControl<QPushButton>(automatic, "cmdAutoAssign");
    cmdAutoAssign->setText(QStringLiteral("Assign for all batch now"));
    // SaveAutoAssignment reads Emp ID as column 1 and Batch as column 4 of each row, so these two
    // columns must keep their places.
    grdAutoEmp = NamedGrid(automatic, "grdAutoEmp", {"Emp ID", "Name", "Department", "Batch"}, {10, 28, 20, 6});
    grdAutoEmp->setLocked(true);
    auto* autoLayout = new QVBoxLayout(automatic);
    auto* autoTop = new QHBoxLayout;
    autoTop->addWidget(cmdAutoAssign);
    autoTop->addStretch();
    autoLayout->addLayout(autoTop);
    autoLayout->addWidget(grdAutoEmp, 1);
    SSTab1->addTab(automatic, QStringLiteral("Auto Assign Employee(s)"));

    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RunKeyRows(lblOrgan, cboOrgan, lblCourse, cboCourse, lblPeriod, cboPeriod, lblBatch, cboBatch));
    layout->addWidget(SSTab1, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdExit}));

    OnChoose(cboOrgan, this, &frmAutoAssignEmployee::cboOrgan_Click);
    OnChoose(cboCourse, this, &frmAutoAssignEmployee::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmAutoAssignEmployee::cboPeriod_Click);
    OnChoose(cboBatch, this, &frmAutoAssignEmployee::cboBatch_Click);
    // Both options reload the candidates; LoadCandidates returns at once while no batch is chosen.
    OnChoose(optEligibility, this, &frmAutoAssignEmployee::LoadCandidates);
    OnChoose(optJobLevel, this, &frmAutoAssignEmployee::LoadCandidates);
    connect(SSTab1, &QTabWidget::currentChanged, this, &frmAutoAssignEmployee::SSTab1_Click);
    // All four movers take the lists in the same order: available first, then selected.
    connect(cmdAdd1, &QPushButton::clicked, this, [this] { ListAddOne(lstAEmp, lstSEmp); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { ListAddAll(lstAEmp, lstSEmp); });
    connect(cmdRemove1, &QPushButton::clicked, this, [this] { ListDelOne(lstAEmp, lstSEmp); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { ListDelAll(lstAEmp, lstSEmp); });
    connect(cmdAutoAssign, &QPushButton::clicked, this, &frmAutoAssignEmployee::cmdAutoAssign_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmAutoAssignEmployee::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Nothing can be assigned before a batch is chosen; cboBatch_Click is what turns these on.
    SSTab1->setEnabled(false);
    cmdUpdate->setEnabled(false);
    resize(760, 520);
    CenterForm(this);
    FillOrganisation(cboOrgan);
}

QString frmAutoAssignEmployee::org() const { return OrganisationCode(cboOrgan); }
QString frmAutoAssignEmployee::course() const { return CodeRight(cboCourse->currentText(), 10); }
// If ConvertToDMY gives no value, the start keeps the text as shown, so the key is not left empty
// by a failed conversion.
QString frmAutoAssignEmployee::start() const
{
    const QString shown = PeriodStart(cboPeriod->currentText());
    return ConvertToDMY(shown).value_or(shown);
}

void frmAutoAssignEmployee::cboOrgan_Click()
{
    cboCourse->clear();
    // Clears everything down to the periods before the organisation's courses are asked for; a
    // failed query leaves the course list empty.
    letRunGo(true);
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {org(), QString(), QStringLiteral("IDDESC4")})))
        FillCombo(cboCourse, true);
}

// What was loaded for the run and batch chosen before goes: the tabs come on again with the
// next batch chosen, back on the manual tab with the batch list usable.
void frmAutoAssignEmployee::letRunGo(bool periods)
{
    if (periods)
        cboPeriod->clear();
    cboBatch->clear();
    lstSEmp->clear();
    lstAEmp->clear();
    grdAutoEmp->clearRows();
    batchPicture_.clear();
    proposalPicture_.clear();
    proposalRun_.clear();
    // currentChanged fires only when the tab really changes, so the batch box is also enabled
    // directly below rather than left to SSTab1_Click.
    SSTab1->setCurrentIndex(0);
    cboBatch->setEnabled(true);
    SSTab1->setEnabled(false);
    cmdUpdate->setEnabled(false);
}

void frmAutoAssignEmployee::cboCourse_Click()
{
    letRunGo(true);
    // A course or run found gone is "201", its list read again: nothing of it to save.
    if (ChoiceStillListed(cboCourse)
        && ExecSQL(Proc(kDetail, {org(), course(), NoRunDate, QStringLiteral("0"), QStringLiteral("PERIOD")})))
        FillCombo(cboPeriod, false);
}

void frmAutoAssignEmployee::cboPeriod_Click()
{
    // false keeps the period list the user is choosing from; only the batches and everything below
    // them are cleared.
    letRunGo(false);
    // A blank period, or one no longer listed, loads no batches.
    if (IsBlank(cboPeriod->currentText()) || !ChoiceStillListed(cboPeriod))
        return;
    if (ExecSQL(Proc(kDetail, {org(), course(), start(), QStringLiteral("0"), QStringLiteral("BATCH")})))
        FillCombo(cboBatch, false);
}

void frmAutoAssignEmployee::cboBatch_Click()
{
    // The first batch after a reset turns on the tabs and Update and shows the manual tab; a later
    // batch choice leaves the current tab as it is.
    if (!SSTab1->isEnabled()) {
        SSTab1->setEnabled(true);
        SSTab1->setCurrentIndex(0);
        cmdUpdate->setEnabled(true);
    }
    LoadCandidates();
}

// Reads two lists for one key: the candidates, by kind "E" (eligibility) or "J" (TNA), and then
// the batch's selected employees with "S". The key's fifth element stays empty and the kind is
// appended as the sixth. loadedBatch_ is set before the reads, so a later save targets this batch
// even if the box changes.
void frmAutoAssignEmployee::LoadCandidates()
{
    // Without a batch there is nothing to list.
    const QString batch = cboBatch->currentText().trimmed();
    if (batch.isEmpty() || IsBlank(cboPeriod->currentText()))
        return;
    const QString kind = optEligibility->isChecked() ? QStringLiteral("E") : QStringLiteral("J");
    const RunKey run{org(), course(), start()};
    const QStringList key{run.org, run.course, run.start, batch, QString()};
    // The batch's participants are what a save replaces: lists whose read failed are not saved.
    loadedBatch_ = batch;
    // The picture is begun before either list is read. If it fails, both reads are skipped.
    bool loaded = BeginRunPicture(batchPicture_, run, batch)
                  && ExecSQL(Proc(QStringLiteral("sp_kv_SelAutoEmpCourse"), QStringList(key) << kind));
    if (loaded) {
        FillList(lstAEmp);
        loaded = ExecSQL(Proc(QStringLiteral("sp_kv_SelAutoEmpCourse"), QStringList(key) << QStringLiteral("S")));
    }
    // If any step fails, both lists and the picture are emptied together, so a half-read batch
    // cannot be saved.
    if (!loaded) {
        lstAEmp->clear();
        lstSEmp->clear();
        batchPicture_.clear();
        return;
    }
    FillList(lstSEmp);
}

void frmAutoAssignEmployee::SSTab1_Click(int tab)
{
    // Tab 1 works over all batches of the run, so the batch box is disabled and shows no choice.
    if (tab == 1) {
        cboBatch->setEnabled(false);
        cboBatch->setCurrentIndex(-1);
        return;
    }
    // Back on tab 0 the first batch is chosen again and the proposal is dropped. Returning to tab
    // 1 then needs a new fetch before Update will save there.
    cboBatch->setEnabled(true);
    if (cboBatch->count() > 0)
        Choose(cboBatch, 0);
    grdAutoEmp->clearRows();
    proposalRun_.clear();
    proposalPicture_.clear();
}

void frmAutoAssignEmployee::cmdAutoAssign_Click()
{
    // The picture is begun with an empty batch, that is, for the whole run.
    if (IsBlank(cboPeriod->currentText()))
        return;
    // The proposal is what its save writes, over the run's participants as they were read
    // before it: one that could not be read is not saved.
    const RunKey run{org(), course(), start()};
    // On failure the grid, the picture and the proposal key are all emptied, so SaveAutoAssignment
    // refuses to save.
    if (!BeginRunPicture(proposalPicture_, run, QString())
        || !ExecSQL(Proc(QStringLiteral("sp_kv_selautoassignemployee"), {run.org, run.course, run.start}))) {
        proposalPicture_.clear();
        grdAutoEmp->clearRows();
        proposalRun_.clear();
        return;
    }
    FillGrid(grdAutoEmp);
    // The key joins the three parts with '|': org "A", course "B" and start "S" give "A|B|S".
    // SaveAutoAssignment compares the run shown with this key.
    proposalRun_ = run.org + '|' + run.course + '|' + run.start;
}

void frmAutoAssignEmployee::cmdUpdate_Click()
{
    // The tab shown decides which save runs.
    if (SSTab1->currentIndex() == 0)
        SaveManualAssignment();
    else
        SaveAutoAssignment();
}

bool frmAutoAssignEmployee::ValidateData()
{
    return ChoicesMade({{cboCourse, lblCourse}, {cboPeriod, lblPeriod}, {cboBatch, lblBatch}});
}

// Replaces the stored participants of loadedBatch_ with rows built from lstSEmp, using the codes
// "DEL" and "CHK", against batchPicture_.
void frmAutoAssignEmployee::SaveManualAssignment()
{
    if (!ValidateData())
        return;
    // The batch that was listed, whatever the boxes show by now.
    const ChangedElsewhereWatch changed;
    if (!ReplaceParticipants(PictureRun(batchPicture_), loadedBatch_, QStringLiteral("DEL"),
                             BatchRows(loadedBatch_, lstSEmp), QStringLiteral("CHK"), &batchPicture_)) {
        if (changed.met())
            LoadCandidates();   // "914": the batch's lists read again show what is stored
        return;
    }
    // What is stored now is what the next save compares with.
    LoadCandidates();
    ShowStatusLabel(HintSaved);
}

void frmAutoAssignEmployee::SaveAutoAssignment()
{
    // Only a proposal fetched for the run shown is saved: an empty grid before any proposal
    // must not empty the run.
    if (proposalRun_.isEmpty() || proposalRun_ != org() + '|' + course() + '|' + start()) {
        // The message names the auto-assign button's caption, with a space in front.
        ShowMessage(MsgRequiredField, ' ' + cmdAutoAssign->text(), QString(), MsgTypeExclamation);
        cmdAutoAssign->setFocus();
        return;
    }
    QList<QPair<QString, QString>> rows;
    // Grid rows count from 1. Each row gives a pair of batch (column 4) and employee id (column
    // 1), so Emp ID "E1" with Batch "2" becomes ("2", "E1").
    for (int r = 1; r <= grdAutoEmp->maxRows(); ++r)
        rows.append({grdAutoEmp->text(4, r).trimmed(), grdAutoEmp->text(1, r).trimmed()});
    const ChangedElsewhereWatch changed;
    // The batch argument is "0" because each row carries its own batch; "DEL1" and "CHK1" are the
    // codes for this run-wide save.
    if (!ReplaceParticipants(PictureRun(proposalPicture_), QStringLiteral("0"), QStringLiteral("DEL1"), rows,
                             QStringLiteral("CHK1"), &proposalPicture_)) {
        if (changed.met())
            cmdAutoAssign_Click();   // "914": the proposal read again for the run as it is stored
        return;
    }
    // The proposal for the run as it is stored now is what the next save compares with.
    cmdAutoAssign_Click();
    ShowStatusLabel(HintSaved);
}
