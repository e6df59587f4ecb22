/*
 * Walks the user from organisation to course, period and batch, then takes an approval decision
 * for each pending participant of that batch. Each list choice first calls clearFrom to empty the
 * lists below it, the grid and loadedKey_. It then runs one procedure and fills the next list, but
 * only if the call succeeds. A batch choice reads the participants with sp_kv_Approve in "EMP"
 * mode and records in loadedKey_ the key they were read for. loadedKey_ is the state that gates
 * Update. Update sends one sp_kv_Approve call per listed participant under that key, all together
 * through ExecRows, and reloads after success or after a change made elsewhere.
 */
#include "needs/frmApprove.h"

#include "core/dates.h"
#include "core/fillers.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/callrows.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"
#include "needs/participants.h"
#include "scheduling/runkeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kDetail = QStringLiteral("sp_kv_selDetailSchedule");
const QString kApprove = QStringLiteral("sp_kv_Approve");
const QString kApproveAll = QStringLiteral("Approve All");
const QString kClearApprove = QStringLiteral("Clear Approve");
// Grid columns are numbered from 1: Approve, Reject, then Employee ID.
constexpr int kApproveCol = 1;
constexpr int kRejectCol = 2;
constexpr int kEmpCol = 3;

// Falls back to the text as shown when ConvertToDMY can't convert it.
QString Dmy(const QString& shown) { return ConvertToDMY(shown).value_or(shown); }

} // namespace

frmApprove::frmApprove(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmApprove"));
    setWindowTitle(QStringLiteral("HRD Approval"));
    cboOrgan = NamedCombo(this, "cboOrgan");
    cboCourse = NamedCombo(this, "cboCourse");
    cboPeriod = NamedCombo(this, "cboPeriod");
    cboBatch = NamedCombo(this, "cboBatch");
    grdPending = NamedGrid(this, "grdPending",
                           {"Approve", "Reject", "Employee ID", "Employee Name", "Department", "Cost Center",
                            "Job Grade", "Job Title", "Date Join"});
    grdPending->setColumnType(kApproveCol, Grid::CellType::CheckBox);
    grdPending->setColumnType(kRejectCol, Grid::CellType::CheckBox);
    // Locks columns 3 to 9, so only the two tick columns can be edited.
    for (int col = kEmpCol; col <= 9; ++col)
        grdPending->setColumnLocked(col, true);
    // Column 9 is Date Join.
    grdPending->setColumnFormat(9, Grid::Format::Date);
    cmdAll = NamedControl<QPushButton>(this, "cmdAll");
    // The button's caption also serves as its state; cmdAll_Click reads it to choose between
    // approving all and clearing.
    cmdAll->setText(kApproveAll);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RunKeyRows(NamedLabel(this, "lblOrgan", "Organisation"), cboOrgan,
                                 NamedLabel(this, "lblCourse", "Course"), cboCourse,
                                 NamedLabel(this, "lblPeriod", "Period"), cboPeriod,
                                 NamedLabel(this, "lblBatch", "Batch"), cboBatch));
    layout->addWidget(grdPending, 1);
    layout->addLayout(ButtonRow({cmdAll, cmdCancel, cmdUpdate, cmdExit}));

    OnChoose(cboOrgan, this, &frmApprove::cboOrgan_Click);
    OnChoose(cboCourse, this, &frmApprove::cboCourse_Click);
    OnChoose(cboPeriod, this, &frmApprove::cboPeriod_Click);
    OnChoose(cboBatch, this, &frmApprove::cboBatch_Click);
    connect(grdPending, &Grid::buttonClicked, this, &frmApprove::grdPending_ButtonClicked);
    connect(cmdAll, &QPushButton::clicked, this, &frmApprove::cmdAll_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmApprove::cmdCancel_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmApprove::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    resize(780, 480);
    CenterForm(this);
    // Empties and sizes the grid before any participants can be loaded.
    SetupApprovalGrid();
    FillOrganisation(cboOrgan);
}

