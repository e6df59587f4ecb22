/*
 * Drives the gap analysis screen. Choosing an organisation clears everything. Admitting an
 * employee through EmployeeChoice refills the target position list, reads the details and current
 * side into picture_ and, when a target position is stored, reads the target side into
 * targetPicture_. Switching tabs enables the matching frame and may read the target side again.
 * Key releases in a score column fetch training and performance proposals and, on the target side,
 * compare the score with the current one. Update validates, then inside one Transaction takes the
 * employee's turns, compares both pictures with the store, rewrites the target position and each
 * side, and reloads after the commit.
 */
#include "appraisal/frmGapAnalysis.h"

#include "appraisal/scoremath.h"
#include "core/callrows.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>
#include <utility>

namespace {

// SelGap serves every read of the screen, told apart by its last argument (EMPDETAIL,
// EMP_TARGETPOS, CURRENT_ or TARGET_ with COMP or REMARK, TRAINING). WriteGap writes rows and
// remarks with ADD or DEL, and it also names the turn the save takes and the pictures.
const QString SelGap = QStringLiteral("sp_kv_selGapAnalysis");
const QString WriteGap = QStringLiteral("sp_kv_InsDelGapAnalysis");
// RemarkLength caps typing in both remark boxes. ScoreCol is the employee score column used by the
// key handler, the validation and the save.
constexpr int RemarkLength = 500;
constexpr int ScoreCol = 3;

// Read-only boxes for values that only the database supplies: the department, section, job title
// and current position.
QLineEdit* displayBox(QWidget* parent, const char* name)
{
    auto* t = NamedTextBox(parent, name);
    t->setReadOnly(true);
    return t;
}

// A side's remark box. Tab moves the focus on instead of inserting a tab character. The height
// fits three text lines plus 10 pixels, so a line spacing of 16 gives 3 × 16 + 10 = 58.
QPlainTextEdit* remarkBox(QWidget* parent, const char* name)
{
    auto* t = NamedControl<QPlainTextEdit>(parent, name);
    LimitTyping(t, RemarkLength);
    t->setTabChangesFocus(true);
    t->setFixedHeight(t->fontMetrics().lineSpacing() * 3 + 10);
    return t;
}

// Both sides share this grid shape. Data rows start at 1, and row 0 holds the headers. Columns 1
// and 2 are locked, column 3 takes the employee score, and columns 4 and 5 are check boxes that
// scoreKeyUp fills and the save writes as values.
Grid* sideGrid(QWidget* parent, const char* name)
{
    Grid* g = NamedGrid(parent, name,
                        {QStringLiteral("competency structure"), QStringLiteral("score"),
                         QStringLiteral("employee score"), QStringLiteral("training"),
                         QStringLiteral("performance management")},
                        {30, 6, 15, 9, 0});
    g->setColumnLocked(1, true);
    g->setColumnLocked(2, true);
    g->setColumnNumeric(ScoreCol, false);
    g->setColumnRoundsDecimals(ScoreCol);   // a pasted 50.5 is rounded half to even (WholeScore)
    g->setColumnType(4, Grid::CellType::CheckBox);
    g->setColumnType(5, Grid::CellType::CheckBox);
    g->setLastColumnStretch(true);
    g->setMinimumHeight(90);
    return g;
}

// The text of a side's remark as it is written: trimmed.
QString remarkText(const QPlainTextEdit* box)
{
    return box->toPlainText().trimmed();
}

// The side prefix the stored procedures receive; the loaders and the save append _COMP or _REMARK
// to it.
const char* kindOf(bool current) { return current ? "CURRENT" : "TARGET"; }

} // namespace

