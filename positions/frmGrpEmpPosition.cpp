/*
 * Builds and runs the screen for one position record of one employee, on the current or the target
 * side, taking the side's screen name and procedure names from SideNames. Admitting an employee
 * runs ShowEmployee, which fills the details and the position list and shows the record
 * EMP_POSTN1, or else EMP_POSTN2, answers; choosing another position while in UPD reads that
 * position's record. Each read that shows a record is kept in picture_. Update and Delete each
 * open a Transaction and write only while picture_ finds the record stored as it was read. When
 * ChangedElsewhereWatch sees a failed save or delete meet a change made elsewhere, reloadStored
 * reads the employee again; a successful one resets the form through cmdCancel_Click.
 */
#include "positions/frmGrpEmpPosition.h"

#include "core/dates.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/datebox.h"
#include "core/ui/griddetail.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The message shown when the database's one-current-record key refuses a write; SaveData maps the
// constraint names of both sides to it.
const QString MsgOtherCurrentPosition = QStringLiteral("511");


// The loaded start date that an added record travels with, because it has none yet; ValidateData
// sets LoadedDate to it in ADD mode, so both the check and the write receive it.
const QString kNoDate = QStringLiteral("01/01/1900");

// The employee detail boxes only show what ShowEmployeeDetail reads, so they are read-only and
// never take focus.
QLineEdit* DetailBox(QWidget* parent, const char* name)
{
    auto* t = NamedTextBox(parent, name);
    t->setReadOnly(true);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

} // namespace

