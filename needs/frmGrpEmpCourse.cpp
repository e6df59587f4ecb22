/*
 * Assigns employees to one batch of a course run by moving them between an available list and a
 * selected list. Choosing organisation, course, period and batch in turn narrows the key, and each
 * choice clears what was loaded below it through ClearLoaded or ResetSelection. A complete key
 * loads both lists and picture_. Update replaces the stored participants of loadedBatch_ from
 * lstSEmp, then runs a conflict check keyed by this connection's process id, which opens
 * frmGrpEmpCourseMsg when it finds rows. Cancel, and a successful save, return the form to its
 * empty starting state.
 */
#include "needs/frmGrpEmpCourse.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"
#include "needs/frmGrpEmpCourseMsg.h"
#include "needs/participants.h"
#include "scheduling/runkeys.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One procedure gives both the period list and the batch list; the last argument picks which.
const QString kDetail = QStringLiteral("sp_kv_selDetailSchedule");

// Matches on the employee id taken from each item's text, ignoring case, so two items with
// different display text but the same id count as one employee. An empty list gives false.
bool HoldsEmployee(const QListWidget* lst, const QString& empId)
{
    for (int i = 0; i < lst->count(); ++i)
        if (EmployeeIdOf(lst->item(i)->text()).compare(empId, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Moves the items (in list order) to `to` unless `test` holds their employee; all leave `from`.
void MoveEmployees(QListWidget* from, QListWidget* to, const QListWidget* test, bool selectedOnly)
{
    BusyScope busy;
    // The items are collected first because takeItem shifts the rows of the items after it while
    // the loop runs.
    QList<QListWidgetItem*> moving;
    for (int i = 0; i < from->count(); ++i)
        if (!selectedOnly || from->item(i)->isSelected())
            moving << from->item(i);
    for (QListWidgetItem* item : moving) {
        // Only the text is copied into a new item in the target list. An employee already held
        // there simply leaves `from`, so the target never lists them twice.
        if (!HoldsEmployee(test, EmployeeIdOf(item->text())))
            to->addItem(item->text());
        // takeItem passes ownership of the item to the caller, so it is deleted here.
        delete from->takeItem(from->row(item));
    }
}

} // namespace

// RetrieveLabel and ResetSelection run before FillOrganisation, so captions are applied and the
// job-level box starts unchecked and disabled.
frmGrpEmpCourse::frmGrpEmpCourse(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGrpEmpCourse"));
    setWindowTitle(QStringLiteral("Assign Employee to Course Schedule"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblCourse = NamedLabel(this, "lblCourse", "Course");
    cboCourse = NamedCombo(this, "cboCourse");
    lblPeriod = NamedLabel(this, "lblPeriod", "Period");
    cboPeriod = NamedCombo(this, "cboPeriod");
    lblBatch = NamedLabel(this, "lblBatch", "Batch");
    cboBatch = NamedCombo(this, "cboBatch");
    chkJobLevel = NamedControl<QCheckBox>(this, "chkJobLevel");
    chkJobLevel->setText(QStringLiteral("Select available employee by job level"));
    lblAEmp = NamedLabel(this, "lblAEmp", "Available employee");
    lblSEmp = NamedLabel(this, "lblSEmp", "Selected employee");
    lstAEmp = EmployeeList(this, "lstAEmp");
    lstSEmp = EmployeeList(this, "lstSEmp");
    cmdAdd1 = MoverButton(this, "cmdAdd1", ">");
    cmdAddAll = MoverButton(this, "cmdAddAll", ">>");
    cmdRemove1 = MoverButton(this, "cmdRemove1", "<");
    cmdRemoveAll = MoverButton(this, "cmdRemoveAll", "<<");
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdPrint = CaptionedButton(this, "cmdPrint", ButtonPicture::Print);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RunKeyRows(lblOrgan, cboOrgan, lblCourse, cboCourse, lblPeriod, cboPeriod, lblBatch, cboBatch));
    layout->addWidget(chkJobLevel);
    layout->addLayout(MoverLists(lblAEmp, lstAEmp, lblSEmp, lstSEmp, {cmdAdd1, cmdAddAll, cmdRemove1, cmdRemoveAll}), 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdPrint, cmdCancel, cmdExit}));

    OnChoose(cboOrgan, this, &frmGrpEmpCourse::cboOrgan_Click);
    OnChoose(cboCourse, this, &frmGrpEmpCourse::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmGrpEmpCourse::cboPeriod_Click);
    OnChoose(cboBatch, this, &frmGrpEmpCourse::cboBatch_Click);
    OnChoose(chkJobLevel, this, &frmGrpEmpCourse::chkJobLevel_Click);
    connect(cmdAdd1, &QPushButton::clicked, this, [this] { ListAddOneEmp(lstAEmp, lstSEmp); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { ListAddAllEmp(lstAEmp, lstSEmp); });
    connect(cmdRemove1, &QPushButton::clicked, this, [this] { ListDelOneEmp(lstAEmp, lstSEmp); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { ListDelAllEmp(lstAEmp, lstSEmp); });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmGrpEmpCourse::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGrpEmpCourse::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        ShowStatusLabel(QString());
        // The status bar is emptied before the form closes.
        close();
    });

    resize(700, 520);
    CenterForm(this);
    RetrieveLabel();
    ResetSelection();
    FillOrganisation(cboOrgan);
}

// Entry 1 is the window caption, 2 to 8 are control captions and 9 to 16 are button tooltips; they
// are applied under the form's object name.
void frmGrpEmpCourse::RetrieveLabel()
{
    LabelTable labels;
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblCourse).caption(4, lblPeriod)
        .caption(5, lblBatch).caption(6, chkJobLevel).caption(7, lblAEmp).caption(8, lblSEmp)
        .tooltip(9, cmdUpdate).tooltip(10, cmdPrint).tooltip(11, cmdCancel).tooltip(12, cmdExit)
        .tooltip(13, cmdAddAll).tooltip(14, cmdAdd1).tooltip(15, cmdRemove1).tooltip(16, cmdRemoveAll);
    labels.apply(objectName());
}