frmGapAnalysis::frmGapAnalysis(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmGapAnalysis"));
    setWindowTitle(QStringLiteral("Gap Analysis"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    // The reset hook clears the whole form, and the admitted hook starts every load of this
    // screen. emp->admittedId() is the employee that every read uses.
    emp = new EmployeeChoice(this, cboOrgan, {.reset = [this] { ClearForm(); },
                                             .admitted = [this] { employeeAdmitted(); }});

    fraDetail = NamedControl<QGroupBox>(this, "fraDetail");
    fraDetail->setTitle(QStringLiteral("Emp Details"));
    lblDept = NamedLabel(fraDetail, "lblDept", "Dept");
    txtDept = displayBox(fraDetail, "txtDept");
    lblSec = NamedLabel(fraDetail, "lblSec", "Sec");
    txtSec = displayBox(fraDetail, "txtSec");
    lblJobTitle = NamedLabel(fraDetail, "lblJobTitle", "Job Title");
    txtJobTitle = displayBox(fraDetail, "txtJobTitle");
    auto* details = new QHBoxLayout(fraDetail);
    details->setContentsMargins(6, 2, 6, 4);
    for (auto [caption, box] : {std::pair{lblDept, txtDept}, std::pair{lblSec, txtSec}, std::pair{lblJobTitle, txtJobTitle}}) {
        details->addWidget(caption);
        details->addWidget(box, 1);
    }

    tabGap = NamedControl<QTabWidget>(this, "tabGap");
    auto* current = new QWidget(tabGap);
    lblCurrentPos = NamedLabel(current, "lblCurrentPos", "Current position");
    txtCurrentPos = displayBox(current, "txtCurrentPos");
    fraCurrent = NamedControl<QWidget>(current, "fraCurrent");
    grdCurrent = sideGrid(fraCurrent, "grdCurrent");
    lblCRemark = NamedLabel(fraCurrent, "lblCRemark", "remark");
    txtCRemark = remarkBox(fraCurrent, "txtCRemark");

    auto* target = new QWidget(tabGap);
    lblTargetPos = NamedLabel(target, "lblTargetPos", "target position");
    cboTargetPosition = NamedCombo(target, "cboTargetPosition");
    fraTarget = NamedControl<QWidget>(target, "fraTarget");
    grdTarget = sideGrid(fraTarget, "grdTarget");
    lblTRemark = NamedLabel(fraTarget, "lblTRemark", "remark");
    txtTRemark = remarkBox(fraTarget, "txtTRemark");

    // Lays out one tab page: the position caption row above the frame, and inside the frame the
    // grid stretched above the remark row. Enabling a frame therefore enables its grid and its
    // remark together.
    const auto sidePage = [](QWidget* page, QLabel* caption, QWidget* position, QWidget* frame, Grid* g,
                             QLabel* remarkCaption, QPlainTextEdit* remark) {
        auto* rows = new QVBoxLayout(frame);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->addWidget(g, 1);
        auto* remarkRow = new QHBoxLayout;
        remarkRow->addWidget(remarkCaption, 0, Qt::AlignTop);
        remarkRow->addWidget(remark, 1);
        rows->addLayout(remarkRow);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addLayout(CaptionRow(caption, position));
        layout->addWidget(frame, 1);
    };
    sidePage(current, lblCurrentPos, txtCurrentPos, fraCurrent, grdCurrent, lblCRemark, txtCRemark);
    sidePage(target, lblTargetPos, cboTargetPosition, fraTarget, grdTarget, lblTRemark, txtTRemark);
    tabGap->addTab(current, QStringLiteral("current"));
    tabGap->addTab(target, QStringLiteral("target"));

    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(EmployeeFields(lblOrgan, cboOrgan, emp));
    layout->addWidget(fraDetail);
    layout->addWidget(tabGap, 1);
    layout->addLayout(ButtonRow({cmdUpdate, cmdCancel, cmdExit}));
    resize(720, 520);

    OnChooseCall(cboOrgan, this, [this] { organisationChosen(); });
    OnChooseCall(cboTargetPosition, this, [this] { targetPositionChosen(); });
    connect(tabGap, &QTabWidget::currentChanged, this, &frmGapAnalysis::tabChanged);
    // Both grids share the score key handler. Only the target grid and remark mark entries as
    // typed, which tabChanged uses to keep them instead of reading the side again.
    connect(grdCurrent, &Grid::keyUp, this, [this] { scoreKeyUp(Side::Current); });
    connect(grdTarget, &Grid::keyUp, this, [this] { scoreKeyUp(Side::Target); });
    connect(grdTarget, &Grid::changed, this, [this] { targetTyped_ = true; });
    connect(txtTRemark, &QPlainTextEdit::textChanged, this, [this] { targetTyped_ = true; });
    connect(cmdUpdate, &QPushButton::clicked, this, &frmGapAnalysis::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGapAnalysis::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmGapAnalysis::cmdExit_Click);

    // The caption numbers are looked up by the form's objectName in RetrieveLabel. Number 14
    // captions both remark labels, 18 sets the tooltip of both search buttons, and 19 and 20
    // rename the two tabs.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, emp->lblEmpID).caption(4, emp->lblEmpName)
        .caption(5, fraDetail).caption(6, lblDept).caption(7, lblSec).caption(8, lblJobTitle)
        .caption(9, lblCurrentPos).caption(10, lblTargetPos)
        .custom(14, [this](const QString& t) {
            lblCRemark->setText(t);
            lblTRemark->setText(t);
        })
        .tooltip(15, cmdUpdate).tooltip(16, cmdCancel).tooltip(17, cmdExit)
        .custom(18, [this](const QString& t) {
            emp->cmdEmpIDSearch->setToolTip(t);
            emp->cmdEmpNameSearch->setToolTip(t);
        })
        .custom(19, [this](const QString& t) { tabGap->setTabText(0, t); })
        .custom(20, [this](const QString& t) { tabGap->setTabText(1, t); });
    // Captions 11–13, 21 and 22 become the row-0 headers of columns 1–5 in both grids, so both
    // grids carry the same score header.
    for (const auto& [number, col] : {std::pair{11, 1}, std::pair{12, 2}, std::pair{13, 3}, std::pair{21, 4}, std::pair{22, 5}})
        labels.custom(number, [this, col = col](const QString& t) {
            grdCurrent->setText(col, 0, t);
            grdTarget->setText(col, 0, t);
        });

    // ClearForm runs last, so both frames, the target position list and Update stay disabled until
    // an employee is admitted.
    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    ClearForm();
}

void frmGapAnalysis::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(objectName());
}

QString frmGapAnalysis::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

QString frmGapAnalysis::currentPositionId() const
{
    // Both ids are read from the texts on screen: the current one from the box LoadEmployeeDetail
    // fills, the target one from whatever the combo shows now.
    return CodeRight(txtCurrentPos->text(), 10);
}

QString frmGapAnalysis::targetPositionId() const
{
    return CodeRight(cboTargetPosition->currentText(), 10);
}

Grid* frmGapAnalysis::grid(Side side) const
{
    return side == Side::Current ? grdCurrent : grdTarget;
}

QString frmGapAnalysis::positionId(Side side) const
{
    return side == Side::Current ? currentPositionId() : targetPositionId();
}

QString frmGapAnalysis::scoreHeader() const
{
    // Row 0 of the score column holds the caption set by label 13; validation messages use it to
    // name the field.
    return grdCurrent->text(ScoreCol, 0);
}

std::optional<qint32> frmGapAnalysis::WholeScore(const QString& text)
{
    if (!IsPlainNumber(text))
        return std::nullopt;
    const double value = text.trimmed().toDouble();
    if (value > double(std::numeric_limits<qint32>::max()))
        return std::nullopt;
    return qint32(scoremath::RoundHalfEven(value));
}

// --- clearing and loading ---------------------------------------------------------------

void frmGapAnalysis::ClearForm()
{
    // Returns the form to its empty state: the employee choice is reset, every box and both grids
    // are emptied, and the first tab is shown. Both New flags become true, so the next score typed
    // asks for proposals. picture_.clear() leaves nothing for a save to compare.
    emp->reset();
    for (QLineEdit* box : {txtDept, txtSec, txtJobTitle, txtCurrentPos})
        box->clear();
    txtCRemark->clear();
    grdCurrent->clearRows();
    EmptyTargetSide();
    tabGap->setCurrentIndex(0);
    fraCurrent->setEnabled(false);
    fraTarget->setEnabled(false);
    cboTargetPosition->setEnabled(false);
    cmdUpdate->setEnabled(false);
    CurrentIsNew = true;
    picture_.clear();
}

void frmGapAnalysis::EmptyTargetSide()
{
    // Emptying targetPos_ makes targetSideLoaded false. Until LoadTargetSide runs again, the save
    // skips the target side and tabChanged reads it afresh.
    targetPicture_.clear();
    grdTarget->clearRows();
    txtTRemark->clear();
    TargetIsNew = true;
    targetEmp_.clear();
    targetPos_.clear();
}

void frmGapAnalysis::organisationChosen()
{
    // The target position list belongs to the organisation, so it is emptied too; employeeAdmitted
    // refills it for the next employee.
    ClearForm();
    cboTargetPosition->clear();
}

void frmGapAnalysis::employeeAdmitted()
{
    // The current remark is emptied here because LoadGapRemark only sets it when a remark row is
    // found.
    txtCRemark->clear();
    // Whatever the target side showed belonged to the employee shown before.
    EmptyTargetSide();
    cboTargetPosition->clear();
    // The list is filled before the details are read, because LoadEmployeeDetail selects the
    // stored target position in it by its text.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selTargetPosition"),
                     {organisationCode(), QString(), QString(), QStringLiteral("POSITION")})))
        FillCombo(cboTargetPosition, false);
    LoadEmployeeSide();
    // The stored target position counts as picked: its side is read at once.
    if (!IsBlank(targetPositionId()))
        LoadTargetSide();
    // Applies the enabling rules of the tab that is up. On the target tab this also reads that
    // side unless it holds typed entries.
    tabChanged(tabGap->currentIndex());
}

