/*
 * Lists the training records of one employee of the chosen organisation and adds, changes or
 * deletes one record through the entry fields below the grid. The Department variant first checks
 * the user's access to the chosen employee, never enables Update for a listed record, and disables
 * Delete for a course flagged in training needs. Choosing an employee reads the records through
 * records_, which keeps the organisation and employee they were read under. Saves of a change, and
 * deletes, write under that key inside a transaction that first checks records_.stillStored(). A
 * refusal flagged as made elsewhere rereads the list. EditMode ("ADD", "UPD" or empty) steers
 * validation and the write, and a non-empty EmployeeMode marks that an employee was chosen.
 */
#include "attendance/frmEmployeeTrainingData.h"

#include "attendance/recordkit.h"
#include "core/config.h"
#include "core/dates.h"
#include "core/employeesearch.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/datebox.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"
#include "report/report.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kRecordsReport = QStringLiteral("kv_trainingneeds2.rpt");
// One procedure adds, changes and deletes; its eighth parameter is the mode "ADD", "UPD" or "DEL".
const QString kWrite = QStringLiteral("sp_kv_insUpdDelTrainingTransaction");

} // namespace

frmEmployeeTrainingData::frmEmployeeTrainingData(QWidget* parent)
    : frmEmployeeTrainingData(Variant::Individual, parent)
{
}

