/*
 * Shows and saves one employee's competency appraisal for the chosen organisation, revision year
 * and period, on the shared AppraisalScreen frame. Every read goes through sp_kv_selCompetency
 * with a mode word: DETAIL for the rows, MAXSCORE for the maximum, CHKDATE for the period's
 * closing and COMP for the competencies offered to the description viewer. Writes go through
 * sp_kv_InsUpdDelCompetency, with DEL for the whole appraisal and UPD once per row. loadRows keeps
 * the stored rows in the picture as they were read, and showScore puts a level's score and its two
 * flags into a row.
 */
#include "appraisal/frmEmpCompetency.h"

#include "competency/frmCompDesc.h"
#include "core/dates.h"
#include "core/fillers.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/grid.h"
#include "core/ui/pickers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Grid columns count from 1, from Structure = 1 to Remark = 7, so the header labels run from 6 + 1
// = 7 to 6 + 7 = 13.
enum Col { Structure = 1, Weightage, Level, Score, Training, PerfMgt, Remark };

} // namespace

frmEmpCompetency::frmEmpCompetency(QWidget* parent)
    : AppraisalScreen({.formName = QStringLiteral("frmEmpCompetency"),
                       .title = QStringLiteral("Competency"),
                       .gridName = QStringLiteral("grdCompetency"),
                       .headers = {QStringLiteral("Competencies "), QStringLiteral("Max. Weightage"),
                                   QStringLiteral("Level"), QStringLiteral("Score "), QStringLiteral("Training"),
                                   QStringLiteral("Performance Mgt"), QStringLiteral("Remark")},
                       .widths = {26, 14, 22, 6, 8, 15, 30},
                       .weightageCol = Weightage,
                       .levelCol = Level,
                       .scoreCol = Score,
                       .maxColumn = 2,
                       .reportFile = QStringLiteral("comp.rpt")},
                      parent)
{
    grid->setColumnMaxLength(Level, 500);
    grid->setColumnType(Training, Grid::CellType::CheckBox);
    grid->setColumnType(PerfMgt, Grid::CellType::CheckBox);
    grid->setColumnMaxLength(Remark, 255);
    grid->setColumnWrap(Remark, true);
    grid->setLastColumnStretch(true);
    // The competency type list sits in the totals row, and its chosen item is handed on to the
    // description viewer.
    cboType = NamedCombo(this, "cboType");
    cboType->setMinimumContentsLength(22);
    cboType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cmdDesc = NamedControl<QPushButton>(this, "cmdDesc");
    cmdDesc->setText(QStringLiteral("&Competency Description"));
    totals->addWidget(cboType);
    totals->addWidget(cmdDesc);
    connect(cmdDesc, &QPushButton::clicked, this, &frmEmpCompetency::cmdDesc_Click);

    // Label numbers: 1 to 6 are captions, 7 to 13 are grid headers, and 14 onward are totals and
    // tooltips; no control here takes 19.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, emp->lblEmpID).caption(4, emp->lblEmpName)
        .caption(5, lblRevYear).caption(6, lblRevPeriod);
    for (int col = Structure; col <= Remark; ++col)
        labels.gridHeader(6 + col, grid, col);
    labels.caption(14, lblTotScore).caption(15, lblMaxScore).tooltip(16, cmdDesc)
        .custom(17, [this](const QString& t) {
            // Both employee search buttons share one label text.
            emp->cmdEmpIDSearch->setToolTip(t);
            emp->cmdEmpNameSearch->setToolTip(t);
        })
        .tooltip(18, cmdUpdate).tooltip(20, cmdPrint).tooltip(21, cmdCancel).tooltip(22, cmdExit);
    finishSetup();
}

void frmEmpCompetency::loadExtras()
{
    // The list is filled only once, so later loads keep the list and the type the user chose.
    if (cboType->count() == 0)
        FillReferenceCombo(QStringLiteral("competencydesc"), cboType, QStringLiteral("1"), true);
}

Statement frmEmpCompetency::select(const QString& mode, const QString& employee) const
{
    // Parameter order: organisation, trimmed year, period, employee, language, then mode.
    return Proc(QStringLiteral("sp_kv_selCompetency"),
                {organisationCode(), cboRevYear->currentText().trimmed(), periodId(), employee, gLanguage, mode});
}