// What the save writes over, as read for the admitted employee: the details (the current
// position), the stored target position, the current side's rows and remark.
void frmGapAnalysis::LoadEmployeeSide()
{
    // begin starts a new picture keyed by organisation and employee under the write procedure's
    // name. Every picture_.read after it becomes part of what SaveData checks with stillStored.
    picture_.begin(WriteGap, {organisationCode(), emp->admittedId()});
    LoadEmployeeDetail();
    LoadGapGrid(Side::Current);
    LoadGapRemark(Side::Current);
}

void frmGapAnalysis::LoadEmployeeDetail()
{
    // Emptied first: a detail read that answers nothing must not leave another employee's
    // current position behind.
    for (QLineEdit* box : {txtDept, txtSec, txtJobTitle, txtCurrentPos})
        box->clear();
    const QString org = organisationCode();
    const QString id = emp->admittedId();
    // FetchRow takes the first answered row into gData, and gFound tells whether there was one.
    // Fields 1 to 4 fill the department, section, job title and current position.
    if (picture_.read(Proc(SelGap, {org, id, QString(), QString(), QStringLiteral("0"), QStringLiteral("EMPDETAIL")}))) {
        FetchRow();
        if (gFound) {
            txtDept->setText(gData[1].trimmed());
            txtSec->setText(gData[2].trimmed());
            txtJobTitle->setText(gData[3].trimmed());
            txtCurrentPos->setText(gData[4].trimmed());
        }
    }
    // Without a current position nothing can be analysed. The current frame and Update stay off,
    // and the stored target position is not read.
    if (IsBlank(txtCurrentPos->text())) {
        ShowMessage(MsgNoCurrentPosition, QString(), QString(), MsgTypeExclamation);
        emp->cboEmpID->setFocus();
        fraCurrent->setEnabled(false);
        cmdUpdate->setEnabled(false);
        return;
    }
    if (!picture_.read(Proc(SelGap, {org, id, QString(), QString(), QStringLiteral("0"), QStringLiteral("EMP_TARGETPOS")})))
        return;
    FetchRow();
    if (!gFound)
        return;
    // A stored target that the list no longer offers (an inactive position) is shown all the same.
    const QString item = gData[1];
    // The stored text is matched against the combo items exactly and untrimmed.
    int index = cboTargetPosition->findText(item);
    if (index < 0) {
        cboTargetPosition->addItem(item);
        index = cboTargetPosition->count() - 1;
    }
    cboTargetPosition->setCurrentIndex(index);
}

