/*
 * Builds the shared appraisal screen, where an organisation, an admitted employee, a revision year
 * and a period select a grid of rows, and a row's level choice fills its score and refreshes the
 * totals. Control runs from organisation to LoadRevisionAndLevels (years, extras, LevelCount),
 * from year to the period list, and from period, with an employee admitted, to the subclass's
 * loadRows, which reads the stored rows through picture_. SaveData validates, checks picture_
 * against the key the boxes show and against what is still stored, then deletes and rewrites the
 * counted rows in one Transaction. The constructor only builds and connects widgets; finishSetup,
 * run by the subclass after adding its own, loads organisations and data.
 */
#include "appraisal/appraisalscreen.h"

#include "appraisal/employeefields.h"
#include "appraisal/scoremath.h"
#include "core/callrows.h"
#include "core/dberrors.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/masteredit.h"
#include "core/ui/pickers.h"
#include "core/ui/textentry.h"
#include "report/report.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Total and maximum captions are sunken panel labels, not edit boxes, at least 90 pixels wide so
// an empty one keeps its place.
QLabel* captionPanel(QWidget* parent, const char* name)
{
    auto* l = NamedControl<QLabel>(parent, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setMinimumWidth(90);
    return l;
}

} // namespace

AppraisalScreen::AppraisalScreen(const Setup& setup, QWidget* parent)
    : QWidget(parent), setup_(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.title);
    lblOrgan = NamedLabel(this, "lblOrgan", "Organisation");
    cboOrgan = NamedCombo(this, "cboOrgan");
    // The three employee callbacks differ in scope: reset clears the whole form and reloads years
    // and levels, admitted runs the period step, letGo drops only what the employee loaded.
    emp = new EmployeeChoice(this, cboOrgan, {.reset = [this] {
                                                  ClearForm();
                                                  LoadRevisionAndLevels();
                                              },
                                              .admitted = [this] { periodChosen(); },
                                              // (the organisation's years and periods stay)
                                              .letGo = [this] { letEmployeeGo(); }});
    lblRevYear = NamedLabel(this, "lblRevYear", "Revision Year");
    cboRevYear = NamedCombo(this, "cboRevYear");
    lblRevPeriod = NamedLabel(this, "lblRevPeriod", "Revision Period");
    cboRevPeriod = NamedCombo(this, "cboRevPeriod");
    grid = NamedGrid(this, setup.gridName.toLatin1().constData(), setup.headers);
    // Widths are indexed from grid column 1 (row 0 holds headers), so widths[0] sizes column 1;
    // e.g. widths {30, 8} size columns 1 and 2 only.
    for (int col = 1; col <= setup.widths.size(); ++col)
        grid->setColumnWidth(col, grid->widthForChars(setup.widths[col - 1]));
    // Weightage cells take at most 4 numeric characters, enough for a value such as 0.25.
    grid->setColumnMaxLength(setup.weightageCol, 4);
    grid->setColumnNumeric(setup.weightageCol, true);
    // Column 1 decides whether a row counts and the score column is filled only from the level
    // lookup, so the user can edit neither.
    grid->setColumnLocked(1, true);
    grid->setColumnLocked(setup.scoreCol, true);
    lblTotScore = NamedLabel(this, "lblTotScore", "Total Score");
    txtTotScore = captionPanel(this, "txtTotScore");
    lblMaxScore = NamedLabel(this, "lblMaxScore", "Max. Score");
    txtMaxScore = captionPanel(this, "txtMaxScore");
    cmdUpdate = CaptionedButton(this, "cmdUpdate", ButtonPicture::Save);
    cmdCancel = CaptionedButton(this, "cmdCancel", ButtonPicture::Cancel);
    cmdPrint = CaptionedButton(this, "cmdPrint", ButtonPicture::Print);
    cmdExit = CaptionedButton(this, "cmdExit", ButtonPicture::Exit);

    fields = EmployeeFields(lblOrgan, cboOrgan, emp, lblRevYear, cboRevYear, lblRevPeriod, cboRevPeriod);
    totals = new QHBoxLayout;
    totals->addWidget(lblTotScore);
    totals->addWidget(txtTotScore);
    totals->addSpacing(16);
    totals->addWidget(lblMaxScore);
    totals->addWidget(txtMaxScore);
    totals->addStretch(1);
    layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(grid, 1);
    layout->addLayout(totals);
    layout->addLayout(ButtonRow({cmdUpdate, cmdCancel, cmdPrint, cmdExit}));
    resize(780, 520);

    // A new organisation invalidates everything shown: the employee, both revision lists and the
    // rows go, then years and LevelCount are read for it.
    OnChooseCall(cboOrgan, this, [this] {
        ClearForm();
        LoadRevisionAndLevels();
    });
    OnChoose(cboRevYear, this, &AppraisalScreen::yearChosen);
    OnChoose(cboRevPeriod, this, &AppraisalScreen::periodChosen);
    connect(grid, &Grid::clicked, this, [this](int, int row) {
        // Row 0 is the header row; only data rows get a level list.
        if (row >= 1)
            RetrieveFillStatus(row);
    });
    connect(grid, &Grid::keyDown, this, [this](int, Qt::KeyboardModifiers) {
        // The key signal carries no row, so the active row is used.
        if (grid->activeRow() >= 1)
            RetrieveFillStatus(grid->activeRow());
    });
    connect(grid, &Grid::changed, this, [this](int col, int row) {
        // Only edits to the level column trigger a score lookup; a weightage edit leaves the
        // totals as they are.
        if (col == setup_.levelCol && row >= 1)
            showLevel(row);
    });
    connect(cmdUpdate, &QPushButton::clicked, this, &AppraisalScreen::cmdUpdate_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &AppraisalScreen::cmdCancel_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &AppraisalScreen::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &AppraisalScreen::cmdExit_Click);
}

