/*
 * Shows the training-needs courses and the budget of one organisation, cost centre and year,
 * optionally narrowed to one course category. Choosing an organisation refills the three key
 * combos. A change of cost centre, year or category reloads the course grid and then
 * RefreshBudgetAndLock. That method records the key it read in shown_ and the stored budget in
 * loadedBudget_, and decides whether the budget box may be edited. Leaving the box saves the typed
 * budget under shown_. The save runs under the cost centre's turn and only while the stored budget
 * still equals loadedBudget_. The Detail button opens the course's need entries and reloads on
 * return.
 */
#include "needs/frmTNATransaction.h"

#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/loadedpicture.h"
#include "core/platform.h"
#include "core/querylayer.h"
#include "core/texts.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/pickers.h"
#include "courses/frmCourseContent.h"
#include "needs/frmTNATransaction2.h"
#include "needs/frmTrainingMatrix.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One selection procedure; its last mode argument picks what it returns: COSTCENTER, Year, COURSE,
// COURSECATG or EXPIRE.
const QString kNeeds = QStringLiteral("sp_kv_seltnatransaction");
// Added as the last category item; choosing it lists the courses of every category (mode COURSE).
const QString kAll = QStringLiteral("<ALL>");

// A right-aligned figure box, at most 140 pixels wide.
QLineEdit* figure(QWidget* parent, const char* name, bool readOnly)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setReadOnly(readOnly);
    t->setAlignment(Qt::AlignRight);
    t->setMaximumWidth(140);
    return t;
}

// Two decimals, used both for showing amounts and for comparing budgets in budgetStillStored. For
// example, 1000 and 1000.004 both give "1000.00" and count as equal.
QString money(double amount) { return QString::number(amount, 'f', 2); }

const QString kBudgetWrite = QStringLiteral("sp_kv_insdelbudget");

} // namespace