void frmGapAnalysis::LoadGapGrid(Side side)
{
    Grid* g = grid(side);
    const QString pos = positionId(side);
    g->clearRows();
    // The fifth argument is the score, "0" for every read, and the last one is CURRENT_COMP or
    // TARGET_COMP.
    if (picture(side).read(Proc(SelGap, {organisationCode(), emp->admittedId(), pos, QString(), QStringLiteral("0"),
                                         QString::fromLatin1(kindOf(side == Side::Current)) + QStringLiteral("_COMP")})))
        FillGrid(g);
    // A side counts as new when it has no rows or when row 1's score is blank. For example, three
    // rows read with an empty first score make the side new, so key releases in its score column
    // ask for proposals.
    const bool rows = g->maxRows() > 0;
    const bool isNew = !rows || IsBlank(g->text(ScoreCol, 1));
    if (side == Side::Current) {
        cmdUpdate->setEnabled(rows);
        fraCurrent->setEnabled(rows);
        CurrentIsNew = isNew;
    } else {
        fraTarget->setEnabled(rows);
        TargetIsNew = isNew;
        // Recording the employee and position read for makes targetSideLoaded true for exactly
        // this pair, even when the read brought no rows.
        targetEmp_ = emp->admittedId();
        targetPos_ = pos;
    }
}