frmEmployeeTrainingData::frmEmployeeTrainingData(Variant variant, QWidget* parent)
    : QWidget(parent), variant_(variant)
{
    // The object name and title tell the two variants apart.
    setObjectName(department() ? QStringLiteral("frmDeptTrainingData") : QStringLiteral("frmEmployeeTrainingData"));
    setWindowTitle(department() ? QStringLiteral("Department Training Data") : QStringLiteral("Employee Training Data"));
    // Exit closes the screen, and the screen is then deleted.
    setAttribute(Qt::WA_DeleteOnClose);

    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = YellowCombo(this, "cboOrgan");
    YellowEmployeeCombos(this, &cboEmpID, &cboEmpName);
    lblEmpID = NamedLabel(this, "lblEmpID", "Employee ID");
    lblEmpName = NamedLabel(this, "lblEmpName", "Employee Name");
    cmdEmpIDSearch = SearchButton(this, QStringLiteral("cmdEmpIDSearch"));
    cmdEmpNameSearch = SearchButton(this, QStringLiteral("cmdEmpNameSearch"));
    lblCourse = NamedLabel(this, "lblCourse", "Course");
    cboCourse = YellowCombo(this, "cboCourse");
    lblreferenceid = NamedLabel(this, "lblreferenceid", "Reference No");
    txtreferenceid = new QLineEdit(this);
    txtreferenceid->setObjectName(QStringLiteral("txtreferenceid"));
    LimitTyping(txtreferenceid, 50);
    lblDateStart = NamedLabel(this, "lblDateStart", "Date Start");
    mskDateStart = new DateBox(this);
    mskDateStart->setObjectName(QStringLiteral("mskDateStart"));
    lblDateEnd = NamedLabel(this, "lblDateEnd", "Date End");
    mskDateEnd = new DateBox(this);
    mskDateEnd->setObjectName(QStringLiteral("mskDateEnd"));
    lblTrainingProvider = NamedLabel(this, "lblTrainingProvider", "Training Provider");
    cboTrainingProvider = YellowCombo(this, "cboTrainingProvider");
    lblRemark = NamedLabel(this, "lblRemark", "Remark");
    txtRemark = new QPlainTextEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    txtRemark->setMaximumHeight(70);
    LimitTyping(txtRemark, 500);

    grdTraining = new Grid(this);
    grdTraining->setObjectName(QStringLiteral("grdTraining"));
    SetGridColumns(grdTraining,
                   {QStringLiteral("Employee Id"), QStringLiteral("Course"), QStringLiteral("Reference No"),
                    QStringLiteral("Date Start"), QStringLiteral("Date End"), QStringLiteral("Training Provider"),
                    QStringLiteral("Batch"), QStringLiteral("Remark")},
                   {12.25, 39.25, department() ? 13.12 : 14.12, 11, 10.25, 46.5, 5.25, 74});
    // The grid is a locked list: rows are picked, not edited. PickRow copies columns 2 to 6 and 8
    // (counted from 1) into the entry fields.
    grdTraining->setLocked(true);
    grdTraining->setList(true);
    SetDateColumn(grdTraining, 4);
    SetDateColumn(grdTraining, 5);

    cmdPrint = PictureButton(this, QStringLiteral("cmdPrint"), ButtonPicture::Print);
    cmdAdd = PictureButton(this, QStringLiteral("cmdAdd"), ButtonPicture::Add);
    cmdUpdate = PictureButton(this, QStringLiteral("cmdUpdate"), ButtonPicture::Save);
    cmdDelete = PictureButton(this, QStringLiteral("cmdDelete"), ButtonPicture::Delete);
    cmdCancel = PictureButton(this, QStringLiteral("cmdCancel"), ButtonPicture::Cancel);
    cmdExit = PictureButton(this, QStringLiteral("cmdExit"), ButtonPicture::Exit);
    // Add becomes usable only through ClearEntryFields, which first runs when an employee is
    // chosen.
    for (QPushButton* b : {cmdAdd, cmdUpdate, cmdDelete})
        b->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdPrint);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdAdd, cmdUpdate, cmdDelete, cmdCancel, cmdExit})
        buttons->addWidget(b);

    auto* top = new QGridLayout;
    top->addWidget(lblOrgan, 0, 0);
    top->addWidget(cboOrgan, 0, 1, 1, 4);
    top->addWidget(lblEmpID, 1, 0);
    top->addWidget(cboEmpID, 1, 1);
    top->addWidget(cmdEmpIDSearch, 1, 2);
    top->addWidget(lblEmpName, 1, 3);
    auto* name = new QHBoxLayout;
    name->addWidget(cboEmpName, 1);
    name->addWidget(cmdEmpNameSearch);
    top->addLayout(name, 1, 4);
    top->setColumnStretch(4, 1);

    auto* detail = new QGridLayout;
    detail->addWidget(lblCourse, 0, 0);
    detail->addWidget(cboCourse, 0, 1, 1, 3);
    detail->addWidget(lblreferenceid, 1, 0);
    detail->addWidget(txtreferenceid, 1, 1, 1, 3);
    detail->addWidget(lblDateStart, 2, 0);
    detail->addWidget(mskDateStart, 2, 1, Qt::AlignLeft);
    detail->addWidget(lblDateEnd, 2, 2);
    detail->addWidget(mskDateEnd, 2, 3, Qt::AlignLeft);
    detail->addWidget(lblTrainingProvider, 3, 0);
    detail->addWidget(cboTrainingProvider, 3, 1, 1, 3);
    detail->addWidget(lblRemark, 4, 0, Qt::AlignTop);
    detail->addWidget(txtRemark, 4, 1, 1, 3);
    detail->setColumnStretch(1, 1);
    detail->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(top);
    layout->addWidget(grdTraining, 1);
    layout->addLayout(detail);
    resize(900, 620);

    // Changing the organisation empties the screen the same way Cancel does.
    OnChooseCall(cboOrgan, this, [this] { cmdCancel_Click(); });
    OnChoose(cboEmpID, this, &frmEmployeeTrainingData::employeeChosen);
    connect(cmdEmpIDSearch, &QToolButton::clicked, this, [this] { SearchEmployeeBy(true); });
    connect(cmdEmpNameSearch, &QToolButton::clicked, this, [this] { SearchEmployeeBy(false); });
    connect(grdTraining, &Grid::clicked, this, [this](int, int row) { PickRow(row); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmEmployeeTrainingData::cmdPrint_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmEmployeeTrainingData::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmEmployeeTrainingData::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmEmployeeTrainingData::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEmployeeTrainingData::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Escape cancels. In the Department variant it also disables Add again, because
    // cmdCancel_Click enables Add through ClearEntryFields. An employee counts as chosen while
    // EmployeeMode is set.
    HandleEmployeeBoxes(cboEmpID, cboEmpName, {.search = [this](bool byId) { SearchEmployeeBy(byId); },
                                               .onEscape = [this] {
                                                   cmdCancel_Click();
                                                   if (department())
                                                       cmdAdd->setEnabled(false);
                                               },
                                               .chosen = [this] { return !EmployeeMode.isEmpty(); },
                                               .upperCaseId = false});
    // The filter upper-cases the remark when it loses focus.
    txtRemark->installEventFilter(this);

    CenterForm(this);
    FillOrganisation(cboOrgan, true);
    DisableEntryFields();
}

QString frmEmployeeTrainingData::GetOrganisationCode() const { return OrganisationCode(cboOrgan); }

// The course id is the code that CodeRight takes, at width 10, from the shown course text. It keys
// the duplicate check, the write, the delete and the INCLUDETN lookup.
QString frmEmployeeTrainingData::courseId() const { return CodeRight(cboCourse->currentText(), 10); }

// The search fills both employee boxes. When nobody is found, the chosen employee and the records
// are dropped, but the typed text is put back in the searched box.
void frmEmployeeTrainingData::SearchEmployeeBy(bool byId)
{
    QComboBox* searched = byId ? cboEmpID : cboEmpName;
    const QString typed = searched->currentText();
    SearchEmployee(GetOrganisationCode(), cboEmpID, cboEmpName,
                   byId ? QStringLiteral("EmpID") : QStringLiteral("EmpName1"), typed, 0);
    if (!EmployeeSearchFound(cboEmpID)) {
        emptyEmployee();     // nobody is chosen now; the typed text stays
        searched->setEditText(typed);
    }
}

void frmEmployeeTrainingData::employeeChosen()
{
    // EmployeeMode and the cleared fields are set before the records load. The Individual variant
    // loads at once; the Department variant loads only after the access check.
    EmployeeMode = QStringLiteral("UPD");
    ClearEntryFields();
    if (!department()) {
        LoadTrainingRecords();
        return;
    }
    allowedEmployee_.clear();
    const QString empid = cboEmpID->currentText().trimmed();
    // A check that could not run (a lost connection) admits nobody; the lists stay, to choose
    // the employee again.  An employee found gone is "201", the lists read again.
    if (!ChoiceStillListed(cboEmpID)
        || !ExecSQL(Proc(QStringLiteral("sp_wn_chkUserAccessibility"), {GetOrganisationCode(), gUserID, empid})))
        return ResetKeepingEmployees(cboEmpID, cboEmpName, [this] { emptyEmployee(); });
    FetchRow();
    // A row returned by the access check means the employee is refused, so gFound here is a
    // refusal.
    if (gFound) {
        // Nothing may be listed, added, deleted or printed for a refused employee.
        emptyEmployee();
        ShowMessage(MsgNoEmployeeAccess, QString(), QString(), MsgTypeExclamation);
        cboEmpID->setFocus();
        return;
    }
    // The checked id is kept; hasAllowedEmployee later compares the shown id with it.
    allowedEmployee_ = empid;
    LoadTrainingRecords();
}

// Drops the employee and the records like cmdCancel_Click does, but leaves Update and the enabled
// state of the entry fields alone; ClearEntryFields enables Add.
void frmEmployeeTrainingData::emptyEmployee()
{
    ClearEntryFields();
    grdTraining->setMaxRows(0);
    records_.clear();
    cboEmpID->clear();
    cboEmpName->clear();
    cboEmpID->clearEditText();
    cboEmpName->clearEditText();
    EmployeeMode.clear();
    allowedEmployee_.clear();
}

// The Individual variant always passes. The Department variant passes only while the shown id
// equals the checked one. For example, typing another id after the check is refused with the
// required-field message naming Employee ID.
bool frmEmployeeTrainingData::hasAllowedEmployee()
{
    if (!department() || (!allowedEmployee_.isEmpty() && cboEmpID->currentText().trimmed() == allowedEmployee_))
        return true;
    return Refuse(cboEmpID, MsgRequiredField, lblEmpID->text());
}

void frmEmployeeTrainingData::LoadTrainingRecords()
{
    grdTraining->setMaxRows(0);
    const QStringList employee = {GetOrganisationCode(), cboEmpID->currentText()};
    // The key (organisation, shown employee id) is recorded before the read, so later writes
    // target these records. If the read fails, the grid stays empty.
    records_.begin(kWrite, employee);
    if (records_.read(Proc(QStringLiteral("sp_kv_selTrainingTransaction"), employee)))
        FillGrid(grdTraining);
}

void frmEmployeeTrainingData::cmdAdd_Click()
{
    if (!hasAllowedEmployee())
        return;
    cmdUpdate->setEnabled(true);
    if (department()) {
        cmdAdd->setEnabled(false);
        EnableEntryFields();
        ClearEntryFields();
    }
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"),
                     {GetOrganisationCode(), QString(), department() ? QStringLiteral("IDDESC2") : QStringLiteral("IDDESC")})))
        FillCombo(cboCourse, true);
    // A displayed record's provider narrows the list to the providers beginning with it.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainProvider"),
                     {GetOrganisationCode(), cboTrainingProvider->currentText() + u'%', QStringLiteral("NAME")})))
        FillCombo(cboTrainingProvider, true);
    EnableEntryFields();
    ClearEntryFields();
    // The mode is set only after ClearEntryFields, which empties EditMode. Add is disabled again
    // after ClearEntryFields enabled it.
    EditMode = QStringLiteral("ADD");
    cmdAdd->setEnabled(false);
    // The record is typed from its first empty field: the employee, when none is chosen yet.
    (cboEmpID->currentText().trimmed().isEmpty() ? cboEmpID : cboCourse)->setFocus();
}