// names_ holds the side's screen name, title and procedure names, so one class serves both
// screens; side_ decides whether there is a current-position row and which history window opens.
frmGrpEmpPosition::frmGrpEmpPosition(PositionSide side, QWidget* parent)
    : QWidget(parent), side_(side), names_(SideNames(side))
{
    setObjectName(names_.screen);
    setWindowTitle(names_.title);
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    // The employee choice calls back into this screen: a reset clears the whole form, and an
    // employee admitted by the access check is shown by ShowEmployee.
    emp = new EmployeeChoice(this, cboOrgan, {.reset = [this] { ClearForm(); }, .admitted = [this] { ShowEmployee(); }});

    fraDetail = NamedControl<QGroupBox>(this, "fraDetail");
    fraDetail->setTitle(QStringLiteral("Emp Details"));
    auto* details = new QGridLayout(fraDetail);
    // Each label and box pair takes two grid columns, 2c and 2c+1 for pair column c, so detail(1,
    // 1, ...) puts the QelID label at row 1, column 2 and its box at column 3; stretching columns
    // 1 and 3 below widens only the boxes.
    const auto detail = [&](int row, int col, QLabel*& label, const char* labelName, const char* caption,
                            QLineEdit*& box, const char* boxName) {
        label = NamedLabel(fraDetail, labelName, caption);
        box = DetailBox(fraDetail, boxName);
        details->addWidget(label, row, col * 2);
        details->addWidget(box, row, col * 2 + 1);
    };
    detail(0, 0, lblDiv, "lblDiv", "Div", txtDiv, "txtDiv");
    detail(0, 1, lblDept, "lblDept", "Dept", txtDept, "txtDept");
    detail(1, 0, lblSec, "lblSec", "Sec", txtSec, "txtSec");
    detail(1, 1, lblQel, "lblQel", "QelID", txtQel, "txtQel");
    detail(2, 0, lblJobGrade, "lblJobGrade", "Job Grade", txtJobGrade, "txtJobGrade");
    detail(2, 1, lblJobTitle, "lblJobTitle", "Job Title", txtJobTitle, "txtJobTitle");
    detail(3, 0, lblDateJoin, "lblDateJoin", "Date Join", txtDateJoin, "txtDateJoin");
    detail(3, 1, lblCitizenship, "lblCitizenship", "Citizenship", txtCitizenship, "txtCitizenship");
    // Only the target side has the current position row, spanning the three columns right of its
    // label; on the other side the pointers stay null, which ClearForm and ShowEmployeeDetail
    // test.
    if (isTarget()) {
        lblCurrentPosition = NamedLabel(fraDetail, "lblCurrentPosition", "Current position");
        txtCurrentPosition = DetailBox(fraDetail, "txtCurrentPosition");
        details->addWidget(lblCurrentPosition, 4, 0);
        details->addWidget(txtCurrentPosition, 4, 1, 1, 3);
    }
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);

    panSetup = NamedControl<QWidget>(this, "panSetup");
    lblPosition = NamedLabel(panSetup, "lblPosition", "Position");
    cboPosition = NamedCombo(panSetup, "cboPosition");
    chkCurrent = NamedControl<QCheckBox>(panSetup, "chkCurrent");
    chkCurrent->setText(QStringLiteral("current"));
    lblStart = NamedLabel(panSetup, "lblStart", "Start Date");
    mskSDate = new DateBox(panSetup);
    mskSDate->setObjectName(QStringLiteral("mskSDate"));
    lblRemark = NamedLabel(panSetup, "lblRemark", "remark");
    txtRemark = NamedTextBox(panSetup, "txtRemark", 500);
    auto* entry = new QGridLayout(panSetup);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(lblPosition, 0, 0);
    entry->addWidget(cboPosition, 0, 1);
    entry->addWidget(chkCurrent, 0, 2);
    entry->addWidget(lblStart, 1, 0);
    entry->addWidget(mskSDate, 1, 1, Qt::AlignLeft);
    entry->addWidget(lblRemark, 2, 0);
    entry->addWidget(txtRemark, 2, 1, 1, 2);
    entry->setColumnStretch(1, 1);
    // The entry panel stays disabled until ShowEmployee finds a record or Add is clicked.
    panSetup->setEnabled(false);

    cmdAdd = CaptionedButton(this, "cmdAdd", ButtonPicture::Add);
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdDelete = CaptionedButton(this, "cmdDelete", ButtonPicture::Delete);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);
    cmdView = NamedControl<QPushButton>(this, "cmdView");
    cmdView->setText(QStringLiteral("View History"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdView);
    buttons->addLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdCancel, cmdExit}), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(EmployeeFields(lblOrgan, cboOrgan, emp));
    layout->addWidget(fraDetail);
    layout->addWidget(panSetup);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(620, 440);

    // Changing the organisation clears everything, because the employee and the position list
    // belong to one organisation.
    OnChooseCall(cboOrgan, this, [this] { ClearForm(); });
    OnChoose(cboPosition, this, &frmGrpEmpPosition::positionChosen);
    connect(cmdAdd, &QPushButton::clicked, this, &frmGrpEmpPosition::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmGrpEmpPosition::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmGrpEmpPosition::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGrpEmpPosition::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdView, &QPushButton::clicked, this, &frmGrpEmpPosition::cmdView_Click);

    // The numbers are the entries of the screen's label table; both search buttons share entry 22.
    labels_.screenCaption(1, this).caption(2, lblOrgan).caption(3, emp->lblEmpID).caption(4, emp->lblEmpName)
        .caption(5, fraDetail).caption(6, lblDiv).caption(7, lblDept).caption(8, lblSec).caption(9, lblQel)
        .caption(10, lblJobGrade).caption(11, lblJobTitle).caption(12, lblDateJoin).caption(13, lblCitizenship)
        .caption(14, lblPosition).caption(15, chkCurrent).caption(16, lblStart).tooltip(17, cmdAdd)
        .tooltip(18, cmdUpdate).tooltip(19, cmdDelete).tooltip(20, cmdCancel).tooltip(21, cmdExit)
        .custom(22, [this](const QString& t) {
            emp->cmdEmpIDSearch->setToolTip(t);
            emp->cmdEmpNameSearch->setToolTip(t);
        })
        .tooltip(23, cmdView);
    // The target side has one more caption, so the remark's entry moves from 24 to 25.
    if (isTarget())
        labels_.caption(24, lblCurrentPosition).caption(25, lblRemark);
    else
        labels_.caption(24, lblRemark);

    // ClearForm runs last, after the labels and organisations, so the form opens with no employee,
    // an empty position list and Add, Update and Delete disabled.
    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    ClearForm();
}

void frmGrpEmpPosition::RetrieveLabel()
{
    labels_.apply(objectName());
}

QString frmGrpEmpPosition::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

// Every read of this screen goes through the side's select procedure with the organisation and the
// admitted employee; kind chooses what is answered and position narrows it to one position, empty
// when not needed.
Statement frmGrpEmpPosition::select(const QString& position, const QString& kind) const
{
    return Proc(names_.select, {organisationCode(), emp->admittedId(), position, kind});
}

void frmGrpEmpPosition::setButtons(bool add, bool update, bool remove)
{
    cmdAdd->setEnabled(add);
    cmdUpdate->setEnabled(update);
    cmdDelete->setEnabled(remove);
}

void frmGrpEmpPosition::setEntryEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{chkCurrent, mskSDate, txtRemark})
        w->setEnabled(on);
}