void frmGapAnalysis::LoadGapRemark(Side side)
{
    QPlainTextEdit* box = side == Side::Current ? txtCRemark : txtTRemark;
    // Only the target box is emptied here; the current one is emptied by employeeAdmitted before
    // its load.
    if (side == Side::Target)
        box->clear();
    if (!picture(side).read(Proc(SelGap, {organisationCode(), emp->admittedId(), positionId(side), QString(),
                                          QStringLiteral("0"),
                                          QString::fromLatin1(kindOf(side == Side::Current)) + QStringLiteral("_REMARK")})))
        return;
    FetchRow();
    if (gFound)
        box->setPlainText(gData[1].trimmed());
}

void frmGapAnalysis::LoadTargetSide()
{
    targetPicture_.begin(WriteGap, {organisationCode(), emp->admittedId()});
    LoadGapGrid(Side::Target);
    LoadGapRemark(Side::Target);
    // Reset after the reads, because setPlainText on the remark emits textChanged, which would
    // otherwise mark the freshly read side as typed.
    targetTyped_ = false;
}

bool frmGapAnalysis::targetSideLoaded() const
{
    // True only when the target rows were read for the admitted employee and for the position the
    // combo shows now, compared without regard to case. An empty targetPos_ makes it false at
    // once.
    return !targetPos_.isEmpty() && !IsBlank(emp->admittedId())
        && targetEmp_.compare(emp->admittedId(), Qt::CaseInsensitive) == 0
        && targetPos_.compare(targetPositionId(), Qt::CaseInsensitive) == 0;
}

// --- tabs, positions and typing ---------------------------------------------------------

void frmGapAnalysis::tabChanged(int index)
{
    // On the target tab the current frame is locked. The target side opens only when there is a
    // position list and a current position.
    if (index == 1) {
        fraCurrent->setEnabled(false);
        const bool open = cboTargetPosition->count() > 0 && !IsBlank(txtCurrentPos->text());
        cboTargetPosition->setEnabled(open);
        // The side is read again, unless it is this employee's and position's and holds
        // entries typed since it was read: those are kept.
        if (open && !(targetSideLoaded() && targetTyped_))
            LoadTargetSide();
        fraTarget->setEnabled(open && grdTarget->maxRows() > 0);
    } else {
        fraTarget->setEnabled(false);
        fraCurrent->setEnabled(grdCurrent->maxRows() > 0);
    }
}

void frmGapAnalysis::targetPositionChosen()
{
    // Every pick reads the side anew and drops anything typed for the previous position.
    LoadTargetSide();
}

void frmGapAnalysis::scoreKeyUp(Side side)
{
    Grid* g = grid(side);
    const int row = g->activeRow();
    // Only releases in the score column of a data row count; the header row and the other columns
    // are ignored.
    if (g->activeCol() != ScoreCol || row < 1 || row > g->maxRows())
        return;
    const QString s = g->text(ScoreCol, row).trimmed();
    const bool isNew = side == Side::Current ? CurrentIsNew : TargetIsNew;
    if (isNew) {
        // Both flags fall back to "0" when there is no proposal, so a cleared or non-numeric score
        // also resets them.
        QString training = QStringLiteral("0"), performance = QStringLiteral("0");
        // Only a number can have a proposal (a pasted text passes the key filter).
        if (!s.isEmpty() && IsPlainNumber(s)
            && ExecSQL(Proc(SelGap, {organisationCode(), emp->admittedId(), positionId(side),
                                     CodeRight(g->text(1, row), 10), s, QStringLiteral("TRAINING")}))) {
            FetchRow();
            if (gFound) {
                training = gData[1];
                performance = gData[2];
            }
        }
        g->setValue(4, row, training);
        g->setValue(5, row, performance);
    }
    // Only the target side is compared with the current scores, and only after its flags have been
    // set.
    if (side == Side::Target)
        CheckTargetAboveCurrent(row);
}

