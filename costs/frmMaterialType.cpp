/*
 * Edits one course material through the MasterEdit base, adding a price box for amounts and a
 * remark box of at most 20 characters. The base finds the record by id or description. showDetail
 * then fills price and remark from the fetched row and unlocks both boxes; an add unlocks them as
 * well. Initialize sets the price back to 0 and locks the boxes until a record or an add is under
 * way. Before a write the price must be a plain number that fits, and the write sends the trimmed
 * id and description, the price, the remark and the mode.
 */
#include "costs/frmMaterialType.h"

#include "core/helpers.h"
#include "core/ui/textentry.h"
#include "report/report.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmMaterialType::frmMaterialType(QWidget* parent)
    : MasterEdit({.formName = QStringLiteral("frmMaterialType"),
                  .title = QStringLiteral("Material Type"),
                  .selectProc = QStringLiteral("sp_kv_selMaterial"),
                  .checkProc = QStringLiteral("sp_kv_chkMaterial"),
                  .idName = QStringLiteral("cboMaterialID"),
                  .idSearchName = QStringLiteral("cmdSrcMaterialID"),
                  .idCaptionName = QStringLiteral("lblMaterialID"),
                  .idCaption = QStringLiteral("Material ID"),
                  .searchTooltipLabel = 0,
                  .clearHintOnExit = true,
                  .printButton = true,
                  .refusals = {}},
                 parent)
{
    lblPrice = new QLabel(QStringLiteral("Price"), this);
    lblPrice->setObjectName(QStringLiteral("lblPrice"));
    txtPrice = new QLineEdit(this);
    txtPrice->setObjectName(QStringLiteral("txtPrice"));
    InstallAmountBox(txtPrice);
    lblRemark = new QLabel(QStringLiteral("Remark"), this);
    lblRemark->setObjectName(QStringLiteral("lblRemark"));
    txtRemark = new QLineEdit(this);
    txtRemark->setObjectName(QStringLiteral("txtRemark"));
    // The database refuses a remark of 21 characters, so typing stops at 20.
    LimitTyping(txtRemark, 20);
    fields->addRow(lblPrice, txtPrice);
    fields->addRow(lblRemark, txtRemark);

    // Only the buttons' tips come from the labels: every caption keeps its design text.
    labels.tooltip(18, cmdAdd).tooltip(19, cmdUpdate).tooltip(20, cmdPrint).tooltip(21, cmdCancel)
        .tooltip(22, cmdExit).tooltip(23, cmdDelete);
    resize(480, 240);
    finishSetup();
}

void frmMaterialType::textDisabled()
{
    txtPrice->setEnabled(false);
    txtRemark->setEnabled(false);
}

void frmMaterialType::textEnabled()
{
    txtPrice->setEnabled(true);
    txtRemark->setEnabled(true);
}

void frmMaterialType::Initialize()
{
    MasterEdit::Initialize();
    // The price starts at 0 and not empty, because the write refuses an empty price.
    txtPrice->setText(QStringLiteral("0"));
    txtRemark->clear();
    textDisabled();
}

void frmMaterialType::showDetail()
{
    // The detail row is id|description|price|remark, so index 3 is the price and index 4 the
    // remark.
    txtPrice->setText(gData[3]);
    txtRemark->setText(gData[4]);
    textEnabled();
}

bool frmMaterialType::validateMore()
{
    // The key filter lets only digits and one point through, but a paste passes it.
    if (!IsPlainNumber(txtPrice->text()))
        return refuse(txtPrice, MsgNotNumeric, lblPrice->text());
    // A plain number can still have more digits than the stored amount allows; that gets its own
    // message.
    if (!AmountFits(txtPrice->text()))
        return refuse(txtPrice, MsgTooManyDigits, lblPrice->text());
    return true;
}

Statement frmMaterialType::writeStatement()
{
    // Id and description are trimmed; price and remark go as typed, and the database refuses them
    // if they do not fit.
    return Proc(QStringLiteral("sp_kv_insUpdDelMaterialType"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 txtPrice->text(), txtRemark->text(), EditMode});
}

void frmMaterialType::cmdPrint_Click()
{
    if (IsBlank(cboOrgan->currentText()))
        return;
    // The report is narrowed to the shown organisation and to the material in the id box.
    PrintReport(QStringLiteral("coursematerial.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_coursematerial.regisno"), organisationCode()),
                              SelectionEquals(QStringLiteral("kv_coursematerial.materialid"), cboID->currentText())}),
                QStringLiteral("Course Material Listing"));
}