// Clearing picture_ drops the kept read, so no update can be checked against an earlier employee's
// record.
void frmGrpEmpPosition::ClearForm()
{
    EditMode.clear();
    picture_.clear();
    emp->reset();
    for (QLineEdit* t : {txtDiv, txtDept, txtSec, txtQel, txtJobGrade, txtJobTitle, txtDateJoin, txtCitizenship})
        t->clear();
    if (txtCurrentPosition)
        txtCurrentPosition->clear();
    cboPosition->clear();
    chkCurrent->setChecked(false);
    LoadedDate.clear();
    mskSDate->clearDate();
    txtRemark->clear();
    setButtons(false, false, false);
    // Only the target side disables View History here; on the current side it keeps its state.
    if (isTarget())
        cmdView->setEnabled(false);
}

// The employee passed the access check: the details, the positions and the record shown first.
void frmGrpEmpPosition::ShowEmployee()
{
    // picture_ starts afresh for this employee, keyed by the side's write procedure, organisation
    // and employee, before any read is noted in it.
    EditMode.clear();
    picture_.begin(names_.write, {organisationCode(), emp->admittedId()});
    chkCurrent->setChecked(false);
    mskSDate->clearDate();
    txtRemark->clear();
    ShowEmployeeDetail();
    // A target needs a current position: without one the panel and buttons are disabled and the
    // method returns, but only after the position list is filled.
    const bool noCurrent = isTarget() && IsBlank(txtCurrentPosition->text());
    if (noCurrent) {
        ShowMessage(MsgNoCurrentPosition, QString(), QString(), MsgTypeExclamation);
        emp->cboEmpID->setFocus();
        panSetup->setEnabled(false);
        setButtons(false, false, false);
        cmdView->setEnabled(false);
    }
    FillPosition();
    if (noCurrent)
        return;

    RowData record;
    bool found = false;
    // EMP_POSTN1 is tried first and EMP_POSTN2 only when it finds no row; a failed read ends the
    // loop and leaves the employee with Add alone.
    for (const QString& kind : {QStringLiteral("EMP_POSTN1"), QStringLiteral("EMP_POSTN2")}) {
        const Statement read = select(QString(), kind);
        if (!ExecSQL(read))
            break;
        FetchRow();
        if ((found = gFound)) {
            record = gData;
            picture_.note(read, true);   // the current record, or every record when none is
            break;
        }
    }
    if (!found) {
        panSetup->setEnabled(false);
        setButtons(true, false, false);
        if (isTarget())
            cmdView->setEnabled(false);
        return;
    }
    LocateComboItem(cboPosition, record[1].trimmed(), 10, QStringLiteral("R"));   // EditMode is still empty
    // Columns 2 to 4 of this answer are the current flag, the start date and the remark; column 1
    // is the position code located above.
    showRecord(record[2], record[3], record[4]);
    setButtons(true, true, true);
    panSetup->setEnabled(true);
    setEntryEnabled(true);
    cmdView->setEnabled(true);
    // UPD is set only once the list points at the record's position; from here on choosing another
    // position reads that position's record.
    EditMode = QStringLiteral("UPD");
}

void frmGrpEmpPosition::ShowEmployeeDetail()
{
    if (txtCurrentPosition)
        txtCurrentPosition->clear();
    // When the read fails or finds nothing, the boxes keep what they had, apart from the current
    // position box cleared just above.
    if (!ExecSQL(select(QString(), QStringLiteral("EMPDETAIL"))))
        return;
    FetchRow();
    if (!gFound)
        return;
    const RowData row = gData;
    // Column 0 is not shown; columns 1 to 9 fill the boxes in order, the last only on the target
    // side.
    const auto col = [&row](int i) { return row[i].trimmed(); };
    txtDiv->setText(col(1));
    txtDept->setText(col(2));
    txtSec->setText(col(3));
    txtQel->setText(col(4));
    txtJobGrade->setText(col(5));
    txtJobTitle->setText(col(6));
    // An employee without a date joined shows none.
    txtDateJoin->setText(col(7).isEmpty() ? QString() : ConvertFromDMY(col(7)).value_or(col(7)));
    txtCitizenship->setText(col(8));
    if (txtCurrentPosition)
        txtCurrentPosition->setText(col(9));
}

void frmGrpEmpPosition::FillPosition()
{
    cboPosition->clear();
    // When the read fails the list stays empty, so ValidateData refuses any save for a blank
    // position.
    if (ExecSQL(select(QString(), QStringLiteral("POSITION"))))
        FillCombo(cboPosition, false);
}