void frmGapAnalysis::CheckTargetAboveCurrent(int row)
{
    const QString s = grdTarget->text(ScoreCol, row).trimmed();
    if (s.isEmpty())
        return;
    // Example: the current row for the same structure holds 60 and the target is typed as 75.
    // Since 60 < 75, the message shows and the target cell is emptied; a target of 60 stays. A
    // blank or non-numeric current score counts as 0, so any target above 0 is refused.
    const std::optional<qint32> t = WholeScore(s);
    if (!t)
        return;   // not a number: the save refuses it
    const QString k = grdTarget->text(1, row).trimmed();
    // Structures are matched on the trimmed column-1 text. When the current side has no such row,
    // the target score stays.
    for (int r = 1; r <= grdCurrent->maxRows(); ++r) {
        if (grdCurrent->text(1, r).trimmed() != k)
            continue;
        if (WholeScore(grdCurrent->text(ScoreCol, r)).value_or(0) < *t) {
            ShowMessage(MsgTargetAboveCurrent, QString(), QString(), MsgTypeExclamation);
            grdTarget->setText(ScoreCol, row, QString());
            return;
        }
    }
}

// --- saving -----------------------------------------------------------------------------

// Every scored row of a side: present ("200" with the score header), a number ("206" with
// the header) and not above 100 ("349").  The target side may also be left wholly unscored.
bool frmGapAnalysis::ValidateSide(Side side)
{
    Grid* g = grid(side);
    if (side == Side::Target) {
        // A target side with no score at all passes untouched, but a single score makes every row
        // of it required.
        bool anyScore = false;
        for (int row = 1; row <= g->maxRows() && !anyScore; ++row)
            anyScore = !IsBlank(g->text(ScoreCol, row));
        if (!anyScore)
            return true;
    }
    for (int row = 1; row <= g->maxRows(); ++row) {
        // The refused cell takes the focus, its side's tab up.
        const QString s = g->text(ScoreCol, row).trimmed();
        if (s.isEmpty())
            return RefuseCell(g, ScoreCol, row, MsgRequiredField, scoreHeader());
        if (!IsPlainNumber(s))
            return RefuseCell(g, ScoreCol, row, MsgNotNumeric, scoreHeader());
        // The limit applies to the decimal value before rounding, so "100.4" passes here and the
        // save writes 100.
        if (s.toDouble() > 100)
            return RefuseCell(g, ScoreCol, row, MsgScoreOver100);
    }
    return true;
}

