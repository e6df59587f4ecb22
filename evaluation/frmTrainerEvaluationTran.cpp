/*
 * Drives the trainer evaluation entry. Each key choice runs one statement that fills the next box
 * in a chain: employee to course, course to start date, date to batch, batch to trainer. Choosing
 * the trainer reads that key's stored ratings into the grid and records the key in picture_.
 * Update and Delete then write against picture_'s key, not against whatever the boxes show later,
 * and only while picture_ reports the ratings as still stored as read. ClearForm resets the boxes,
 * picture_, the grid and the buttons. It is where cancel, Esc, a refused employee and a successful
 * save or delete all end.
 */
#include "evaluation/frmTrainerEvaluationTran.h"

#include "core/employeesearch.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/editcombo.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"
#include "report/report.h"
#include "report/reportformula.h"

#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One statement serves three chain steps; its last argument (EMPID, COURSEID or DATE) picks the
// list it returns, with the earlier arguments filled as far as the chain has got.
const QString kTrainTran = QStringLiteral("sp_kv_selTrainTran");
// The same write statement deletes a key's ratings (mode DEL, blank item, level and remark) and
// stores each rating row (mode UPD); picture_ is also begun with it.
const QString kWrite = QStringLiteral("sp_kv_InsUpdDelTrainerResult");
// Grid columns are counted from 1, and row 0 is the header row, whose text ValidateData quotes as
// the field name.
constexpr int kItemCol = 1;
constexpr int kLevelCol = 2;
constexpr int kRemarkCol = 3;
// Set only on the remark column; item and level come from lists.
constexpr int kRemarkLength = 255;

// Builds the named raised frames that hold the keys, the grid and the buttons.
QFrame* Panel(QWidget* parent, const char* name)
{
    auto* f = NamedControl<QFrame>(parent, name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setFrameShadow(QFrame::Raised);
    return f;
}

} // namespace