void AppraisalScreen::finishSetup()
{
    // What a screen adds below the grid comes before the buttons in the tab order.
    TabOrderLast(this, {cmdUpdate, cmdCancel, cmdPrint, cmdExit});
    // Centring, labels and the first data load happen here, not in the constructor, so that they
    // run after the subclass has built its part.
    CenterForm(this);
    RetrieveLabel();
    FillOrganisation(cboOrgan, true);
    ClearForm();
    LoadRevisionAndLevels();
}

void AppraisalScreen::RetrieveLabel()
{
    BusyScope busy;
    labels.apply(setup_.formName);
}

QString AppraisalScreen::organisationCode() const
{
    return OrganisationCode(cboOrgan);
}

QString AppraisalScreen::periodId() const
{
    return CodeRight(cboRevPeriod->currentText(), 10);
}

QString AppraisalScreen::header(int col) const
{
    return grid->text(col, 0);
}

void AppraisalScreen::ClearForm()
{
    // ClearForm empties the year and period lists without refilling them; callers follow it with
    // LoadRevisionAndLevels.
    emp->reset();
    cboRevYear->clear();
    cboRevPeriod->clear();
    letEmployeeGo();
}

void AppraisalScreen::letEmployeeGo()
{
    picture_.clear();
    grid->clearRows();
    // Update and Print stay off until loadRows enables them; Cancel and Exit stay usable with
    // nothing loaded.
    grid->setEnabled(false);
    txtTotScore->clear();
    txtMaxScore->clear();
    cmdPrint->setEnabled(false);
    cmdUpdate->setEnabled(false);
    cmdCancel->setEnabled(true);
    cmdExit->setEnabled(true);
}

void AppraisalScreen::LoadRevisionAndLevels()
{
    const QString org = organisationCode();
    // Years come from the revision query in DISTINCT mode; when it fails the year list stays
    // empty.
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selRevision"), {org, QString(), QStringLiteral("0"), QStringLiteral("DISTINCT")})))
        FillCombo(cboRevYear, true);
    loadExtras();
    // LevelCount falls back to 5 when the count query fails or returns no row; otherwise it is
    // gData[1] of the COUNTSCORE answer.
    LevelCount = 5;
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selScoreLevel"), {org, QString(), QStringLiteral("COUNTSCORE")}))) {
        FetchRow();
        if (gFound)
            LevelCount = gData[1].toInt();
    }
}

void AppraisalScreen::yearChosen()
{
    picture_.clear();   // the rows shown are another year's until a period is read
    cboRevPeriod->clear();
    if (ExecSQL(Proc(QStringLiteral("sp_kv_selRevision"),
                     {organisationCode(), QString(), cboRevYear->currentText().trimmed(), QStringLiteral("IDDESC")})))
        FillCombo(cboRevPeriod, true);
}