void frmEmployeeTrainingData::PickRow(int row)
{
    // Add is enabled even for a click outside the rows, such as row 0; only rows 1 to maxRows load
    // a record.
    cmdAdd->setEnabled(true);
    if (row < 1 || row > grdTraining->maxRows())
        return;
    cmdDelete->setEnabled(true);
    // In the Department variant Update stays off and EditMode is not set to "UPD", so a listed
    // record can only be deleted there.
    cmdUpdate->setEnabled(!department());
    if (!department())
        EditMode = QStringLiteral("UPD");
    // Each combo gets the row's text as its only item. The course list stays narrowed to that
    // course until Add refills it, and courseId reads that text.
    cboCourse->clear();
    cboCourse->addItem(grdTraining->text(2, row));
    cboCourse->setCurrentIndex(0);
    txtreferenceid->setText(grdTraining->text(3, row));
    mskDateStart->setText(grdTraining->text(4, row));
    mskDateEnd->setText(grdTraining->text(5, row));
    cboTrainingProvider->clear();
    cboTrainingProvider->addItem(grdTraining->text(6, row));
    cboTrainingProvider->setCurrentIndex(0);
    txtRemark->setPlainText(grdTraining->text(8, row));
    DisableEntryFields();
    if (department()) {
        // A course counted in the training needs keeps its records here.
        if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourseField"),
                         {GetOrganisationCode(), courseId(), QStringLiteral("INCLUDETN")}))) {
            FetchRow();
            // The second column of the returned row holds the flag; a trimmed value of 1 disables
            // Delete.
            if (gFound && gData[1].trimmed().toInt() == 1)
                cmdDelete->setEnabled(false);
        }
    }
}

