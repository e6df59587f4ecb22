/*
 * Lists an organisation's materials through the MasterList base. Ticked rows are checked and
 * deleted through the material check and write, and a row opens in the material edit screen. Print
 * shows the organisation's materials on the course material report.
 */
#include "costs/frmMaterial.h"

#include "core/helpers.h"
#include "costs/frmMaterialType.h"
#include "report/report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmMaterial::frmMaterial(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmMaterial"),
                  .title = QStringLiteral("Material"),
                  .gridName = QStringLiteral("grdMaterial"),
                  .columns = 3,
                  .widths = {8, 10, 50},
                  .clearHintOnExit = true,
                  .printButton = true,
                  .closeAfterUpdate = true,
                  .closeWithoutRow = true},
                 parent)
{
    labelCodeList(QStringLiteral("Material Details"), QStringLiteral("Material ID"));
    finishSetup();
}

Statement frmMaterial::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selMaterial"), {organisationCode(), QString(), QStringLiteral("ALL")});
}

Statement frmMaterial::checkStatement(int row)
{
    // Id and description are trimmed before the check; the check matches them without regard to
    // case, as " m1 " finds M1.
    return Proc(QStringLiteral("sp_kv_chkMaterial"),
                {organisationCode(), grid->text(2, row).trimmed(), grid->text(3, row).trimmed(), EditMode});
}

Statement frmMaterial::deleteStatement(int row)
{
    // A delete needs only the key and the mode; the price slot still gets "0".
    return Proc(QStringLiteral("sp_kv_insUpdDelMaterialType"),
                {organisationCode(), grid->text(2, row), QString(), QStringLiteral("0"), QString(), EditMode});
}

QString frmMaterial::refusedText(int row)
{
    return grid->text(2, row);
}

MasterEdit* frmMaterial::createEditor()
{
    return new frmMaterialType;
}

void frmMaterial::cmdPrint_Click()
{
    // With no organisation shown there is nothing to select on, so Print does nothing.
    if (IsBlank(cboOrgan->currentText()))
        return;
    PrintReport(QStringLiteral("coursematerial.rpt"),
                SelectionEquals(QStringLiteral("kv_coursematerial.regisno"), organisationCode()),
                QStringLiteral("Course Material Listing"));
}
