/*
 * Edits one trainer on top of MasterEdit. The constructor adds an internal-trainer tick box, an
 * employee frame holding an EmployeePicker's id and name combos and four read-only detail boxes,
 * and a provider combo, then wires them. Ticking the box enables the frame and refills the
 * providers with the matching kind, and choosing an employee id reads that employee's details.
 * showDetail lays a loaded trainer's row onto these controls, the validate steps check the
 * employee and provider, and writeStatement sends one call carrying EditMode. employeeHidden_ is
 * set by a load and cleared by Initialize, and while it is set Update, Delete and Print refuse.
 */
#include "providers/frmTrainerType.h"

#include "core/config.h"
#include "core/dberrors.h"
#include "core/employeesearch.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/ui/choice.h"
#include "core/ui/editcombo.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// validateLast's own check shows this message id, and so does the refusals entry below when the
// server's key refuses the save, so both paths say the same thing.
const QString kMsgEmployeeIsTrainer = QStringLiteral("106");

} // namespace

frmTrainerType::frmTrainerType(QWidget* parent)
    : MasterEdit(Setup{.formName = QStringLiteral("frmTrainerType"),
                       .title = QStringLiteral("Trainer Profile Type"),
                       .selectProc = QStringLiteral("sp_kv_selTrainer"),
                       .checkProc = QStringLiteral("sp_kv_chkTrainer"),
                       .idName = QStringLiteral("cboTrainerID"),
                       .idSearchName = QStringLiteral("cmdSrcTrainerID"),
                       .idCaptionName = QStringLiteral("lblTrainerID"),
                       .idCaption = QStringLiteral("TrainerID"),
                       .descCaption = QStringLiteral("Trainer name"),
                       .idMaxLen = 10,
                       .descMaxLen = 80,
                       .clearHintOnExit = true,
                       .printButton = true,
                       // One trainer per employee: a save racing past the check hears "106".
                       .refusals = {{QStringLiteral("kv_trainer_emp_key"), kMsgEmployeeIsTrainer}}},
                 parent)
{
    lblDesc->setObjectName(QStringLiteral("lblTrainerName"));
    chkIsInTrainer = new QCheckBox(QStringLiteral("&Internal Trainer"), this);
    chkIsInTrainer->setObjectName(QStringLiteral("chkIsInTrainer"));

    // This frame holds every employee control. Its enabled state follows the tick box through
    // internalChanged, and Initialize and addStarted switch it off.
    fraInTrainer = new QGroupBox(this);
    fraInTrainer->setObjectName(QStringLiteral("fraInTrainer"));
    picker_ = new EmployeePicker(QStringLiteral("cboEmpID"), QStringLiteral("cboEmpName"), fraInTrainer);
    cboEmpID = picker_->idCombo();
    cboEmpName = picker_->nameCombo();
    cmdEmpIDSearch = SearchButton(fraInTrainer, QStringLiteral("cmdEmpIDSearch"));
    cmdEmpNameSearch = SearchButton(fraInTrainer, QStringLiteral("cmdEmpNameSearch"));
    lblEmpID = NamedLabel(fraInTrainer, "lblEmpID", "Employee ID");
    QLabel* lblEmpName = NamedLabel(fraInTrainer, "lblEmpName", "Employee Name");

    fraDetail = new QGroupBox(QStringLiteral("employee details"), fraInTrainer);
    fraDetail->setObjectName(QStringLiteral("fraDetail"));
    txtDept = NamedControl<QLineEdit>(fraDetail, "txtDept");
    txtDept->setEnabled(false);
    txtSec = NamedControl<QLineEdit>(fraDetail, "txtSec");
    txtSec->setEnabled(false);
    txtJobGrade = NamedControl<QLineEdit>(fraDetail, "txtJobGrade");
    txtJobGrade->setEnabled(false);
    txtJobTitle = NamedControl<QLineEdit>(fraDetail, "txtJobTitle");
    txtJobTitle->setEnabled(false);
    QLabel* lblDept = NamedLabel(fraDetail, "lblDept", "Dept");
    QLabel* lblSec = NamedLabel(fraDetail, "lblSec", "Sec");
    QLabel* lblJobGrade = NamedLabel(fraDetail, "lblJobGrade", "Job Grade");
    QLabel* lblJobTitle = NamedLabel(fraDetail, "lblJobTitle", "Job Title");
    auto* details = new QFormLayout(fraDetail);
    details->addRow(lblDept, txtDept);
    details->addRow(lblSec, txtSec);
    details->addRow(lblJobGrade, txtJobGrade);
    details->addRow(lblJobTitle, txtJobTitle);

    // Rows 0 and 1 hold the id and the name, each with its search button in column 2. Row 2 spans
    // the detail frame over all three columns, and only the combo column stretches.
    auto* emp = new QGridLayout(fraInTrainer);
    emp->addWidget(lblEmpID, 0, 0);
    emp->addWidget(cboEmpID, 0, 1);
    emp->addWidget(cmdEmpIDSearch, 0, 2);
    emp->addWidget(lblEmpName, 1, 0);
    emp->addWidget(cboEmpName, 1, 1);
    emp->addWidget(cmdEmpNameSearch, 1, 2);
    emp->addWidget(fraDetail, 2, 0, 1, 3);
    emp->setColumnStretch(1, 1);
    // The picker only lends its two combos to this layout.
    picker_->hide();

    lblProvider = NamedLabel(this, "lblProvider", "provider");
    cboProvider = new QComboBox(this);
    cboProvider->setObjectName(QStringLiteral("cboProvider"));

    fields->addRow(chkIsInTrainer);
    fields->addRow(fraInTrainer);
    fields->addRow(lblProvider, cboProvider);


    // Ticking runs internalChanged with the new state, and a chosen employee id runs
    // RetrieveEmpDetail, so the detail boxes follow the id box.
    OnChoose(chkIsInTrainer, this, &frmTrainerType::internalChanged);
    OnChoose(cboEmpID, this, &frmTrainerType::RetrieveEmpDetail);
    connect(cmdEmpIDSearch, &QToolButton::clicked, this, [this] { SearchEmployeeBy(true); });
    connect(cmdEmpNameSearch, &QToolButton::clicked, this, [this] { SearchEmployeeBy(false); });
    // Enter runs the same search as the button beside the box, and Escape drops the employee and
    // its details. The id box takes up to 10 characters and the name box up to 80, keeping its
    // case.
    HandleTypedCombo(cboEmpID, {.maxLength = 10,
                                .onEnter = [this] { SearchEmployeeBy(true); },
                                .onEscape = [this] { clearEmployee(); }});
    HandleTypedCombo(cboEmpName, {.maxLength = 80,
                                  .upperCase = false,
                                  .onEnter = [this] { SearchEmployeeBy(false); },
                                  .onEscape = [this] { clearEmployee(); }});

    labels.screenCaption(1, this).caption(2, lbOrgan).caption(3, lblID).caption(4, lblDesc)
        .caption(5, chkIsInTrainer).caption(6, lblEmpID).caption(7, lblEmpName).caption(8, fraDetail)
        .caption(9, lblDept).caption(10, lblSec).caption(11, lblJobGrade).caption(12, lblJobTitle)
        .caption(13, lblProvider).tooltip(14, cmdAdd).tooltip(15, cmdUpdate).tooltip(16, cmdDelete)
        .tooltip(17, cmdPrint).tooltip(18, cmdCancel).tooltip(19, cmdExit)
        .custom(20, [this](const QString& t) {
            for (QToolButton* b : {cmdSrcID, cmdSrcDesc, cmdEmpIDSearch, cmdEmpNameSearch})
                b->setToolTip(t);
        });
    finishSetup();
}