void frmGrpEmpPosition::showRecord(const QString& flag, const QString& start, const QString& remark)
{
    // toInt gives 0 for text that is not a number, so " 1" checks the box while "0", "" or "Y"
    // leave it unchecked.
    chkCurrent->setChecked(flag.trimmed().toInt() != 0);
    // LoadedDate keeps the date day/month/year as the database gave it, because the check and the
    // write find the record by it; the box shows it converted, or as it came when conversion
    // fails.
    LoadedDate = start.trimmed();
    mskSDate->setText(ConvertFromDMY(LoadedDate).value_or(LoadedDate));
    txtRemark->setText(remark);
}

// Another position while a record is shown: that position's record, if the employee has one.
void frmGrpEmpPosition::positionChosen()
{
    // Returns at once outside UPD, which lets ShowEmployee and ClearPositionEntry move the list
    // without a look-up.
    if (EditMode != QLatin1String("UPD"))
        return;
    chkCurrent->setChecked(false);
    mskSDate->clearDate();
    txtRemark->clear();
    RowData record;
    bool found = false;
    // A new picture replaces the read of the record shown before, so an update is checked against
    // this position's record only.
    picture_.begin(names_.write, {organisationCode(), emp->admittedId()});
    // In the DATE answer, columns 1 to 3 are the flag, the start date and the remark, one column
    // left of the ShowEmployee answer.
    if (picture_.read(select(CodeRight(cboPosition->currentText(), 10), QStringLiteral("DATE")))) {
        FetchRow();
        if ((found = gFound))
            record = gData;
    }
    // With no record of that position only Add stays enabled and the entries are disabled, while
    // EditMode stays UPD, so choosing yet another position reads again.
    if (!found) {
        setButtons(true, false, false);
        setEntryEnabled(false);
        return;
    }
    setEntryEnabled(true);
    showRecord(record[1], record[2], record[3]);
    setButtons(true, true, true);
    panSetup->setEnabled(true);
}

void frmGrpEmpPosition::ClearPositionEntry()
{
    EditMode.clear();
    emp->EmpMode.clear();
    if (cboPosition->count() > 0)
        Choose(cboPosition, 0);   // no look-up: EditMode is empty
    chkCurrent->setChecked(false);
    mskSDate->clearDate();
    txtRemark->clear();
    cmdUpdate->setEnabled(false);
    cmdDelete->setEnabled(false);
}

void frmGrpEmpPosition::cmdAdd_Click()
{
    ShowStatusLabel(HintAdding);
    ClearPositionEntry();
    // ADD is set after the clearing, since ClearPositionEntry empties EditMode so it can move the
    // list silently.
    EditMode = QStringLiteral("ADD");
    panSetup->setEnabled(true);
    cboPosition->setFocus();
    setEntryEnabled(true);
    // During an add only Update, which saves, is enabled; Add and Delete come back through Cancel
    // or a new employee.
    setButtons(false, true, false);
}

bool frmGrpEmpPosition::ValidateData()
{
    // An added record has no loaded date; the placeholder lets the check and the write take the
    // same arguments in both modes.
    if (EditMode == QLatin1String("ADD"))
        LoadedDate = kNoDate;
    // Only the employee the access check admitted, whatever was typed after Add.
    if (!emp->requireAdmitted())
        return false;
    // The checks run in screen order and stop at the first failure, focusing the control
    // concerned.
    if (IsBlank(cboPosition->currentText()))
        return Refuse(cboPosition, MsgRequiredField, lblPosition->text());
    if (mskSDate->isBlank())
        return Refuse(mskSDate, MsgRequiredField, lblStart->text());
    if (!IsValidDate(mskSDate->text()))
        return Refuse(mskSDate, MsgInvalidDate, lblStart->text());
    if (!RefuseUnstorableText(this))
        return false;
    // The side's check procedure gets the loaded and the entered start date with the mode; a read
    // that fails refuses the save too.
    if (!ExecSQL(Proc(names_.check, {organisationCode(), emp->admittedId(), CodeRight(cboPosition->currentText(), 10),
                                     LoadedDate, ConvertToDMY(mskSDate->text()).value_or(QString()), EditMode})))
        return false;
    FetchRow();
    if (gFound)
        return Refuse(mskSDate, MsgRecordExists);   // the record of that position from that day
    return true;
}