frmTNATransaction::frmTNATransaction(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTNATransaction"));
    setWindowTitle(QStringLiteral("Training Needs"));
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    lblFinID = NamedLabel(this, "lblFinIDCaption", "Cost Center");
    cboFinID = NamedCombo(this, "cboFinID");
    lblYear = NamedLabel(this, "lblYear", "Year");
    cboYear = NamedCombo(this, "cboYear");
    lblGroupBy = NamedLabel(this, "lblGroupBy", "Course Category");
    cboCategory = NamedCombo(this, "cboCategory");
    grdDetail = NamedGrid(this, "grdDetail", {"Course", "Cost/person", "No. of Person", "Total Cost", "Detail"},
                          {40, 12, 12, 12, 8});
    for (int col = 1; col <= 4; ++col)
        grdDetail->setColumnLocked(col, true);
    for (int col = 2; col <= 4; ++col)
        grdDetail->setColumnAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    grdDetail->setColumnType(5, Grid::CellType::Button);
    grdDetail->setList(true);
    lblBudget = NamedLabel(this, "lblBudget", "Budget");
    txtBudget = figure(this, "txtBudget", false);
    InstallAmountBox(txtBudget);
    // The filter routes the box's focus-out to txtBudget_LostFocus, which is where the budget is
    // saved.
    txtBudget->installEventFilter(this);
    lblCost = NamedLabel(this, "lblCost", "- Total Cost");
    txtCost = figure(this, "txtCost", true);
    lblBalance = NamedLabel(this, "lblBalance", "= Balance");
    txtBalance = figure(this, "txtBalance", true);
    cmdMatrix = new QPushButton(QStringLiteral("Training Matrix"), this);
    cmdMatrix->setObjectName(QStringLiteral("cmdMatrix"));
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    auto* keys = new QGridLayout;
    keys->addWidget(lblOrgan, 0, 0);
    keys->addWidget(cboOrgan, 0, 1, 1, 3);
    keys->addWidget(lblFinID, 1, 0);
    keys->addWidget(cboFinID, 1, 1);
    keys->addWidget(lblYear, 1, 2);
    keys->addWidget(cboYear, 1, 3);
    keys->addWidget(lblGroupBy, 2, 0);
    keys->addWidget(cboCategory, 2, 1, 1, 3);
    keys->setColumnStretch(1, 1);
    keys->setColumnStretch(3, 1);
    auto* figures = new QGridLayout;
    figures->setColumnStretch(0, 1);
    figures->addWidget(lblBudget, 0, 1);
    figures->addWidget(txtBudget, 0, 2);
    figures->addWidget(lblCost, 1, 1);
    figures->addWidget(txtCost, 1, 2);
    figures->addWidget(lblBalance, 2, 1);
    figures->addWidget(txtBalance, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(grdDetail, 1);
    layout->addLayout(figures);
    layout->addLayout(ButtonRow({cmdMatrix, cmdExit}));

    OnChoose(cboOrgan, this, &frmTNATransaction::cboOrgan_Click);
    OnChoose(cboFinID, this, &frmTNATransaction::cboFinID_Click);
    // The year shares the cost centre's handler, which loads courses only when both are chosen.
    OnChoose(cboYear, this, &frmTNATransaction::cboFinID_Click);
    // LoadTnaCourses checks the cost centre and year itself, so a category chosen early loads
    // nothing.
    OnChoose(cboCategory, this, &frmTNATransaction::LoadTnaCourses);
    connect(grdDetail, &Grid::buttonClicked, this, &frmTNATransaction::grdDetail_ButtonClicked);
    connect(grdDetail, &Grid::doubleClicked, this, &frmTNATransaction::grdDetail_DblClick);
    connect(cmdMatrix, &QPushButton::clicked, this, &frmTNATransaction::cmdMatrix_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);

    resize(720, 540);
    CenterForm(this);
    // ClearFigures runs before the organisations are filled, so the budget box stays read-only
    // until some key's figures have been read.
    ClearFigures();
    FillOrganisation(cboOrgan);
}

QString frmTNATransaction::organisation() const { return OrganisationCode(cboOrgan); }

void frmTNATransaction::cboOrgan_Click()
{
    // The cost centres, the years and the categories of the organisation, each choosing its
    // first item (which reloads the courses and the figures).  Nothing of the organisation
    // chosen before stays: an organisation without them shows no courses and no budget.
    for (QComboBox* c : {cboFinID, cboYear, cboCategory})
        c->clear();
    grdDetail->clearRows();
    ClearFigures();
    // cboFinID was just cleared, so the cost centres are asked for with an empty cost centre.
    if (ExecSQL(Proc(kNeeds, {organisation(), cboFinID->currentText(), QString(), QStringLiteral("0"), gUserID,
                              QStringLiteral("COSTCENTER")})))
        FillCombo(cboFinID, true);
    // Runs after cboFinID is filled, so the years are asked for with the cost centre now shown in
    // that combo.
    if (ExecSQL(Proc(kNeeds, {organisation(), cboFinID->currentText(), QString(), QStringLiteral("0"), gUserID,
                              QStringLiteral("Year")})))
        FillCombo(cboYear, true);
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selSkillType"), {organisation(), QString(), QStringLiteral("DESC_ID")})))
        FillCombo(cboCategory, true);
    // kAll is appended after the categories, so it is always last and is the only item when the
    // category query fails.
    cboCategory->addItem(kAll);
}

void frmTNATransaction::cboFinID_Click()
{
    if (!IsBlank(cboFinID->currentText()) && !IsBlank(cboYear->currentText())) {
        LoadTnaCourses();
    } else {
        grdDetail->clearRows();
        ClearFigures();
    }
}

void frmTNATransaction::LoadTnaCourses()
{
    const QString cc = cboFinID->currentText(), year = cboYear->currentText().trimmed();
    // Without a cost centre or a year there is nothing to show, and no budget to change.
    if (IsBlank(cc) || year.isEmpty()) {
        grdDetail->clearRows();
        ClearFigures();
        return;
    }
    const bool all = cboCategory->currentText() == kAll;
    QStringList args{organisation(), cc, QString(), year, gUserID,
                     all ? QStringLiteral("COURSE") : QStringLiteral("COURSECATG")};
    // A single category adds its code, taken from the item text by CodeRight with 10, as a seventh
    // argument.
    if (!all)
        args << CodeRight(cboCategory->currentText(), 10);
    if (!ExecSQL(Proc(kNeeds, args))) {
        // The courses of the key chosen before are not those of this one.
        grdDetail->clearRows();
        ClearFigures();
        return;
    }
    FillGrid(grdDetail);
    // Each row, up to maxRows, gets the caption of the button in column 5.
    for (int row = 1; row <= grdDetail->maxRows(); ++row)
        grdDetail->setText(5, row, QStringLiteral("Detail"));
    // The figures are refreshed only after a successful course read; a failed read cleared them
    // above.
    RefreshBudgetAndLock();
}

void frmTNATransaction::ClearFigures()
{
    // An empty shown_ makes txtBudget_LostFocus save nothing, and the box becomes read-only until
    // figures are read again.
    shown_ = {};
    txtBudget->setText(QStringLiteral("0.00"));
    txtCost->setText(QStringLiteral("0.00"));
    txtBalance->setText(QStringLiteral("0.00"));
    txtBudget->setReadOnly(true);
}

void frmTNATransaction::ShowBalance()
{
    // Balance is budget minus cost; for example, 5000 and 1200.5 give "3799.50". A text that is no
    // number counts as 0.
    txtBalance->setText(money(txtBudget->text().toDouble() - txtCost->text().toDouble()));
}

void frmTNATransaction::RefreshBudgetAndLock()
{
    // The key is taken once here; the save later writes to shown_, the key whose budget was read,
    // and not to whatever the combos show then.
    const Key key{organisation(), cboFinID->currentText(), cboYear->currentText().trimmed()};
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selbudgetamount"), {key.org, key.costCentre, key.year}))) {
        ClearFigures();
        return;
    }
    FetchRow();
    // Column 1 is the budget and column 2 the cost; without a row both are 0, and 0 is what a
    // later save compares against.
    loadedBudget_ = gFound ? gData[1].toDouble() : 0;
    txtBudget->setText(gFound ? money(gData[1].toDouble()) : QStringLiteral("0.00"));
    txtCost->setText(gFound ? money(gData[2].toDouble()) : QStringLiteral("0.00"));
    ShowBalance();

    // Read-only when the period is locked and the server finds the year closed for this user.
    bool closed = false;
    if (ExecSQL(Proc(QStringLiteral("sp_kv_seltnaperiod"), {key.org, QString(), QStringLiteral("SELDETAIL")}))) {
        bool locked = false;
        // The year is normalised as a plain integer before it is compared with column 0 of each
        // period.
        const QString year = QString::number(key.year.toInt());
        for (const QStringList& period : ResultRows())
            locked = locked || (period.value(0) == year && period.value(3) == QLatin1String("1"));
        // EXPIRE is asked only for a locked year; any row it returns means the year is closed for
        // this user.
        if (locked
            && ExecSQL(Proc(kNeeds, {key.org, key.costCentre, QString(), key.year, gUserID,
                                     QStringLiteral("EXPIRE")}))) {
            FetchRow();
            closed = gFound;
        }
    }
    // The box is read-only only when both hold; a failure of either query leaves it editable.
    txtBudget->setReadOnly(closed);
    // shown_ is set last, and only after the budget read succeeded.
    shown_ = key;
}