// Locks the tick box and the employee frame together. A reset screen therefore takes no trainer
// kind until Add or a load enables the tick box again.
void frmTrainerType::textDisabled()
{
    fraInTrainer->setEnabled(false);
    chkIsInTrainer->setEnabled(false);
}

// The base reset runs first, then the last load's hidden-employee flag is dropped and the controls
// are locked. The box is unticked through Choose only when it is ticked, and the provider is
// emptied and disabled last, whatever the untick did to it.
void frmTrainerType::Initialize()
{
    MasterEdit::Initialize();
    employeeHidden_ = false;
    textDisabled();
    if (chkIsInTrainer->isChecked())
        Choose(chkIsInTrainer, false);
    cboProvider->setCurrentIndex(-1);
    cboProvider->setEnabled(false);
}

// A new trainer starts external: the provider list gets external providers, and the employee frame
// stays off until the now-usable tick box is ticked. In ADD mode Print refuses nothing.
void frmTrainerType::addStarted()
{
    cboProvider->setEnabled(true);
    fillProviders(false);
    cmdPrint->setEnabled(true);
    chkIsInTrainer->setEnabled(true);
    fraInTrainer->setEnabled(false);
}

// The second argument goes empty and the third asks for INTERNAL or EXTERNAL providers. The combo
// is filled only if the call succeeds, and no provider is left chosen either way, so a change of
// kind always needs a new provider choice, which validateMore enforces.
void frmTrainerType::fillProviders(bool internal)
{
    cboProvider->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainProvider"),
                     {organisationCode(), QString(), internal ? QStringLiteral("INTERNAL") : QStringLiteral("EXTERNAL")})))
        FillCombo(cboProvider, false);
    cboProvider->setCurrentIndex(-1);
}

