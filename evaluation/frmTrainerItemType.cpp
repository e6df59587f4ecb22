/*
 * Sets up the shared edit screen for one evaluation item. sp_kv_selTrainerItem reads the item and
 * sp_kv_chkTrainerItem checks it. writeStatement sends the organisation, the trimmed id, the
 * trimmed description and EditMode to the same write statement the list deletes with.
 */
#include "evaluation/frmTrainerItemType.h"

#include "core/helpers.h"
#include "report/report.h"

#include <QComboBox>

frmTrainerItemType::frmTrainerItemType(QWidget* parent)
    : MasterEdit({.formName = QStringLiteral("frmTrainerItemType"),
                  .title = QStringLiteral("Trainer Evaluation Item Type"),
                  .selectProc = QStringLiteral("sp_kv_selTrainerItem"),
                  .checkProc = QStringLiteral("sp_kv_chkTrainerItem"),
                  .idName = QStringLiteral("cboEvaluateID"),
                  .idSearchName = QStringLiteral("cmdSrcEvaluateID"),
                  .idCaptionName = QStringLiteral("lblEvaluateID"),
                  .idCaption = QStringLiteral("Evaluate ID"),
                  .searchTooltipLabel = 0,
                  .clearHintOnExit = true,
                  .printButton = true,
                  .loadsLabels = false},
                 parent)
{
    resize(480, 180);
    finishSetup();
}

Statement frmTrainerItemType::writeStatement()
{
    return Proc(QStringLiteral("sp_kv_insUpdDelEvaluationType"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 EditMode});
}

void frmTrainerItemType::cmdPrint_Click()
{
    // The print needs both an item id and an organisation; the selection narrows the listing to
    // that one item.
    if (IsBlank(cboID->currentText()) || IsBlank(cboOrgan->currentText()))
        return;
    PrintReport(QStringLiteral("trainerevaluateitem.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_trainerevaluateitem.regisno"), organisationCode()),
                              SelectionEquals(QStringLiteral("kv_trainerevaluateitem.evaluateid"), cboID->currentText())}),
                QStringLiteral("Trainer Evaluate Item Listing"));
}
