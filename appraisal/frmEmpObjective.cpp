/*
 * Shows and saves one employee's objective appraisal for the chosen organisation, revision year
 * and period, on the same AppraisalScreen frame. Reads go through sp_kv_selDevObjective with an
 * item and a mode (DETAIL, DATA, MAXSCORE, DESC). Writes go through sp_kv_InsUpdDelObjective, with
 * DEL for the appraisal or UPD per row. Stored rows are kept in the picture as they were read;
 * when none are stored, the objectives that DATA offers fill the grid instead. A double click on a
 * key result area or objective opens its description, and validation refuses a row that lacks a
 * level or a target date, or whose date fits neither the date mask nor a valid date.
 */
#include "appraisal/frmEmpObjective.h"

#include "appraisal/frmObjDesc.h"
#include "appraisal/scoremath.h"
#include "core/dates.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/ui/controls.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"
#include "core/ui/pickers.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Item is a hidden column that holds the objective's item number, which DESC and UPD send.
enum Col { Kra = 1, Objective, TargetDate, Weightage, Level, Score, Remark, Item };

} // namespace

// Builds a whole-text pattern from gDateMask: each '#' matches one digit and every other character
// matches itself. With a mask of ##/##/####, "05/11/2024" matches but "5/11/2024" does not. An
// empty gDateSep refuses every text.
bool IsDateShaped(const QString& text)
{
    QString pattern;
    for (const QChar c : gDateMask)
        pattern += c == u'#' ? QStringLiteral("[0-9]") : QRegularExpression::escape(QString(c));
    return !gDateSep.isEmpty() && text.contains(gDateSep)
        && QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

frmEmpObjective::frmEmpObjective(QWidget* parent)
    : AppraisalScreen({.formName = QStringLiteral("frmEmpObjective"),
                       .title = QStringLiteral("Objective"),
                       .gridName = QStringLiteral("grdObjective"),
                       .headers = {QStringLiteral("Key Result Area"), QStringLiteral("Objective"),
                                   QStringLiteral("Target Date"), QStringLiteral("Max. Weightage"),
                                   QStringLiteral("Level"), QStringLiteral("Score "), QStringLiteral("Remark"),
                                   QString()},
                       .widths = {24, 24, 11, 14, 20, 6, 24, 0},
                       .weightageCol = Weightage,
                       .levelCol = Level,
                       .scoreCol = Score,
                       .maxColumn = 1,
                       .reportFile = QStringLiteral("obj.rpt"),
                       .reportTitle = QStringLiteral("Employee Objective Report")},
                      parent)
{
    // Objectives come from the stored data and are read-only here.
    grid->setColumnLocked(Objective, true);
    grid->setColumnWrap(Kra, true);
    grid->setColumnWrap(Objective, true);
    grid->setColumnFormat(TargetDate, Grid::Format::Date);
    grid->setColumnMaxLength(TargetDate, 10);
    grid->setColumnMaxLength(Remark, 255);
    grid->setColumnHidden(Item, true);
    // The hint goes at position 2 of the screen layout.
    lblExplain = NamedLabel(this, "lblExplain", "* Double click key result area/objective to view the description.");
    layout->insertWidget(2, lblExplain);
    cmdAdd = NamedControl<QPushButton>(this, "cmdAdd");
    cmdDelete = NamedControl<QPushButton>(this, "cmdDelete");
    cmdAdd->hide();
    cmdDelete->hide();
    // The double click passes column and row to ShowDescription.
    connect(grid, &Grid::doubleClicked, this, &frmEmpObjective::ShowDescription);

    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, emp->lblEmpID).caption(4, emp->lblEmpName)
        .caption(5, lblRevYear).caption(6, lblRevPeriod);
    for (int col = Kra; col <= Remark; ++col)
        labels.gridHeader(6 + col, grid, col);
    labels.caption(14, lblTotScore).caption(15, lblMaxScore).tooltip(16, cmdUpdate).tooltip(17, cmdPrint)
        .tooltip(18, cmdCancel).tooltip(19, cmdExit)
        .custom(20, [this](const QString& t) {
            emp->cmdEmpIDSearch->setToolTip(t);
            emp->cmdEmpNameSearch->setToolTip(t);
        })
        .caption(21, lblExplain);
    finishSetup();
}

Statement frmEmpObjective::select(const QString& item, const QString& mode) const
{
    return Proc(QStringLiteral("sp_kv_selDevObjective"),
                {organisationCode(), cboRevYear->currentText().trimmed(), periodId(), emp->admittedId(), item, mode});
}