QStringList AppraisalScreen::shownKey() const
{
    // The order here (organisation, trimmed year, period code, admitted employee) is the key
    // beginPicture stores and SaveData compares, so both must keep it.
    return {organisationCode(), cboRevYear->currentText().trimmed(), periodId(), emp->admittedId()};
}

void AppraisalScreen::beginPicture()
{
    // The picture is keyed by the delete statement's procedure name together with the shown key.
    picture_.begin(deleteStatement().name, shownKey());
}

void AppraisalScreen::periodChosen()
{
    // The picture is dropped before the checks, so a step that returns early leaves nothing a save
    // could write.
    picture_.clear();
    if (IsBlank(emp->admittedId()) || IsBlank(cboRevYear->currentText()) || IsBlank(cboRevPeriod->currentText()))
        return;
    loadRows();
}

bool AppraisalScreen::countedRow(int row) const
{
    // A row counts for totals, validation and saving only when its column 1 is not blank.
    return !IsBlank(grid->text(1, row));
}

void AppraisalScreen::RetrieveFillStatus(int row)
{
    BusyScope busy;
    QStringList items;
    // The quiet query means a failure shows no message and the level cell becomes an empty list;
    // each result row contributes its first value, trimmed.
    if (ExecSQLQuiet(Proc(QStringLiteral("sp_kv_selScoreLevel"), {organisationCode(), QString(), QStringLiteral("LEVEL")})))
        for (const QStringList& r : ResultRows())
            items << r.value(0).trimmed();
    grid->setCellType(setup_.levelCol, row, Grid::CellType::Combo);
    grid->setComboList(setup_.levelCol, row, items);
    showLevel(row);
}

void AppraisalScreen::showLevel(int row)
{
    // When the SCORE lookup fails or finds no row, the row's score and the totals are left
    // unchanged.
    const QString level = CodeRight(grid->text(setup_.levelCol, row), 10);
    if (!ExecSQL(Proc(QStringLiteral("sp_kv_selScoreLevel"), {organisationCode(), level, QStringLiteral("SCORE")})))
        return;
    FetchRow();
    if (!gFound)
        return;
    // showScore must read gData before ComputeTotals, whose own query replaces gData.
    showScore(row);
    ComputeTotals();     // the total follows the grid
}

void AppraisalScreen::ComputeTotals()
{
    QStringList scores;
    // Scores of uncounted rows are ignored even if filled.
    for (int row = 1; row <= grid->maxRows(); ++row)
        if (countedRow(row))
            scores << grid->text(setup_.scoreCol, row);
    QString maximum;
    // The maximum is the answer's setup_.maxColumn value, or empty when the read fails or finds
    // nothing.
    if (ExecSQL(maxStatement())) {
        FetchRow();
        if (gFound)
            maximum = gData[setup_.maxColumn];
    }
    const scoremath::TotalCaptions c = scoremath::AppraisalTotals(LevelCount, scores, maximum);
    txtMaxScore->setText(c.maximum);
    txtTotScore->setText(c.total);
}

bool AppraisalScreen::required(QWidget* focus, const QString& caption)
{
    return Refuse(focus, MsgRequiredField, caption);
}

bool AppraisalScreen::requiredCell(int col, int row)
{
    return RefuseCell(grid, col, row, MsgRequiredField, header(col));
}

bool AppraisalScreen::requireKey()
{
    // The first missing part, in the order employee, year, period, is reported and focused; later
    // ones are not checked.
    if (!emp->requireAdmitted())
        return false;
    if (IsBlank(cboRevYear->currentText()))
        return required(cboRevYear, lblRevYear->text());
    if (IsBlank(cboRevPeriod->currentText()))
        return required(cboRevPeriod, lblRevPeriod->text());
    return true;
}