void frmEmpCompetency::loadRows()
{
    // The grid is cleared first, so a failed read leaves it empty and the buttons and grid below
    // disabled.
    grid->clearRows();
    beginPicture();
    if (picture().read(select(QStringLiteral("DETAIL"), emp->admittedId())))
        FillGrid(grid);
    const bool rows = grid->maxRows() > 0;
    cmdUpdate->setEnabled(rows);
    cmdPrint->setEnabled(rows);
    grid->setEnabled(rows);
    // Totals are computed only when rows exist.
    if (rows)
        ComputeTotals();
}

Statement frmEmpCompetency::maxStatement()
{
    return select(QStringLiteral("MAXSCORE"), emp->admittedId());
}

void frmEmpCompetency::showScore(int row)
{
    // The fetched row gives the score in field 1 and the training and performance-management flags
    // in fields 2 and 3.
    grid->setText(Score, row, gData[1]);
    grid->setValue(Training, row, gData[2]);
    grid->setValue(PerfMgt, row, gData[3]);
}

bool frmEmpCompetency::ValidateData()
{
    // The period's closing comes first (a blank year or period is refused below).
    const bool keyed = !IsBlank(cboRevYear->currentText()) && !IsBlank(cboRevPeriod->currentText());
    // CHKDATE runs without an employee, and a failed query also refuses the save. A found row
    // means the period is closed, and its field 1 is shown as a date converted from
    // day-month-year, or as stored when it does not convert.
    if (keyed && !ExecSQL(select(QStringLiteral("CHKDATE"), QString())))
        return false;
    if (keyed)
        FetchRow();
    if (keyed && gFound) {
        ShowMessage(MsgRevisionPeriodClosed, u' ' + ConvertFromDMY(gData[1]).value_or(gData[1]), QString(),
                    MsgTypeExclamation);
        emp->cboEmpID->setFocus();
        return false;
    }
    if (!requireKey())
        return false;
    // A row passes when its level is filled; otherwise requiredCell decides for the level cell.
    const bool rows = checkRows([this](int row) {
        return !IsBlank(grid->text(Level, row)) || requiredCell(Level, row);
    });
    if (!rows)
        return false;
    return true;
}

Statement frmEmpCompetency::deleteStatement()
{
    // The delete carries only the appraisal key; its row fields go as empty or "0".
    return Proc(QStringLiteral("sp_kv_InsUpdDelCompetency"),
                {organisationCode(), cboRevYear->currentText().trimmed(), periodId(), emp->admittedId(), QString(),
                 QStringLiteral("0"), QString(), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                 QString(), QStringLiteral("DEL")});
}

Statement frmEmpCompetency::rowStatement(int row)
{
    // Structure and level are sent as the code taken by CodeRight with width 10 from the cell
    // text; the checkboxes go by value.
    return Proc(QStringLiteral("sp_kv_InsUpdDelCompetency"),
                {organisationCode(), cboRevYear->currentText().trimmed(), periodId(), emp->admittedId(),
                 CodeRight(grid->text(Structure, row), 10), grid->text(Weightage, row).trimmed(),
                 CodeRight(grid->text(Level, row), 10), grid->text(Score, row).trimmed(), grid->value(Training, row),
                 grid->value(PerfMgt, row), grid->text(Remark, row).trimmed(), QStringLiteral("UPD")});
}

void frmEmpCompetency::cmdDesc_Click()
{
    // Moves the active cell to the structure column of the active row before the viewer opens.
    const int row = grid->activeRow();
    grid->setActiveCell(Structure, row);
    auto* viewer = new frmCompDesc;
    viewer->setOrganisation(organisationCode());
    viewer->txtEmpID->setText(emp->admittedId());
    viewer->cboCompetency->clear();
    // The viewer's competency list holds what COMP returns for this employee; it stays empty when
    // the query fails.
    if (ExecSQL(select(QStringLiteral("COMP"), emp->admittedId())))
        FillCombo(viewer->cboCompetency, true);
    viewer->cboType->setCurrentText(cboType->currentText());
    // The type is set by text and then looked up by code, and the competency is looked up by the
    // row's structure code.
    LocateComboItem(viewer->cboType, CodeRight(cboType->currentText(), 10), 10, QStringLiteral("R"));
    LocateComboItem(viewer->cboCompetency, CodeRight(grid->text(Structure, row), 10), 10, QStringLiteral("R"));
    // The viewer runs modally and is deleted afterwards; nothing is read back from it.
    platform().execModal(viewer);
    delete viewer;
}