void frmTNATransaction::txtBudget_LostFocus()
{
    // Nothing is saved while the box is read-only or no key's figures are shown.
    if (txtBudget->isReadOnly() || shown_.year.isEmpty())
        return;
    // A blank budget becomes 0.00 and is saved as zero.
    if (IsBlank(txtBudget->text()))
        txtBudget->setText(QStringLiteral("0.00"));
    // A pasted text that is no amount is kept and refused, the cursor back on it.
    if (!IsPlainNumber(txtBudget->text())) {
        txtBudget->setFocus();
        ShowMessage(MsgNotNumeric, u' ' + lblBudget->text(), QString(), MsgTypeExclamation);
        return;
    }
    if (!AmountFits(txtBudget->text())) {
        txtBudget->setFocus();
        ShowMessage(MsgTooManyDigits, u' ' + lblBudget->text(), QString(), MsgTypeExclamation);
        return;
    }
    ShowBalance();
    // Saved every time the box is left, changed or not; in the cost centre's turn and only while
    // the stored budget is still the one shown before (another workstation's is never undone).
    const double typed = txtBudget->text().toDouble();
    const auto save = [&] {
        Transaction tx;
        return budgetStillStored()
            && ExecSQL(Proc(kBudgetWrite, {shown_.org, shown_.costCentre, shown_.year, txtBudget->text(),
                                           QStringLiteral("0"), QStringLiteral("INSDEL")}))
            && tx.commit();
    };
    const ChangedElsewhereWatch changed;
    // Any other failure keeps loadedBudget_ and the typed text as they are.
    if (!save()) {
        if (changed.met())
            RefreshBudgetAndLock();   // "914": the figures read again show the stored budget
        return;
    }
    loadedBudget_ = typed;
}