void frmEmpObjective::loadRows()
{
    grid->clearRows();
    // Totals are cleared because ComputeTotals runs only for stored rows.
    txtTotScore->clear();
    txtMaxScore->clear();
    // The stored rows are what a save writes over; the objectives offered when there are
    // none are not.
    beginPicture();
    if (picture().read(select(QStringLiteral("0"), QStringLiteral("DETAIL"))))
        FillGrid(grid);
    if (grid->maxRows() > 0) {
        cmdUpdate->setEnabled(true);
        cmdPrint->setEnabled(true);
        grid->setEnabled(true);
        ComputeTotals();
    } else {
        // Offered rows are read without the picture. Update stays on so they can be saved, and
        // print stays off while nothing is stored.
        if (ExecSQL(select(QStringLiteral("0"), QStringLiteral("DATA"))))
            FillGrid(grid);
        cmdUpdate->setEnabled(true);
        cmdPrint->setEnabled(false);
        grid->setEnabled(true);
    }
    // Neither read gave rows, so update, print and the grid are all turned off.
    if (grid->maxRows() == 0) {
        cmdUpdate->setEnabled(false);
        cmdPrint->setEnabled(false);
        grid->setEnabled(false);
    }
}

Statement frmEmpObjective::maxStatement()
{
    return select(QStringLiteral("0"), QStringLiteral("MAXSCORE"));
}

void frmEmpObjective::showScore(int row)
{
    // Only the score comes from the fetched row, in field 1.
    grid->setText(Score, row, gData[1]);
}

void frmEmpObjective::ShowDescription(int col, int row)
{
    // Row 0 is the header row; other columns open nothing.
    if (row < 1 || (col != Kra && col != Objective))
        return;
    QString description;
    // A failed or empty read still opens the popup, with an empty description.
    if (ExecSQL(select(grid->text(Item, row).trimmed(), QStringLiteral("DESC")))) {
        FetchRow();
        if (gFound)
            description = gData[1];
    }
    auto* popup = new frmObjDesc;
    popup->txtDesc->setPlainText(description);
    platform().execModal(popup);
    delete popup;
}

bool frmEmpObjective::ValidateData()
{
    if (!requireKey())
        return false;
    // Only the first bad date is kept. It is reported after all rows passed their blank checks, so
    // a missing level or date in a later row is reported first.
    int badDate = 0;   // the first row whose target date is no date
    const bool rows = checkRows([this, &badDate](int row) {
        if (IsBlank(grid->text(Level, row)))
            return requiredCell(Level, row);
        const QString date = grid->text(TargetDate, row).trimmed();
        if (date.isEmpty())
            return requiredCell(TargetDate, row);
        // The date is refused when it does not fit the mask or IsValidDate rejects it.
        if (badDate == 0 && (!IsDateShaped(date) || !IsValidDate(date)))
            badDate = row;
        return true;
    });
    if (!rows)
        return false;
    if (badDate > 0)
        return RefuseCell(grid, TargetDate, badDate, MsgInvalidDate, header(TargetDate).trimmed());
    return true;
}

Statement frmEmpObjective::deleteStatement()
{
    return Proc(QStringLiteral("sp_kv_InsUpdDelObjective"),
                {organisationCode(), cboRevYear->currentText().trimmed(), periodId(), emp->admittedId(),
                 QStringLiteral("0"), QString(), QStringLiteral("0"), QString(), QStringLiteral("0"), QString(),
                 QStringLiteral("DEL")});
}

Statement frmEmpObjective::rowStatement(int row)
{
    const QString item = grid->text(Item, row).trimmed();
    // An empty item goes as 0; otherwise the text is turned into a number and rounded by
    // scoremath. The target date goes in day-month-year form, or empty when it does not convert.
    return Proc(QStringLiteral("sp_kv_InsUpdDelObjective"),
                {organisationCode(), cboRevYear->currentText().trimmed(), periodId(), emp->admittedId(),
                 QString::number(item.isEmpty() ? 0 : scoremath::RoundHalfEven(scoremath::N(item))),
                 ConvertToDMY(grid->text(TargetDate, row).trimmed()).value_or(QString()),
                 grid->text(Weightage, row).trimmed(), CodeRight(grid->text(Level, row), 10),
                 grid->text(Score, row).trimmed(), grid->text(Remark, row).trimmed(), QStringLiteral("UPD")});
}