void frmEmployeeTrainingData::cmdUpdate_Click() { SaveData(); }

void frmEmployeeTrainingData::SaveData()
{
    // The employee check runs after the field checks, so a blank employee is reported by
    // ValidateData first.
    if (!ValidateData() || !hasAllowedEmployee())
        return;
    // A mode emptied by choosing another employee while adding writes nothing.
    if (EditMode.isEmpty())
        return;
    // A listed record's change is written for the employee whose records were read, and only
    // over them as they were read, in one transaction with the comparison.
    const bool change = EditMode == QLatin1String("UPD");
    // A change needs both parts of the read key; without them nothing is written and no message is
    // shown.
    if (change && records_.key().size() != 2)
        return;
    // An ADD writes for the organisation and employee on screen; a change writes for those the
    // records were read under. A date that cannot be converted is sent empty.
    const Statement write = Proc(kWrite, {change ? records_.key()[0] : GetOrganisationCode(),
                                          change ? records_.key()[1] : cboEmpID->currentText(), courseId(),
                                  ConvertToDMY(mskDateStart->text()).value_or(QString()),
                                  ConvertToDMY(mskDateEnd->text()).value_or(QString()), txtRemark->toPlainText(),
                                  cboTrainingProvider->currentText(), EditMode, txtreferenceid->text()});
    // changed.met() later tells whether this save met the changed-elsewhere refusal.
    const ChangedElsewhereWatch changed;
    const auto save = [&] {
        Transaction tx;
        // The comparison and the write share tx, which is committed only when both succeed. A
        // failed comparison skips the write through the short circuit, and an ADD skips the
        // comparison.
        return (!change || records_.stillStored()) && ExecSQL(write) && tx.commit();
    };
    if (!save()) {
        // The refusal is shown; the fields, the mode and the list stay as they are, but for a
        // change refused as made on another workstation ("914"): the records are read again.
        if (changed.met())
            showStoredRecords();
        return;
    }
    showStoredRecords();
    ShowStatusLabel(HintSaved);
}