bool frmTNATransaction::budgetStillStored() const
{
    // The turn is taken on the write procedure for the same key first, then the stored budget is
    // read again inside the caller's transaction.
    if (!LoadedPicture::TakeTurn(kBudgetWrite, {shown_.org, shown_.costCentre, shown_.year})
        || !ExecSQL(Proc(QStringLiteral("sp_kv_selbudgetamount"), {shown_.org, shown_.costCentre, shown_.year})))
        return false;
    FetchRow();
    // Only the budget counts: needs entered meanwhile change the cost, not what is saved here.
    if (money(gFound ? gData[1].toDouble() : 0) != money(loadedBudget_)) {
        LoadedPicture::ShowChangedElsewhere();
        return false;
    }
    return true;
}

bool frmTNATransaction::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtBudget && event->type() == QEvent::FocusOut)
        txtBudget_LostFocus();
    // The event is passed on, so focus handling continues as usual.
    return QWidget::eventFilter(watched, event);
}

void frmTNATransaction::grdDetail_ButtonClicked(int col, int row)
{
    // Only the button column reacts, and only on rows within maxRows.
    if (col != 5 || row < 1 || row > grdDetail->maxRows())
        return;
    const QString course = CodeRight(grdDetail->text(1, row), 10);
    // The detail form receives the organisation, cost centre and year before FillCourse. The
    // course is then located by the code taken from column 1. The form is deleted once its modal
    // run ends.
    auto* detail = new frmTNATransaction2;
    detail->txtRegisNo->setText(organisation());
    detail->lblFinID->setText(cboFinID->currentText());
    detail->lblYear->setText(cboYear->currentText());
    detail->FillCourse();
    LocateComboItem(detail->cboCourse, course, 10, QStringLiteral("R"));
    platform().execModal(detail);
    delete detail;
    // Re-reading through the key check shows what the detail form changed, or clears the grid when
    // the key is now incomplete.
    cboFinID_Click();
}

void frmTNATransaction::grdDetail_DblClick(int, int)
{
    // gCallerForm is set before the course content form opens.
    gCallerForm = QStringLiteral("frmtnatransaction");
    frmCourseContent content;
    platform().execModal(&content);
}

void frmTNATransaction::cmdMatrix_Click()
{
    frmTrainingMatrix matrix;
    platform().execModal(&matrix);
}