bool frmGapAnalysis::SaveData()
{
    // Nothing is checked or written unless an employee is admitted and RefuseUnstorableText
    // accepts the form's entries.
    if (!emp->requireAdmitted() || !RefuseUnstorableText(this))
        return false;
    // Whether the target side takes part is decided once, here, and the same decision governs its
    // validation, its compare and its writes.
    const bool target = targetSideLoaded();
    if (!ValidateSide(Side::Current) || (target && !ValidateSide(Side::Target)))
        return false;

    // The employee as loaded: the key of both pictures.
    const QString org = picture_.key().value(0);
    const QString id = picture_.key().value(1);
    const QString zero = QStringLiteral("0");
    // A blank score stays blank, and such rows are not added. Any other score is written as its
    // whole number, so "72.5" becomes 72.
    const auto score = [](const Grid* g, int row) {
        const QString s = g->text(ScoreCol, row).trimmed();
        return s.isEmpty() ? s : QString::number(WholeScore(s).value_or(0));
    };
    const auto write = [&](const QString& pos, const QString& sub, const QString& sc, const QString& training,
                           const QString& perf, const QString& remark, const char* action, const QString& kind) {
        return ExecSQLQuiet(Proc(WriteGap, {org, id, pos, sub, sc, training, perf, remark,
                                            QString::fromLatin1(action), kind}));
    };
    // A side by replacement: its rows (the scored ones), then its remark deleted and, when
    // there is one, added again.
    const auto writeSide = [&](Side side) {
        const Grid* g = grid(side);
        const QString pos = positionId(side);
        const QString kind = QString::fromLatin1(kindOf(side == Side::Current));
        const QString remark = remarkText(side == Side::Current ? txtCRemark : txtTRemark);
        // The DEL with a blank structure and score comes first, so rows left unscored now are
        // absent after the save.
        bool ok = write(pos, QString(), QString(), zero, zero, zero, "DEL", kind);
        QVector<QStringList> rows;   // the scored rows, as one statement of their calls
        for (int row = 1; ok && row <= g->maxRows(); ++row)
            if (!IsBlank(g->text(ScoreCol, row)))
                rows.append({org, id, pos, CodeRight(g->text(1, row), 10), score(g, row), g->value(4, row),
                             g->value(5, row), remark, QStringLiteral("ADD"), kind});
        ok = ok && ExecRowsQuiet(WriteGap, rows);
        const int last = g->maxRows();
        // The current side's remark calls name its last row's structure and score; the target
        // side's calls name no structure and a score of "0".
        const QString lastSub = last > 0 && side == Side::Current ? CodeRight(g->text(1, last), 10) : QString();
        const QString lastScore = last > 0 && side == Side::Current ? score(g, last) : zero;
        const QString remarkKind = kind + QStringLiteral("_REMARK");
        ok = ok && write(pos, lastSub, lastScore, zero, zero, remark, "DEL", remarkKind);
        // A target side without rows keeps no remark.
        if (ok && !remark.isEmpty() && (side == Side::Current || last > 0))
            ok = write(pos, lastSub, lastScore, zero, zero, remark, "ADD", remarkKind);
        return ok;
    };

    {
        // Everything from the turns to the last write runs inside this transaction.
        Transaction save;
        const QString targetPos = targetPositionId();
        const QString setTarget = QStringLiteral("sp_kv_insUpdDelTargetPosition");
        // The employee's turns, in the order every save takes them (the gap rows', then the
        // target positions'), before what the screen shows is compared with what is stored.
        if (!LoadedPicture::TakeTurn(WriteGap, picture_.key())
            || (!targetPos.isEmpty() && !LoadedPicture::TakeTurn(setTarget, picture_.key()))
            || !picture_.stillStored() || (target && !targetPicture_.stillStored()))
            return false;   // shown; the entries stay
        bool ok = true;
        // With no target position chosen the stored one stays as it is.
        if (!targetPos.isEmpty()) {
            // The stored target position is replaced by a DEL and then an ADD of the chosen one,
            // before either side is written.
            ok = ExecSQLQuiet(Proc(setTarget, {org, id, targetPos, QStringLiteral("DEL")}))
                && ExecSQLQuiet(Proc(setTarget, {org, id, targetPos, QStringLiteral("ADD")}));
        }
        ok = ok && writeSide(Side::Current);
        if (target)
            ok = ok && writeSide(Side::Target);
        if (!ok || !save.commit()) {
            ShowFailure();   // nothing of the save stays; both sides keep what the user entered
            return false;
        }
    }
    // After the commit both sides are read again, which begins fresh pictures, so the next save
    // compares against what was just stored.
    LoadEmployeeSide();
    if (target)
        LoadTargetSide();
    return true;
}

void frmGapAnalysis::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch stays in scope through SaveData. Only when met() reports a change made elsewhere
    // is the employee read again after a failure.
    const ChangedElsewhereWatch changed;
    if (!SaveData()) {
        if (changed.met())
            employeeAdmitted();   // "914": read again as choosing the employee again, it shows what is stored
        return;
    }
    ShowStatusLabel(HintSaved);
    // Showing tab 0 runs tabChanged when the target tab was up, which locks the target frame.
    tabGap->setCurrentIndex(0);
}

void frmGapAnalysis::cmdCancel_Click()
{
    const CancelWatch cancelling;
    ShowStatusLabel(QString());
    ClearForm();
    cboTargetPosition->setEnabled(false);
    cmdUpdate->setEnabled(false);
    // After the reset, the focus returns to the employee id so a new choice can start.
    emp->cboEmpID->setFocus();
}

void frmGapAnalysis::cmdExit_Click()
{
    close();
}