void frmEmployeeTrainingData::showStoredRecords()
{
    // The records are read again before the fields are cleared and locked. The grid then shows
    // what is stored, and only Add is offered.
    LoadTrainingRecords();
    ClearEntryFields();
    cmdUpdate->setEnabled(false);
    DisableEntryFields();
    cmdAdd->setEnabled(true);
}

bool frmEmployeeTrainingData::ValidateData()
{
    if (IsBlank(cboEmpID->currentText()))
        return Refuse(cboEmpID, MsgRequiredField, lblEmpID->text());
    if (IsBlank(cboCourse->currentText()))
        return Refuse(cboCourse, MsgRequiredField, lblCourse->text());
    if (IsBlank(cboTrainingProvider->currentText()))
        return Refuse(cboTrainingProvider, MsgRequiredField, lblTrainingProvider->text());
    if (!ValidatePeriod(mskDateStart, lblDateStart, mskDateEnd, lblDateEnd) || !RefuseUnstorableText(this))
        return false;
    // Only an ADD is checked for an existing record with the same organisation, employee, course
    // and start date.
    if (EditMode == QLatin1String("UPD"))
        return true;
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkTrainingTransaction"),
                      {GetOrganisationCode(), cboEmpID->currentText(), courseId(),
                       ConvertToDMY(mskDateStart->text()).value_or(QString())})))
        return false;
    // A failed check query refuses the save without a message of its own here.
    FetchRow();
    if (gFound)
        return Refuse(mskDateStart, MsgRecordExists);   // the record of that course on that day
    return true;
}