frmTrainerEvaluationTran::frmTrainerEvaluationTran(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTrainerEvaluationTran"));
    setWindowTitle(QStringLiteral("Trainer Evaluation Transaction"));
    // With this attribute, cmdExit's close() destroys the form, so none of its state outlives one
    // opening.
    setAttribute(Qt::WA_DeleteOnClose);

    panGrpJobGrade = Panel(this, "panGrpJobGrade");
    SSPanel4 = Panel(this, "SSPanel4");
    SSPanel6 = Panel(this, "SSPanel6");

    lblOrgan = NamedLabel(panGrpJobGrade, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(panGrpJobGrade, "cboOrgan");
    lblEmpID = NamedLabel(panGrpJobGrade, "lblEmpID", "Employee ID");
    cboEmpID = NamedCombo(panGrpJobGrade, "cboEmpID");
    cmdEmpIDSearch = SearchButton(panGrpJobGrade, QStringLiteral("cmdEmpIDSearch"));
    lblEmpName = NamedLabel(panGrpJobGrade, "lblEmpName", "Employee Name");
    cboEmpName = NamedCombo(panGrpJobGrade, "cboEmpName");
    cmdEmpNameSearch = SearchButton(panGrpJobGrade, QStringLiteral("cmdEmpNameSearch"));
    MakeTypingCombo(cboEmpID);
    MakeTypingCombo(cboEmpName);
    new ComboPairLink(cboEmpID, cboEmpName);   // the name follows the id and the id the name
    lblCourseID = NamedLabel(panGrpJobGrade, "lblCourseID", "Course ");
    cboCourseID = NamedCombo(panGrpJobGrade, "cboCourseID");
    lblDateStart = NamedLabel(panGrpJobGrade, "lblDateStart", "Date Start");
    cboDateStart = NamedCombo(panGrpJobGrade, "cboDateStart");
    lblBatchID = NamedLabel(panGrpJobGrade, "lblBatchID", "Batch ID");
    cboBatchID = NamedCombo(panGrpJobGrade, "cboBatchID");
    lblTrainerID = NamedLabel(panGrpJobGrade, "lblTrainerID", "Trainer ");
    cboTrainerID = NamedCombo(panGrpJobGrade, "cboTrainerID");

    grdTrainerEvaluation = NamedGrid(SSPanel4, "grdTrainerEvaluation",
                                     {QStringLiteral("Evaluation Item"), QStringLiteral("Level"),
                                      QStringLiteral("Remark")},
                                     {30, 16, 20});
    grdTrainerEvaluation->setColumnMaxLength(kRemarkCol, kRemarkLength);
    grdTrainerEvaluation->setLastColumnStretch(true);
    // The item and the level are chosen from their lists, never typed: a typed text would only
    // be refused by the save.
    grdTrainerEvaluation->setColumnType(kItemCol, Grid::CellType::Combo);
    grdTrainerEvaluation->setColumnType(kLevelCol, Grid::CellType::Combo);

    cmdAdd = CaptionedButton(SSPanel6, "cmdAdd", ButtonPicture::Add);
    cmdUpdate = CaptionedButton(SSPanel6, "cmdUpdate", ButtonPicture::Save);
    cmdDelete = CaptionedButton(SSPanel6, "cmdDelete", ButtonPicture::Delete);
    cmdCancel = CaptionedButton(SSPanel6, "cmdCancel", ButtonPicture::Cancel);
    cmdPrint = CaptionedButton(SSPanel6, "cmdPrint", ButtonPicture::Print);
    cmdExit = CaptionedButton(SSPanel6, "cmdExit", ButtonPicture::Exit);

    // Five rows: organisation, employee id and name with their searches, course, start date with
    // batch, and trainer; the single-box rows span columns 1 to 5.
    auto* keys = new QGridLayout(panGrpJobGrade);
    keys->addWidget(lblOrgan, 0, 0);
    keys->addWidget(cboOrgan, 0, 1, 1, 5);
    keys->addWidget(lblEmpID, 1, 0);
    keys->addWidget(cboEmpID, 1, 1);
    keys->addWidget(cmdEmpIDSearch, 1, 2);
    keys->addWidget(lblEmpName, 1, 3);
    keys->addWidget(cboEmpName, 1, 4);
    keys->addWidget(cmdEmpNameSearch, 1, 5);
    keys->addWidget(lblCourseID, 2, 0);
    keys->addWidget(cboCourseID, 2, 1, 1, 5);
    keys->addWidget(lblDateStart, 3, 0);
    keys->addWidget(cboDateStart, 3, 1);
    keys->addWidget(lblBatchID, 3, 3);
    keys->addWidget(cboBatchID, 3, 4, 1, 2);
    keys->addWidget(lblTrainerID, 4, 0);
    keys->addWidget(cboTrainerID, 4, 1, 1, 5);
    // The id box and the name box take the extra width in a 1:2 ratio.
    keys->setColumnStretch(1, 1);
    keys->setColumnStretch(4, 2);
    auto* gridBox = new QVBoxLayout(SSPanel4);
    gridBox->addWidget(grdTrainerEvaluation);
    SSPanel6->setLayout(ButtonRow({cmdAdd, cmdUpdate, cmdDelete, cmdCancel, cmdPrint, cmdExit}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panGrpJobGrade);
    // Only the grid panel stretches vertically; the key and button panels keep their height.
    layout->addWidget(SSPanel4, 1);
    layout->addWidget(SSPanel6);
    resize(660, 480);

    // A new organisation invalidates every key below it, so it clears the whole form instead of
    // starting a chain step.
    OnChooseCall(cboOrgan, this, [this] { ClearForm(); });
    OnChoose(cboEmpID, this, &frmTrainerEvaluationTran::cboEmpID_Click);
    OnChoose(cboCourseID, this, &frmTrainerEvaluationTran::cboCourseID_Click);
    OnChoose(cboDateStart, this, &frmTrainerEvaluationTran::cboDateStart_Click);
    OnChoose(cboBatchID, this, &frmTrainerEvaluationTran::cboBatchID_Click);
    OnChoose(cboTrainerID, this, &frmTrainerEvaluationTran::cboTrainerID_Click);
    connect(cmdEmpIDSearch, &QToolButton::clicked, this, &frmTrainerEvaluationTran::cmdEmpIDSearch_Click);
    connect(cmdEmpNameSearch, &QToolButton::clicked, this, &frmTrainerEvaluationTran::cmdEmpNameSearch_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmTrainerEvaluationTran::cmdAdd_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTrainerEvaluationTran::cmdUpdate_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTrainerEvaluationTran::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTrainerEvaluationTran::cmdCancel_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmTrainerEvaluationTran::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmTrainerEvaluationTran::cmdExit_Click);
    connect(grdTrainerEvaluation, &Grid::clicked, this, &frmTrainerEvaluationTran::grdTrainerEvaluation_Click);
    connect(grdTrainerEvaluation, &Grid::keyDown, this,
            [this](int key, Qt::KeyboardModifiers) { grdTrainerEvaluation_KeyDown(key); });
    // A search request goes to the id or name search by its flag, Esc clears the form, and the
    // employee counts as chosen while EditMode is UPD, which cboEmpID_Click sets and ClearForm
    // clears.
    HandleEmployeeBoxes(cboEmpID, cboEmpName,
                        {.search = [this](bool byId) { byId ? cmdEmpIDSearch_Click() : cmdEmpNameSearch_Click(); },
                         .onEscape = [this] { ClearForm(); },
                         .chosen = [this] { return EditMode == QLatin1String("UPD"); }});

    CenterForm(this);
    FillOrganisation(cboOrgan, true);
    // ClearForm runs after the organisation list is filled so the buttons start in their reset
    // state: Add on, Update and Delete off.
    ClearForm();
}

QString frmTrainerEvaluationTran::GetOrganisationCode() const { return OrganisationCode(cboOrgan); }

// CodeRight with 10 gives the code part that the statements take from the course and trainer
// boxes; the employee id, date and batch are sent as shown.
QString frmTrainerEvaluationTran::courseId() const { return CodeRight(cboCourseID->currentText(), 10); }

QString frmTrainerEvaluationTran::trainerId() const { return CodeRight(cboTrainerID->currentText(), 10); }

QStringList frmTrainerEvaluationTran::evaluationKey() const
{
    // The order is organisation, course, date, batch, employee, trainer; the write takes this list
    // as its leading arguments, and the rating read takes it followed by the language and mode ID.
    return {GetOrganisationCode(), courseId(), cboDateStart->currentText(), cboBatchID->currentText(),
            cboEmpID->currentText(), trainerId()};
}

void frmTrainerEvaluationTran::Retrieveemp(const QString& orgCode, QComboBox* idCombo, QComboBox* nameCombo,
                                           const QString& mode, const QString& searchText, int showMsg)
{
    SearchEmployee(orgCode, idCombo, nameCombo, mode, searchText, showMsg);
}

void frmTrainerEvaluationTran::cmdEmpIDSearch_Click()
{
    // The typed text is kept first because ClearForm empties both employee boxes.
    const QString typed = cboEmpID->currentText();
    Retrieveemp(GetOrganisationCode(), cboEmpID, cboEmpName, QStringLiteral("EmpID"), typed, 0);
    // The found check is made on the box that was searched: the id box here, the name box in the
    // name search.
    if (!EmployeeSearchFound(cboEmpID)) {
        ClearForm();     // nobody is chosen now; the typed id stays
        cboEmpID->setEditText(typed);
    }
}

void frmTrainerEvaluationTran::cmdEmpNameSearch_Click()
{
    const QString typed = cboEmpName->currentText();
    Retrieveemp(GetOrganisationCode(), cboEmpID, cboEmpName, QStringLiteral("EmpName1"), typed, 0);
    if (!EmployeeSearchFound(cboEmpName)) {
        ClearForm();     // nobody is chosen now; the typed name stays
        cboEmpName->setEditText(typed);
    }
}

// On a failed statement the box is emptied, so entries from the previous chain step cannot stay
// selectable.
void frmTrainerEvaluationTran::fillStep(QComboBox* cbo, const Statement& st)
{
    // The ratings of the key chosen before are no longer loaded; the choice made here reads
    // those of its own.
    picture_.begin(QString(), {});
    if (ExecSQL(st))
        FillCombo(cbo, true);
    else
        cbo->clear();
    // A step without entries ends the chain: no key, so no results and nothing to update.
    if (cbo->count() == 0) {
        // Example: an employee with no courses leaves cboCourseID empty, so the grid has no rows
        // and only Add is left on.
        grdTrainerEvaluation->setMaxRows(0);
        showStored(false);
    }
}

// Add and Update/Delete are exclusive: true turns on Update, Delete and the grid and turns off
// Add; false leaves only Add on and locks the grid until Add unlocks it.
void frmTrainerEvaluationTran::showStored(bool stored)
{
    cmdAdd->setEnabled(!stored);
    cmdUpdate->setEnabled(stored);
    cmdDelete->setEnabled(stored);
    grdTrainerEvaluation->setEnabled(stored);
}

void frmTrainerEvaluationTran::cboEmpID_Click()
{
    // EditMode is set before the checks. Each refusal below then clears it again, through
    // ClearForm directly or through ResetKeepingEmployees given ClearForm.
    EditMode = QStringLiteral("UPD");
    // An employee the user may not work on is refused; so is every employee while the access
    // cannot be checked (the failure has been shown: the same choice made again checks it), and
    // one found gone ("201", the lists read again).
    const bool listed = ChoiceStillListed(cboEmpID);
    // The access check runs only for an employee still listed, because && skips ExecSQL otherwise;
    // it passes the organisation, gUserID and the trimmed id.
    const bool checked = listed && ExecSQL(Proc(QStringLiteral("sp_ox_chkUserEmpGroup"),
                                                {GetOrganisationCode(), gUserID, cboEmpID->currentText().trimmed()}));
    // The check's result lands in gFound; a row found is the refusal, so gFound true clears the
    // form and shows the no-access message.
    if (checked)
        FetchRow();
    if (!checked || gFound) {
        if (checked) {
            ClearForm();
            ShowMessage(MsgNoEmployeeAccess, QString(), QString(), MsgTypeExclamation);
        } else {
            ResetKeepingEmployees(cboEmpID, cboEmpName, [this] { ClearForm(); });
        }
        return;
    }
    // fillStep refills only the course box, so the date and batch boxes are emptied here;
    // otherwise they would still show the previous employee's keys.
    cboDateStart->clear();
    cboBatchID->clear();
    grdTrainerEvaluation->setMaxRows(0);
    // Only the organisation and employee are known at this step; course, date and the other slot
    // are blank and the mode is EMPID.
    fillStep(cboCourseID, Proc(kTrainTran, {GetOrganisationCode(), cboEmpID->currentText(), QString(), QString(),
                                            QStringLiteral("0"), QString(), QStringLiteral("EMPID")}));
}

void frmTrainerEvaluationTran::cboCourseID_Click()
{
    // With the course added and mode COURSEID, the statement returns that employee's start dates
    // of the course.
    fillStep(cboDateStart, Proc(kTrainTran, {GetOrganisationCode(), cboEmpID->currentText(), courseId(), QString(),
                                             QStringLiteral("0"), QString(), QStringLiteral("COURSEID")}));
}

void frmTrainerEvaluationTran::cboDateStart_Click()
{
    // With the start date added and mode DATE, the statement returns the batches of that run.
    fillStep(cboBatchID, Proc(kTrainTran, {GetOrganisationCode(), cboEmpID->currentText(), courseId(),
                                           cboDateStart->currentText(), QStringLiteral("0"), QString(),
                                           QStringLiteral("DATE")}));
}

void frmTrainerEvaluationTran::cboBatchID_Click()
{
    // Trainers come from the run's schedule for the course, date and batch; the employee is not
    // among these arguments.
    fillStep(cboTrainerID, Proc(QStringLiteral("sp_kv_selTrainerSchedule"),
                                {GetOrganisationCode(), courseId(), cboDateStart->currentText(),
                                 cboBatchID->currentText(), QStringLiteral("BATCHID")}));
}

void frmTrainerEvaluationTran::cboTrainerID_Click()
{
    const QStringList key = evaluationKey();
    // picture_ is begun with the write statement and the key before the read, so later Update and
    // Delete use this key even if the boxes change.
    picture_.begin(kWrite, key);
    // A failed read leaves the grid without rows, which then counts as nothing stored.
    if (picture_.read(Proc(QStringLiteral("sp_kv_selTrainerResult"), QStringList(key) << gLanguage << QStringLiteral("ID"))))
        FillGrid(grdTrainerEvaluation);
    else
        grdTrainerEvaluation->setMaxRows(0);
    // The lists are loaded after the grid is filled or emptied, so they are set on the rows just
    // read.
    loadLists();
    // Example: two stored ratings give maxRows 2, so Update, Delete and the grid come on; none
    // gives 0 and only Add.
    showStored(grdTrainerEvaluation->maxRows() > 0);
}

void frmTrainerEvaluationTran::cmdAdd_Click()
{
    ShowStatusLabel(HintAdding);
    // Update is enabled so the new rows can be saved; Delete keeps the state it had.
    cmdAdd->setEnabled(false);
    cmdUpdate->setEnabled(true);
    grdTrainerEvaluation->setEnabled(true);
    grdTrainerEvaluation->appendRow();
    // The evaluation is typed from its first empty field: the employee, when none is chosen yet.
    if (cboEmpID->currentText().trimmed().isEmpty())
        cboEmpID->setFocus();
    else
        grdTrainerEvaluation->setFocus();
}

Statement frmTrainerEvaluationTran::listStatement(int col) const
{
    // Column 1 takes the organisation's items in mode IDDESC; any other column takes the SCORE
    // reference list in the user's language, and callers pass only 1 or 2.
    if (col == kItemCol)
        return Proc(QStringLiteral("sp_kv_selTrainerItem"), {GetOrganisationCode(), QString(), QStringLiteral("IDDESC")});
    return Proc(QStringLiteral("sp_ox_selReference"), {QStringLiteral("SCORE"), QStringLiteral("1"), gLanguage});
}

void frmTrainerEvaluationTran::fillActiveCell()
{
    const int col = grdTrainerEvaluation->activeCol();
    // The remark column gets no list; a failed statement leaves the cell's list as it was.
    if ((col == kItemCol || col == kLevelCol) && ExecSQL(listStatement(col)))
        RetrieveFillStatus(grdTrainerEvaluation);
}

// The lists of every item and level cell that no click has given its own yet.
void frmTrainerEvaluationTran::loadLists()
{
    for (int col : {kItemCol, kLevelCol}) {
        // A failed statement skips only that column's list.
        if (ExecSQL(listStatement(col)))
            RetrieveFillColumn(grdTrainerEvaluation, col);
    }
}

void frmTrainerEvaluationTran::grdTrainerEvaluation_Click(int col, int row)
{
    // Row 0 is the header and rows past maxRows do not exist, so such clicks fill nothing.
    if (row < 1 || row > grdTrainerEvaluation->maxRows())
        return;
    // fillActiveCell works only on the active cell, so each list cell of the row is made active in
    // turn before the clicked cell is made active again.
    for (int c : {kItemCol, kLevelCol}) {
        grdTrainerEvaluation->setActiveCell(c, row);
        fillActiveCell();
    }
    grdTrainerEvaluation->setActiveCell(col, row);
}

void frmTrainerEvaluationTran::grdTrainerEvaluation_KeyDown(int key)
{
    Grid* grid = grdTrainerEvaluation;
    const int row = grid->activeRow();
    if (key == Qt::Key_Insert) {
        // Insert always appends at the end, whatever row is active.
        grid->appendRow();
    } else if (key == Qt::Key_Delete) {
        // nothing to remove in a grid without rows
        if (row >= 1 && row <= grid->maxRows())
            grid->deleteRow(row);
    }
    // After a Delete the active row may no longer be a data row, hence the range test before a
    // list is filled.
    if (grid->activeRow() >= 1 && grid->activeRow() <= grid->maxRows())
        fillActiveCell();
}

bool frmTrainerEvaluationTran::ValidateData()
{
    // The key boxes are checked in screen order; the organisation is not among them.
    const std::initializer_list<std::pair<QComboBox*, QLabel*>> keys = {
        {cboEmpID, lblEmpID}, {cboCourseID, lblCourseID}, {cboDateStart, lblDateStart},
        {cboBatchID, lblBatchID}, {cboTrainerID, lblTrainerID}};
    for (const auto& [box, caption] : keys) {
        // The first blank box is refused, and its label's caption goes into the message.
        if (IsBlank(box->currentText()))
            return Refuse(box, MsgRequiredField, caption->text());
    }
    Grid* grid = grdTrainerEvaluation;
    // A row with an item needs a level; a row without an item passes and is skipped at save.
    // Example: an item in row 2 with a blank level makes the row 2 level cell active and names the
    // level column in the message.
    for (int row = 1; row <= grid->dataRowCount(); ++row) {
        if (!IsBlank(grid->text(kItemCol, row)) && IsBlank(grid->text(kLevelCol, row))) {
            grid->setActiveCell(kLevelCol, row);
            return Refuse(grid, MsgRequiredField, grid->text(kLevelCol, 0));
        }
    }
    // The last check covers text that cannot be stored anywhere on the form, and its result is the
    // method's result.
    return RefuseUnstorableText(this);
}

void frmTrainerEvaluationTran::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    if (!ValidateData())
        return;
    // The key whose ratings were read, whatever the boxes show by now.
    const QStringList key = picture_.key();
    Grid* grid = grdTrainerEvaluation;
    // The evaluation is written anew as one save, only over the ratings as they were read (none
    // for an added one): the first refusal undoes it all and the grid keeps what the user entered.
    const auto write = [&] {
        Transaction save;
        // stillStored is tested inside the transaction and before the DEL, so the stored ratings
        // are cleared only while they match what was read; every grid row is then written again
        // with UPD.
        if (!picture_.stillStored()
            || !ExecSQL(Proc(kWrite, QStringList(key) << QString() << QString() << QString() << QStringLiteral("DEL"))))
            return false;
        QVector<QStringList> ratings;
        QStringList items;
        for (int row = 1; row <= grid->dataRowCount(); ++row) {
            const QString item = CodeRight(grid->text(kItemCol, row), 10);
            // Rows with a blank item are dropped, so an added row left empty is not stored.
            // Example: three rows with the middle one blank give two writes.
            if (IsBlank(item))
                continue;
            // Each rating passes the six key values, item code, level code, remark and UPD.
            ratings.append(QStringList(key) << item << CodeRight(grid->text(kLevelCol, row), 10)
                                            << grid->text(kRemarkCol, row) << QStringLiteral("UPD"));
            items.append(item);
        }
        // items holds each row's item code in the order of ratings; commit runs only after every
        // row was written.
        return ExecRows(kWrite, ratings, items) && save.commit();
    };
    // The watch is made before the write so that met() afterwards tells whether this write found
    // the stored ratings changed.
    const ChangedElsewhereWatch changed;
    if (!write()) {
        if (changed.met())
            cboTrainerID_Click();   // "914": the ratings read again show what is stored
        return;
    }
    ShowStatusLabel(HintSaved);
    // After a save the form is cleared, so Update is off until another key is chosen.
    ClearForm();
}

void frmTrainerEvaluationTran::cmdDelete_Click()
{
    if (!ConfirmDelete())
        return;
    // The ratings of the key read are deleted, only as they were read: changed on another
    // workstation since, nothing is deleted, "914" says so and the ratings are read again.
    const ChangedElsewhereWatch changed;
    // The delete follows the same pattern as Update's write: stillStored first, then DEL on the
    // key that was read, committed only if both succeed.
    const auto remove = [&] {
        Transaction tx;
        return picture_.stillStored()
            && ExecSQL(Proc(kWrite, QStringList(picture_.key()) << QString() << QString() << QString() << QStringLiteral("DEL")))
            && tx.commit();
    };
    if (remove())
        ClearForm();
    else if (changed.met())
        cboTrainerID_Click();
}

void frmTrainerEvaluationTran::cmdPrint_Click()
{
    // All six key boxes must be filled; otherwise nothing is printed and nothing is shown.
    for (QComboBox* c : {cboOrgan, cboEmpID, cboCourseID, cboDateStart, cboBatchID, cboTrainerID}) {
        if (IsBlank(c->currentText()))
            return;
    }
    const QString start = cboDateStart->currentText();
    // The start date is read as day/month/year: "05/03/2003" gives day 5 from left(2), month 3
    // from mid(3, 2) and year 2003 from right(4).
    const QDate date(start.right(4).toInt(), start.mid(3, 2).toInt(), start.left(2).toInt());
    bool batchOk = false;
    const qint64 batch = cboBatchID->currentText().trimmed().toLongLong(&batchOk);
    // An invalid date or a batch that is not a whole number ends the print silently.
    if (!date.isValid() || !batchOk)
        return;
    rpt.ReportProcParam(0) = gLanguage;   // the levels' texts
    // The selection matches all six key fields, so only this trainee's ratings of this trainer in
    // this run are printed.
    PrintReport(QStringLiteral("trainerevaluatetrns.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_trainerresult.regisno"), GetOrganisationCode()),
                              SelectionEquals(QStringLiteral("kv_trainerresult.empid"), cboEmpID->currentText()),
                              SelectionEquals(QStringLiteral("kv_trainerresult.courseid"), courseId()),
                              SelectionEqualsDate(QStringLiteral("kv_trainerresult.datestart"), date),
                              SelectionEqualsNumber(QStringLiteral("kv_trainerresult.batchid"), batch),
                              SelectionEquals(QStringLiteral("kv_trainerresult.trainerid"), trainerId())}),
                QStringLiteral("Training Evaluation Transaction Report"));
}

void frmTrainerEvaluationTran::cmdCancel_Click()
{
    ClearForm();
    // Focus returns to the employee id, where a new entry begins.
    cboEmpID->setFocus();
    ShowStatusLabel(QString());
}

void frmTrainerEvaluationTran::cmdExit_Click()
{
    ShowStatusLabel(QString());
    close();
}

void frmTrainerEvaluationTran::ClearForm()
{
    EditMode.clear();
    // With no statement and no key, picture_ holds nothing for Update or Delete to write against.
    picture_.begin(QString(), {});
    // Both the entries and the edit text of each box are cleared, so a typed id or name does not
    // survive; the search callers restore it themselves.
    for (QComboBox* c : {cboEmpID, cboEmpName, cboCourseID, cboDateStart, cboBatchID, cboTrainerID}) {
        c->clear();
        c->clearEditText();
    }
    grdTrainerEvaluation->setMaxRows(0);
    // Add is back on and Update and Delete off, the same as showStored(false), but the grid's
    // enabled state is left as it is.
    cmdAdd->setEnabled(true);
    cmdDelete->setEnabled(false);
    cmdPrint->setEnabled(true);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
    cmdUpdate->setEnabled(false);
}