void frmApprove::SetupApprovalGrid()
{
    grdPending->clearRows();
    int col = 0;
    // Widths in characters for columns 1 to 9; ++col makes the first width go to column 1.
    for (int chars : {8, 8, 10, 25, 20, 20, 20, 20, 10})
        grdPending->setColumnWidth(++col, grdPending->widthForChars(chars));
}

QString frmApprove::org() const { return OrganisationCode(cboOrgan); }
QString frmApprove::course() const { return CodeRight(cboCourse->currentText(), 10); }
QString frmApprove::period() const
{
    const auto dates = SplitPeriod(cboPeriod->currentText());
    // A period that SplitPeriod can split is sent as both dates converted and joined by " - ". Any
    // other text is sent trimmed, as shown.
    return dates ? Dmy(dates->start) + QStringLiteral(" - ") + Dmy(dates->end) : cboPeriod->currentText().trimmed();
}

// A choice empties what depends on it before it reads: a read that fails (a lost connection)
// or a record found gone leaves no participants, so nothing to decide, and the same choice
// made again loads them.
void frmApprove::clearFrom(QComboBox* list)
{
    // `below` turns true only after the chosen list has been passed, so that list keeps its items.
    // For example, clearFrom(cboCourse) empties only the period and batch lists, and
    // clearFrom(cboBatch) empties none.
    bool below = false;
    for (QComboBox* c : {cboOrgan, cboCourse, cboPeriod, cboBatch}) {
        if (below)
            c->clear();
        below = below || c == list;
    }
    grdPending->clearRows();
    loadedKey_.clear();
    // Update stays disabled and Approve All hidden until a load finds rows.
    cmdUpdate->setEnabled(false);
    cmdAll->setVisible(false);
}

void frmApprove::cboOrgan_Click()
{
    clearFrom(cboOrgan);
    // The course list is filled only when the call succeeds; on failure it stays empty, as
    // clearFrom left it.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selCourse"), {org(), QString(), QStringLiteral("IDDESC4")})))
        FillCombo(cboCourse, true);
}

void frmApprove::cboCourse_Click()
{
    clearFrom(cboCourse);
    // The periods are read with NoRunDate and "PERIOD" only when ChoiceStillListed passes;
    // otherwise the lists below stay empty.
    if (ChoiceStillListed(cboCourse)
        && ExecSQL(Proc(kDetail, {org(), course(), NoRunDate, QStringLiteral("0"), QStringLiteral("PERIOD")})))
        FillCombo(cboPeriod, true);
}

void frmApprove::cboPeriod_Click()
{
    clearFrom(cboPeriod);
    if (ChoiceStillListed(cboPeriod)
        && ExecSQL(Proc(kDetail, {org(), course(), Dmy(PeriodStart(cboPeriod->currentText())), QStringLiteral("0"),
                                  QStringLiteral("BATCH")})))
        FillCombo(cboBatch, true);
}

void frmApprove::cboBatch_Click()
{
    clearFrom(cboBatch);
    if (!ChoiceStillListed(cboBatch))
        return;
    LoadPendingParticipants();
    // New participants start with no ticks, so the button offers Approve All again.
    cmdAll->setText(kApproveAll);
}

// The batch's pending participants; Update decides for them, under the key they were read for.
void frmApprove::LoadPendingParticipants()
{
    grdPending->clearRows();
    loadedKey_.clear();
    const QStringList key{org(), course(), period(), cboBatch->currentText().trimmed()};
    // QStringList(key) copies the key, so the appended empty arguments and "EMP" never reach
    // loadedKey_.
    if (ExecSQL(Proc(kApprove, QStringList(key) << QString() << QString() << QStringLiteral("EMP")))) {
        FillGrid(grdPending);
        // Set only after a successful read, so a failed read leaves the key empty and Update does
        // nothing.
        loadedKey_ = key;
    }
    // A successful read that finds no rows also leaves Update disabled and Approve All hidden.
    const bool pending = !loadedKey_.isEmpty() && grdPending->dataRowCount() > 0;
    cmdUpdate->setEnabled(pending);
    cmdAll->setVisible(pending);
}