void frmGrpEmpCourse::ListAddAllEmp(QListWidget* from, QListWidget* to) { MoveEmployees(from, to, lstSEmp, false); }
void frmGrpEmpCourse::ListAddOneEmp(QListWidget* from, QListWidget* to) { MoveEmployees(from, to, lstSEmp, true); }
// The removers take the lists as (available, selected) and move from selected to available,
// testing against lstAEmp. The adders test against lstSEmp.
void frmGrpEmpCourse::ListDelAllEmp(QListWidget* available, QListWidget* selected)
{
    MoveEmployees(selected, available, lstAEmp, false);
}
void frmGrpEmpCourse::ListDelOneEmp(QListWidget* available, QListWidget* selected)
{
    MoveEmployees(selected, available, lstAEmp, true);
}

QString frmGrpEmpCourse::org() const { return OrganisationCode(cboOrgan); }
QString frmGrpEmpCourse::course() const { return CodeRight(cboCourse->currentText(), 10); }
QString frmGrpEmpCourse::start() const
{
    const QString shown = PeriodStart(cboPeriod->currentText());
    return ConvertToDMY(shown).value_or(shown);
}
// Only course, period and batch are checked; the organisation is not.
bool frmGrpEmpCourse::keyComplete() const
{
    return !IsBlank(cboCourse->currentText()) && !IsBlank(cboPeriod->currentText()) && !IsBlank(cboBatch->currentText());
}

void frmGrpEmpCourse::ClearLoaded()
{
    lstAEmp->clear();
    lstSEmp->clear();
    picture_.clear();
    loadedBatch_.clear();
    cmdUpdate->setEnabled(false);
}

void frmGrpEmpCourse::ResetSelection()
{
    // The course is deselected but its list is kept, while periods and batches are emptied. Job
    // level stays off until a period brings batches.
    cboCourse->setCurrentIndex(-1);
    cboPeriod->clear();
    cboBatch->clear();
    chkJobLevel->setChecked(false);
    chkJobLevel->setEnabled(false);
    ClearLoaded();
}

void frmGrpEmpCourse::cboOrgan_Click()
{
    ResetSelection();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {org(), QString(), QStringLiteral("IDDESC")})))
        FillCombo(cboCourse, true);
}

void frmGrpEmpCourse::cboCourse_Click()
{
    ClearLoaded();
    cboPeriod->clear();
    cboBatch->clear();
    if (ExecSQL(Proc(kDetail, {org(), course(), NoRunDate, QStringLiteral("0"), QStringLiteral("PERIOD")})))
        FillCombo(cboPeriod, false);
    // A course without periods resets the whole selection, which drops the course choice as well.
    if (cboPeriod->count() == 0)
        ResetSelection();
}

void frmGrpEmpCourse::cboPeriod_Click()
{
    ClearLoaded();
    if (!IsBlank(cboPeriod->currentText())
        && ExecSQL(Proc(kDetail, {org(), course(), start(), QStringLiteral("0"), QStringLiteral("BATCH")})))
        FillCombo(cboBatch, false);
    // Job level can be used only while the batch list holds at least one batch.
    chkJobLevel->setEnabled(cboBatch->count() > 0);
}

void frmGrpEmpCourse::cboBatch_Click()
{
    // With an incomplete key nothing happens, and whatever is already loaded stays.
    if (!keyComplete())
        return;
    ClearLoaded();
    LoadEmployeeLists(true);
}