void frmTrainerType::clearEmployee()
{
    picker_->clear();
    for (QLineEdit* t : {txtDept, txtSec, txtJobGrade, txtJobTitle})
        t->clear();
}

// An unticked box also drops the employee and its details. Either way the providers are refilled
// for the new kind.
void frmTrainerType::internalChanged(bool ticked)
{
    fraInTrainer->setEnabled(ticked);
    if (!ticked)
        clearEmployee();
    fillProviders(ticked);
}

// Searches the organisation's employees on EmpID or EmpName1, using the text of the box that
// asked. The result fills both combos, and an empty id list afterwards means no match, which is
// reported and then cleared.
void frmTrainerType::SearchEmployeeBy(bool byId)
{
    SearchEmployee(organisationCode(), cboEmpID, cboEmpName,
                   byId ? QStringLiteral("EmpID") : QStringLiteral("EmpName1"),
                   (byId ? cboEmpID : cboEmpName)->currentText(), 0);
    if (cboEmpID->count() == 0) {
        ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
        clearEmployee();
    }
}

// Reads the EMPDETAIL row for the trimmed id, and a failed call or a missing row leaves the detail
// boxes as they were. Columns 1 to 4 go to department, section, job grade and job title.
void frmTrainerType::RetrieveEmpDetail()
{
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selTrainer"),
                      {organisationCode(), cboEmpID->currentText().trimmed(), QStringLiteral("EMPDETAIL")})))
        return;
    FetchRow();
    if (!gFound)
        return;
    txtDept->setText(gData[1].trimmed());
    txtSec->setText(gData[2].trimmed());
    txtJobGrade->setText(gData[3].trimmed());
    txtJobTitle->setText(gData[4].trimmed());
}