// Approve and Reject exclude each other on every tick the user makes.
void frmApprove::grdPending_ButtonClicked(int col, int row)
{
    // Only setting a tick affects the other column; clearing one leaves the other as it is. For
    // example, ticking Approve on a row with Reject ticked clears Reject.
    if ((col != kApproveCol && col != kRejectCol) || !grdPending->isChecked(col, row))
        return;
    grdPending->setChecked(col == kApproveCol ? kRejectCol : kApproveCol, row, false);
}

void frmApprove::cmdAll_Click()
{
    // Approve All ticks Approve and clears Reject on every row. Clear Approve clears only the
    // Approve ticks, so any Reject ticks stay.
    const bool approve = cmdAll->text() == kApproveAll;
    for (int r = 1; r <= grdPending->dataRowCount(); ++r) {
        grdPending->setChecked(kApproveCol, r, approve);
        if (approve)
            grdPending->setChecked(kRejectCol, r, false);
    }
    cmdAll->setText(approve ? kClearApprove : kApproveAll);
}

void frmApprove::cmdCancel_Click()
{
    // Clears both ticks without reloading and without changing cmdAll's caption.
    for (int r = 1; r <= grdPending->dataRowCount(); ++r) {
        grdPending->setChecked(kApproveCol, r, false);
        grdPending->setChecked(kRejectCol, r, false);
    }
}

void frmApprove::cmdUpdate_Click()
{
    // Only for participants a batch's read listed: nothing else is decided, or said saved.
    if (loadedKey_.isEmpty() || grdPending->dataRowCount() == 0)
        return;
    BoxRequest ask;
    ask.text = QStringLiteral("Are you sure?");
    ask.buttons = BoxButtons::YesNo;
    ask.icon = BoxIcon::Question;
    // Any answer but Yes leaves the ticks and stores nothing.
    if (platform().showBox(ask) != AnswerYes)
        return;
    // Decisions carry the key the rows were read for, not the lists' current text.
    const QStringList key = loadedKey_;
    // Every decision is stored, or none: a refused one (or a lost connection) has shown why
    // and keeps the ticks for another try.  Approvals go first, then rejections, then the rest.
    QVector<QStringList> decisions;
    QStringList names;
    const int rows = grdPending->dataRowCount();
    // Each row matches exactly one status, so each listed participant is sent once. For example,
    // with Approve on rows 1 and 3 and nothing on row 2, the order is 1, 3, 2, with row 2 sent as
    // "P".
    for (const QString& status : {QStringLiteral("AN"), QStringLiteral("RN"), QStringLiteral("P")}) {
        for (int r = 1; r <= rows; ++r) {
            const bool approve = grdPending->isChecked(kApproveCol, r);
            const bool reject = grdPending->isChecked(kRejectCol, r);
            if (status != (approve ? QStringLiteral("AN") : reject ? QStringLiteral("RN") : QStringLiteral("P")))
                continue;
            const QString emp = grdPending->text(kEmpCol, r).trimmed();
            // Each call sends the four key fields, the employee ID, the status and "PROCESS".
            decisions.append(QStringList(key) << emp << status << QStringLiteral("PROCESS"));
            names.append(emp);
        }
    }
    // A participant decided or removed on another workstation since the list was read refuses
    // the whole save ("914"); OK then lists who is still pending, to decide again.
    const ChangedElsewhereWatch changed;
    // The watch is made before the call so met() can report a "914" raised during it. Only that
    // case reloads; any other failure keeps the grid and its ticks.
    if (!ExecRows(kApprove, decisions, names)) {
        if (changed.met())
            LoadPendingParticipants();
        return;
    }
    // The reload lists whoever is still pending after the save, with no ticks, before the saved
    // hint is shown.
    LoadPendingParticipants();
    ShowStatusLabel(HintSaved);
}