void frmGrpEmpCourse::chkJobLevel_Click()
{
    // Only the available list is read again. The selected list, its unsaved moves and picture_ are
    // kept.
    lstAEmp->clear();
    if (keyComplete())
        LoadEmployeeLists(false);
}

// withSelected begins picture_ and reads both lists ("A" and then "S"); without it only "A" is
// read. The flag is "1" when job level is checked and "0" otherwise. A failure during a full load
// clears everything, while a failed "A" read alone leaves the selected list and picture_ as they
// were.
void frmGrpEmpCourse::LoadEmployeeLists(bool withSelected)
{
    const RunKey run{org(), course(), start()};
    const QString batch = cboBatch->currentText().trimmed();
    const QStringList key{run.org, run.course, run.start, batch};
    const QString flag = chkJobLevel->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    const QString proc = QStringLiteral("sp_kv_SelGrpEmpCourse");
    // The batch's participants are what a save replaces: lists whose read failed are not saved.
    if (withSelected) {
        loadedBatch_ = batch;
        if (!BeginRunPicture(picture_, run, batch)) {
            ClearLoaded();
            return;
        }
    }
    if (!ExecSQL(Proc(proc, QStringList(key) << QStringLiteral("A") << flag))) {
        if (withSelected)
            ClearLoaded();
        return;
    }
    FillList(lstAEmp);
    if (withSelected) {
        if (!ExecSQL(Proc(proc, QStringList(key) << QStringLiteral("S") << flag))) {
            ClearLoaded();
            return;
        }
        FillList(lstSEmp);
    }
    // After an available-only reload, Update follows the earlier full load through picture_.
    cmdUpdate->setEnabled(picture_.loaded());
}

bool frmGrpEmpCourse::ValidateData()
{
    return ChoicesMade({{cboCourse, lblCourse}, {cboPeriod, lblPeriod}, {cboBatch, lblBatch}});
}

bool frmGrpEmpCourse::SaveData()
{
    // The batch that was loaded, whatever the boxes show by now.
    return ReplaceParticipants(PictureRun(picture_), loadedBatch_, QStringLiteral("DEL"),
                               BatchRows(loadedBatch_, lstSEmp), QStringLiteral("CHK"), &picture_);
}

void frmGrpEmpCourse::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    if (!ValidateData())
        return;
    // A refused save keeps the old set in the database and the lists on the screen, but for
    // one refused as changed on another workstation ("914"): the batch's lists are read again.
    const ChangedElsewhereWatch changed;
    if (!SaveData()) {
        ShowStatusLabel(QString());
        if (changed.met())
            cboBatch_Click();
        return;
    }
    // Runs only after a successful save, and before cmdCancel_Click resets the boxes it reads its
    // key from.
    CheckAssignmentConflicts();
    cmdCancel_Click();
    ShowStatusLabel(HintSaved);   // after the reset, which empties the status bar
}

// Temporary rows are keyed by the server process id. They are cleared, sp_kv_ChkGrpEmpCourse
// checks the batch under that id, and a returned row opens the conflict list modally; the rows are
// cleared again afterwards.
void frmGrpEmpCourse::CheckAssignmentConflicts()
{
    const QString spid = QString::number(GetSpid());
    // Taken before any call, so the end can tell whether the connection was replaced meanwhile.
    const int connection = ConnectionGeneration();
    const QString clear = QStringLiteral("sp_kv_InsDelRptTempID");
    ExecSQL(Proc(clear, {QStringLiteral("DEL"), QString(), spid}));
    if (ExecSQL(Proc(QStringLiteral("sp_kv_ChkGrpEmpCourse"),
                     {org(), course(), start(), cboBatch->currentText().trimmed(), spid}))) {
        FetchRow();
        if (gFound) {
            frmGrpEmpCourseMsg list(this);
            list.ProcessID = spid;
            list.Organ = org();
            list.CourseID = course();
            // The dialog gets the start as shown in the period text, not converted the way start()
            // converts it.
            list.DateStart = PeriodStart(cboPeriod->currentText());
            list.Batch = cboBatch->currentText().trimmed();
            // The fields are set first and txtProcessID_Click runs with them, all before the
            // dialog is shown.
            list.txtProcessID_Click();
            platform().execModal(&list);
        }
    }
    // The rows of a connection lost meanwhile went with it; the new one has another number.
    if (ConnectionGeneration() == connection)
        ExecSQL(Proc(clear, {QStringLiteral("DEL"), QString(), spid}));
}

void frmGrpEmpCourse::cmdCancel_Click()
{
    ResetSelection();
    cboCourse->setFocus();
    ShowStatusLabel(QString());
}