bool frmGrpEmpPosition::SaveData()
{
    // Validation runs before the transaction opens, so its reads are not part of it.
    if (!ValidateData())
        return false;
    // An update writes over the record shown only while it is stored as it was read.
    Transaction tx;
    // Inside the transaction the kept read is made again and compared; an add has nothing loaded
    // to compare.
    if (EditMode == QLatin1String("UPD") && !picture_.stillStored())
        return false;   // shown; the entries stay
    // A write the database refuses shows why; the entries stay.  The one-current-record key
    // refuses a current record another workstation added meanwhile with a message of its own.
    if (ExecSQLQuiet(Proc(names_.write, {organisationCode(), emp->admittedId(), CodeRight(cboPosition->currentText(), 10),
                                         chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
                                         LoadedDate, ConvertToDMY(mskSDate->text()).value_or(QString()),
                                         txtRemark->text().trimmed(), EditMode})))
        return tx.commit();
    // Both sides' constraint names map to the one message; the method returns without committing.
    ShowFailure({{QStringLiteral("kv_empposition_current"), MsgOtherCurrentPosition},
                 {QStringLiteral("kv_targetposition_current"), MsgOtherCurrentPosition}});
    return false;
}

void frmGrpEmpPosition::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch records whether the save met a change made elsewhere; only then is the employee
    // read again, so a refusal by validation keeps the entries as typed.
    const ChangedElsewhereWatch changed;
    if (!SaveData()) {
        if (changed.met())
            reloadStored();
        return;
    }
    // A successful save resets the form and returns focus to the employee id, as Cancel does.
    cmdCancel_Click();
    ShowStatusLabel(HintSaved);   // after the reset, which empties the status bar
}

// After "914": the employee read again, as choosing the employee again reads it, then the
// position that was shown, where the employee still has a record of it.
void frmGrpEmpPosition::reloadStored()
{
    // The code is taken before ShowEmployee, which moves the list to the position of the record it
    // shows.
    const QString position = CodeRight(cboPosition->currentText(), 10);
    ShowEmployee();
    // Only when ShowEmployee found a record and it is of another position is the list moved back;
    // in UPD that choice runs positionChosen, which reads the earlier position's record.
    if (EditMode == QLatin1String("UPD") && CodeRight(cboPosition->currentText(), 10) != position)
        LocateComboItem(cboPosition, position, 10, QStringLiteral("R"));   // that position's record
}

// Deletes the record shown, found by its loaded start date, only while the employee's records
// are stored as they were read (in one transaction with the delete); else "914" and they are
// read again.
void frmGrpEmpPosition::cmdDelete_Click()
{
    // A delete needs the admitted employee and a confirmation before anything is read or written.
    if (!emp->requireAdmitted() || !ConfirmDelete())
        return;
    // The target side always sends an empty remark with a delete.
    const QString remark = isTarget() ? QString() : txtRemark->text().trimmed();
    const ChangedElsewhereWatch changed;
    // The steps short-circuit: a record changed elsewhere is not deleted, and a refused delete is
    // not committed; the record is found by LoadedDate, its start date as read.
    const auto remove = [&] {
        Transaction tx;
        return picture_.stillStored()
            && ExecSQL(Proc(names_.write, {organisationCode(), emp->admittedId(), CodeRight(cboPosition->currentText(), 10),
                                           chkCurrent->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), LoadedDate,
                                           ConvertToDMY(mskSDate->text()).value_or(QString()), remark,
                                           QStringLiteral("DEL")}))
            && tx.commit();
    };
    // As with an update, only a change met elsewhere reads the employee again; any other failure
    // leaves the screen as it is.
    if (!remove()) {
        if (changed.met())
            reloadStored();
        return;
    }
    cmdCancel_Click();
}

void frmGrpEmpPosition::cmdCancel_Click()
{
    ShowStatusLabel(QString());
    ClearForm();
    emp->cboEmpID->setFocus();
}

void frmGrpEmpPosition::cmdView_Click()
{
    // The history window is of the screen's own side; it is deleted once the modal run returns.
    auto* history = side_ == PositionSide::Target ? new frmViewEmpTargetPosition(this)
                                                  : new frmViewEmpPosition(side_, this);
    SelectOrganisation(history->cboOrgan, organisationCode());
    // Only an employee entered in the id list is passed on and searched in the history window;
    // otherwise it opens with the organisation alone.
    const bool withEmployee = emp->cboEmpID->count() > 0;
    if (withEmployee) {
        history->emp->cboEmpID->setEditText(emp->cboEmpID->currentText());
        history->cmdEmpIDSearch_Click();
    }
    platform().execModal(history);
    delete history;
    // Records deleted in the history leave this screen too.
    if (withEmployee && emp->cboEmpID->count() > 0)
        emp->searchById();
}