// Stops at the first failing row; `more` runs for a row only after its weightage is present and
// numeric. Weightages 0.5 and 0.3 sum to 0.8, so the message carries that sum and 80 as the
// percentage, and the grid takes the focus.
bool AppraisalScreen::checkRows(const std::function<bool(int)>& more)
{
    QStringList weightages;
    for (int row = 1; row <= grid->maxRows(); ++row) {
        if (!countedRow(row))
            continue;
        const QString w = grid->text(setup_.weightageCol, row);
        if (IsBlank(w))
            return requiredCell(setup_.weightageCol, row);
        // Only digits and one point can be typed, but a paste passes the key filter.
        if (!IsPlainNumber(w))
            return RefuseCell(grid, setup_.weightageCol, row, MsgNotNumeric, header(setup_.weightageCol));
        weightages << w;
        if (!more(row))
            return false;
    }
    if (!scoremath::WeightagesTotalOne(weightages)) {
        // Said in the screen's unit too: the totals above the grid are percentages.
        scoremath::RunningSum sum;
        for (const QString& w : std::as_const(weightages))
            sum.add(w);
        ShowMessage(MsgWeightageNotOne,
                    QStringLiteral(" %1 (%2%).").arg(scoremath::D(sum.value()), scoremath::D(sum.value() * 100)),
                    QString(), MsgTypeExclamation);
        grid->setFocus();
        return false;
    }
    return true;
}

bool AppraisalScreen::SaveData()
{
    // General text checks run before the subclass's ValidateData, so a pasted unstorable character
    // is reported first.
    if (!RefuseUnstorableText(this) || !ValidateData())
        return false;
    // The writes name the key the boxes show: it must be the key whose rows were read.
    if (picture_.key() != shownKey())
        picture_.clear();
    {
        // The transaction spans the check, the delete and the writes; each early return leaves the
        // block without commit.
        Transaction save;
        if (!picture_.stillStored())
            return false;   // shown; the grid keeps what the user entered
        // All the employee's rows of the period are deleted first, so a row the user emptied in
        // column 1 disappears from storage.
        bool ok = ExecSQLQuiet(deleteStatement());
        // The rows go as one statement of their calls.
        QString proc;
        QVector<QStringList> rows;
        // The loop stops once ok is false; proc is the name of the last row's statement, all rows
        // being sent under it.
        for (int row = 1; ok && row <= grid->maxRows(); ++row) {
            if (!countedRow(row))
                continue;
            const Statement write = rowStatement(row);
            proc = write.name;
            rows.append(write.args);
        }
        ok = ok && ExecRowsQuiet(proc, rows);
        if (!ok || !save.commit()) {
            ShowFailure();   // nothing of the save stays; the grid keeps what the user entered
            return false;
        }
    }
    ShowStatusLabel(HintSaved);
    // After a successful save the form is reset, so the user chooses an employee again to see the
    // stored rows.
    ClearForm();
    LoadRevisionAndLevels();
    return true;
}

void AppraisalScreen::cmdUpdate_Click()
{
    ShowStatusLabel(HintSaving);
    // The watch is set before the save so that a refusal because another workstation changed the
    // rows can be told apart from other failures.
    const ChangedElsewhereWatch changed;
    if (SaveData())
        emp->cboEmpID->setFocus();   // a refusal leaves the cursor on what it names
    else if (changed.met())
        periodChosen();   // "914": the rows read again show what is stored
}

void AppraisalScreen::cmdCancel_Click()
{
    ClearForm();
    LoadRevisionAndLevels();
    emp->cboEmpID->setFocus();
    ShowStatusLabel(QString());
}

void AppraisalScreen::cmdPrint_Click()
{
    // Print does nothing, with no message, unless organisation, employee, year and period are all
    // chosen.
    if (IsBlank(cboOrgan->currentText()) || IsBlank(emp->admittedId()) || IsBlank(cboRevYear->currentText())
        || IsBlank(cboRevPeriod->currentText()))
        return;
    BusyScope busy;
    rpt.ResetReport();
    // The report takes its parameters by position; the totals go as the captions show them, so
    // they reflect the last ComputeTotals.
    rpt.ReportProcParam(0) = organisationCode();
    rpt.ReportProcParam(1) = cboRevYear->currentText().trimmed();
    rpt.ReportProcParam(2) = periodId();
    rpt.ReportProcParam(3) = emp->admittedId();
    rpt.ReportProcParam(4) = gLanguage.trimmed();
    rpt.ReportProcParam(5) = txtTotScore->text().trimmed();
    rpt.ReportProcParam(6) = txtMaxScore->text().trimmed();
    // An empty reportTitle in the Setup falls back to the window title.
    PrintReport(setup_.reportFile, QString(), setup_.reportTitle.isEmpty() ? windowTitle() : setup_.reportTitle);
}

void AppraisalScreen::cmdExit_Click()
{
    ShowStatusLabel(QString());
    // The status line is cleared before closing so no hint outlives the screen.
    close();
}