void frmEmployeeTrainingData::cmdDelete_Click()
{
    if (!hasAllowedEmployee())
        return;
    if (!ConfirmDelete())
        return;
    // The start date must convert, since it is part of the delete key. If it cannot, a warning
    // naming the field, with a blank before the label, ends the delete.
    const auto start = ConvertToDMYOrWarn(mskDateStart->text(), QStringLiteral(" ") + lblDateStart->text());
    if (!start)
        return;
    // The record is named by its key alone: organisation, employee (whose records were read),
    // course and start date.  It is deleted only while the records are as they were read, in
    // one transaction with the comparison; else "914" and the records are read again.
    if (records_.key().size() != 2) {
        // Without a two-part read key, no delete is sent, and the screen says the records were not
        // read whole.
        LoadedPicture::ShowNotReadWhole();
        return;
    }
    const ChangedElsewhereWatch changed;
    const auto remove = [&] {
        Transaction tx;
        // An empty end date, remark and provider are sent, because "DEL" needs only the key and
        // the reference.
        return records_.stillStored()
            && ExecSQL(Proc(kWrite, {records_.key()[0], records_.key()[1], courseId(), *start, QString(), QString(),
                                     QString(), QStringLiteral("DEL"), txtreferenceid->text()}))
            && tx.commit();
    };
    if (!remove()) {
        if (changed.met())
            showStoredRecords();
        return;
    }
    // After a delete the list is read again and the fields are cleared; Update keeps its state.
    LoadTrainingRecords();
    ClearEntryFields();
}

void frmEmployeeTrainingData::cmdCancel_Click()
{
    ClearEntryFields();
    // Unlike emptyEmployee, Cancel also disables Update and locks the entry fields.
    grdTraining->setMaxRows(0);
    records_.clear();
    cboEmpID->clear();
    cboEmpName->clear();
    cboEmpID->clearEditText();
    cboEmpName->clearEditText();
    cmdUpdate->setEnabled(false);
    DisableEntryFields();
    EmployeeMode.clear();
    allowedEmployee_.clear();
}

void frmEmployeeTrainingData::ClearEntryFields()
{
    // The mode and the Delete button are reset here too, so callers that need a mode set it after
    // this call.
    mskDateStart->clearDate();
    mskDateEnd->clearDate();
    cboCourse->setCurrentIndex(-1);
    cboTrainingProvider->setCurrentIndex(-1);
    txtRemark->clear();
    txtreferenceid->clear();
    cmdDelete->setEnabled(false);
    cmdAdd->setEnabled(true);
    EditMode.clear();
}

void frmEmployeeTrainingData::setEntryFieldsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{cboCourse, cboTrainingProvider, mskDateStart, mskDateEnd, txtRemark})
        w->setEnabled(on);
    // The reference number can be typed only in the Department variant.
    if (department())
        txtreferenceid->setEnabled(on);
}

void frmEmployeeTrainingData::cmdPrint_Click()
{
    // Printing needs the same access as editing in the Department variant.
    if (!hasAllowedEmployee())
        return;
    BusyScope busy;
    rpt.ResetReport();
    // The organisation name is cut to 50 characters for the report formula. An empty employee id
    // is sent as a single blank, so the parameter is never empty.
    rpt.ReportFormula(0) = FormulaText(QStringLiteral("companyname"), cboOrgan->currentText().left(50).trimmed());
    const QString empid = cboEmpID->currentText().trimmed();
    rpt.ReportProcParam(1) = empid.isEmpty() ? QStringLiteral(" ") : empid;
    rpt.ReportProcParam(0) = GetOrganisationCode();
    PrintReport(kRecordsReport, QString(), windowTitle());
}

bool frmEmployeeTrainingData::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRemark) {
        if (event->type() == QEvent::FocusOut) {
            // The text is rewritten only when its case changes. Returning false lets the focus
            // event carry on normally.
            const QString up = ConvertUcaseKey(txtRemark->toPlainText());
            if (up != txtRemark->toPlainText())
                txtRemark->setPlainText(up);
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
