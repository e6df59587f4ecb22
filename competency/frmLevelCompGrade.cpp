/*
 * A list of competency gradings built on MasterList, which supplies the organisation combo, the
 * grid and the buttons, and calls back through the statements overridden here. The screen adds a
 * level type combo and a unit combo. Choosing the organisation or the type relists the units, and
 * the grid is read from sp_kv_selCompGrading for the chosen unit. Each delete is checked with
 * sp_kv_chkLevelCompGrade and written with sp_kv_insUpdDelCompGradeType, keyed by the row's level
 * and competency codes in grid columns 2 and 3. Adding or editing opens frmLevelCompGradeType as a
 * modal dialog.
 */
#include "competency/frmLevelCompGrade.h"

#include "competency/frmLevelCompGradeType.h"
#include "competency/gradingunits.h"
#include "core/globals.h"
#include "core/helpers.h"
#include "core/platform.h"
#include "core/ui/choice.h"
#include "core/ui/controls.h"
#include "core/ui/named.h"
#include "core/ui/pickers.h"
#include "report/report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmLevelCompGrade::frmLevelCompGrade(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmLevelCompGrade"),
                  .title = QStringLiteral("Competency Grading"),
                  .gridName = QStringLiteral("grdCompGrading"),
                  .columns = 3,
                  .widths = {8, 30, 30},
                  .clearHintOnExit = true,
                  .printButton = true,
                  .closeAfterUpdate = true,
                  .closeWithoutRow = true,
                  .turnKeyParts = 5},   // organisation, type, unit, level, sub competency
                 parent)
{
    fraDetails->setTitle(QStringLiteral("Competency Grading Details"));
    // Row 0 holds the headers of columns 1 to 3. The label chain below can replace the headers for
    // slots 2, 3 and 6.
    const char* heads[] = {"Delete", "Level", "Competencies"};
    for (int c = 1; c <= 3; ++c)
        grid->setText(c, 0, QString::fromLatin1(heads[c - 1]));
    lblType = NamedLabel(fraDetails, "lblType", "Type");
    lblType->setFrameShape(QFrame::Panel);
    cboType = NamedCombo(fraDetails, "cboType");
    cboDesc = NamedCombo(fraDetails, "cboDesc");
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(lblType);
    typeRow->addWidget(cboType, 1);
    typeRow->addWidget(cboDesc, 2);
    // This cast takes fraDetails' layout to be a QVBoxLayout. Inserting at index 0 puts the type
    // row above everything else in the frame.
    static_cast<QVBoxLayout*>(fraDetails->layout())->insertLayout(0, typeRow);
    // Tab order runs from the organisation to the type, then the unit, then the grid.
    QWidget::setTabOrder(cboOrgan, cboType);
    QWidget::setTabOrder(cboType, cboDesc);
    QWidget::setTabOrder(cboDesc, grid);

    OnChoose(cboType, this, &frmLevelCompGrade::typeChosen);
    OnChooseCall(cboDesc, this, [this] { reloadGrid(); });

    labels.caption(1, lblOrgan).gridHeader(2, grid, 2).gridHeader(3, grid, 3).tooltip(4, cmdAdd)
        .tooltip(5, cmdUpdate)
        .custom(6, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .tooltip(7, cmdPrint).tooltip(8, cmdExit).caption(9, fraDetails).screenCaption(10, this).caption(11, lblType);
    // The organisations first, then the level types: the first type lists the first
    // organisation's units and fills the grid.
    finishSetup();
    FillLevelTypes(cboType);
}

QString frmLevelCompGrade::typeCode() const { return CodeRight(cboType->currentText(), 10); }
QString frmLevelCompGrade::unitCode() const { return CodeRight(cboDesc->currentText(), 10); }

void frmLevelCompGrade::organisationChosen()
{
    // Before the level types are read (the screen's load) there is nothing to list yet.
    if (cboType->currentIndex() >= 0)
        typeChosen();
}

void frmLevelCompGrade::typeChosen()
{
    ListUnits(organisationCode(), cboType, cboDesc);
    // A chosen unit has filled the grid; a type without units shows none.
    if (cboDesc->currentIndex() < 0)
        reloadGrid();
}

Statement frmLevelCompGrade::gridStatement()
{
    // Level and competency are passed blank, so the read is keyed only by organisation, type and
    // unit, with ALL as the mode.
    return Proc(QStringLiteral("sp_kv_selCompGrading"),
                {organisationCode(), typeCode(), unitCode(), QString(), QString(), QStringLiteral("ALL")});
}

Statement frmLevelCompGrade::checkStatement(int row)
{
    // The row's grid columns 2 and 3 give the level and competency codes, and DEL is the mode for
    // the check.
    return Proc(QStringLiteral("sp_kv_chkLevelCompGrade"),
                {organisationCode(), typeCode(), unitCode(), CodeRight(grid->text(2, row), 10),
                 CodeRight(grid->text(3, row), 10), QStringLiteral("DEL")});
}

Statement frmLevelCompGrade::deleteStatement(int row)
{
    // The blank sixth argument sits where the edit screen passes the description text, ahead of
    // the mode.
    return Proc(QStringLiteral("sp_kv_insUpdDelCompGradeType"),
                {organisationCode(), typeCode(), unitCode(), CodeRight(grid->text(2, row), 10),
                 CodeRight(grid->text(3, row), 10), QString(), QStringLiteral("DEL")});
}

QString frmLevelCompGrade::refusedText(int row)
{
    // A refused row is named by its competency text.
    return grid->text(3, row).trimmed();
}

void frmLevelCompGrade::openEditor(int row)
{
    auto* editor = new frmLevelCompGradeType;
    SelectOrganisation(editor->cboOrgan, organisationCode());
    // Row 0 is the header row, so it stands for Add: the editor is switched to add mode instead of
    // being set to a grading.
    if (row == 0) {
        editor->cmdAdd_Click();
    } else {
        // The editor's combos are set to the list's type and unit and to the row's level and
        // competency, so it opens on that grading's key.
        const QString right = QStringLiteral("R");
        LocateComboItem(editor->cboType, typeCode(), 10, right);
        LocateComboItem(editor->cboDesc, unitCode(), 10, right);
        LocateComboItem(editor->cboLevel, CodeRight(grid->text(2, row), 10), 10, right);
        LocateComboItem(editor->cboCompetency, CodeRight(grid->text(3, row), 10), 10, right);
    }
    // The dialog runs modally and is deleted once it closes. editorDone is only called after that.
    platform().execModal(editor);
    delete editor;
    editorDone();
}

void frmLevelCompGrade::cmdPrint_Click()
{
    // Parameter 3 is 1 here, where the edit screen's print passes 2. Parameters 4 and 5 stay blank
    // here, where that print passes the level and the competency.
    rpt.ResetReport();
    rpt.ReportProcParam(0) = organisationCode();
    rpt.ReportProcParam(1) = typeCode();
    rpt.ReportProcParam(2) = unitCode();
    rpt.ReportProcParam(3) = QStringLiteral("1");
    rpt.ReportProcParam(4) = QString();
    rpt.ReportProcParam(5) = QString();
    rpt.ReportProcParam(6) = gLanguage;   // the level type's name in the user's language
    PrintReport(QStringLiteral("levelcompgrade.rpt"), QString(), QStringLiteral("Competency Grading Listing"));
}