void frmTrainerType::showDetail()
{
    // The row is kept aside because the searches and reads below overwrite the shared gData. It is
    // put back at the end, so whatever reads gData after showDetail still sees the trainer's row.
    // Column 3 is the employee id, blank for an external trainer, and column 4 is the provider
    // code.
    const RowData row = gData;
    employeeHidden_ = false;
    chkIsInTrainer->setEnabled(true);
    const QString empid = row[3];
    if (IsBlank(empid)) {
        chkIsInTrainer->setChecked(false);
        internalChanged(false);
    } else {
        // The boxes are cleared before the search. internalChanged(true) also enables the frame
        // and loads the internal providers that the provider lookup at the end needs.
        clearEmployee();
        chkIsInTrainer->setChecked(true);
        internalChanged(true);
        cboEmpID->setEditText(empid);
        SearchEmployee(organisationCode(), cboEmpID, cboEmpName, QStringLiteral("EmpID"), empid, 0);
        // The search finds every id beginning with the stored one: choose exactly that one.
        if (!LocateComboItem(cboEmpID, empid.trimmed(), 10, QStringLiteral("L"))) {
            // The search leaves out an employee whom the user may not see as it does one who
            // is gone: the server refuses the first one's details ("265", shown as the failure
            // of the read) and answers nothing for the second ("201").
            if (ExecSQL(Proc(QStringLiteral("sp_kv_selTrainer"),
                             {organisationCode(), empid.trimmed(), QStringLiteral("EMPDETAIL")})))
                ShowMessage(MsgNotFound, QString(), QString(), MsgTypeExclamation);
            else
                employeeHidden_ = MeaningOfFailure(gLastState, gLastError).msgId == MsgNoEmployeeAccess;
            // The unmatched id is not left in the box. A trainer loaded this way shows no
            // employee, so an Update is refused for it.
            clearEmployee();
        }
    }
    // The provider is looked up among the providers of the trainer's kind that internalChanged has
    // just loaded.
    LocateComboItem(cboProvider, row[4].trimmed(), 10, QStringLiteral("R"));
    cboProvider->setEnabled(true);
    gData = row;
}

// A trainer whose stored employee the user may not see is neither changed (the employee box
// the load left empty asks for no other employee) nor deleted; the server refuses the same.
bool frmTrainerType::validateFirst()
{
    // ADD is exempt because the flag describes only the loaded trainer, not a new one being typed.
    if (employeeHidden_ && EditMode != QLatin1String("ADD"))
        return refuse(cboEmpID, MsgNoEmployeeAccess);
    return true;
}

void frmTrainerType::cmdPrint_Click()
{
    if (employeeHidden_ && EditMode != QLatin1String("ADD"))
        refuse(cboEmpID, MsgNoEmployeeAccess);
}

bool frmTrainerType::validateMore()
{
    // An external trainer needs no employee. The employee is checked before the provider, and each
    // message names the field by its label's current text.
    const bool internal = chkIsInTrainer->isChecked();
    const QString empid = internal ? cboEmpID->currentText() : QString();
    if (internal && IsBlank(empid))
        return refuse(cboEmpID, MsgRequiredField, lblEmpID->text());
    if (IsBlank(cboProvider->currentText()))
        return refuse(cboProvider, MsgRequiredField, lblProvider->text());
    return true;
}

bool frmTrainerType::validateLast()
{
    const QString empid = chkIsInTrainer->isChecked() ? cboEmpID->currentText() : QString();
    // One trainer per employee, asked after the trainer's own check: another trainer of this
    // employee refuses, this one does not; a delete is never refused for it.
    if (EditMode != QLatin1String("DEL") && !IsBlank(empid)) {
        // The call passes the employee, the description, EMP and the record id. Any row that comes
        // back refuses the save, and a failed call also stops it.
        if (!ExecSQL(Proc(QStringLiteral("sp_kv_chkTrainer"),
                          {organisationCode(), empid.trimmed(), cboDescription->currentText(), QStringLiteral("EMP"),
                           recordId().trimmed()})))
            return false;
        FetchRow();
        if (gFound)
            return refuse(cboEmpID, kMsgEmployeeIsTrainer);
    }
    return true;
}

Statement frmTrainerType::writeStatement()
{
    // The arguments are, in order: the organisation, the loaded record's id rather than the id
    // box's text, the description, the employee id only for an internal trainer, the provider item
    // through CodeRight with width 10, and EditMode (ADD, UPD or DEL).
    return Proc(QStringLiteral("sp_kv_insUpdDelTrainerType"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 chkIsInTrainer->isChecked() ? cboEmpID->currentText() : QString(),
                 CodeRight(cboProvider->currentText(), 10), EditMode});
}
