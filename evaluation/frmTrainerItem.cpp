/*
 * Supplies the organisation's evaluation items to the shared list screen. The grid reads every
 * item with mode ALL. Each ticked row is checked and then deleted by the id in column 2, and a
 * refused row is named by that same id. New and changed items go through frmTrainerItemType, the
 * editor this list opens.
 */
#include "evaluation/frmTrainerItem.h"

#include "core/helpers.h"
#include "evaluation/frmTrainerItemType.h"
#include "report/report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmTrainerItem::frmTrainerItem(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmTrainerItem"),
                  .title = QStringLiteral("Trainer Evaluation Item"),
                  .gridName = QStringLiteral("grdTrainerItem"),
                  .columns = 3,
                  .widths = {8, 13, 50},
                  .clearHintOnExit = true,
                  .printButton = true,
                  .closeAfterUpdate = true,
                  .closeWithoutRow = true},
                 parent)
{
    labelCodeList(QStringLiteral("Trainer Evaluation Item Details"), QStringLiteral("Evaluate ID"));
    finishSetup();
}

Statement frmTrainerItem::gridStatement()
{
    // The blank slot takes no single item, so the grid is filled with every item of the
    // organisation.
    return Proc(QStringLiteral("sp_kv_selTrainerItem"), {organisationCode(), QString(), QStringLiteral("ALL")});
}

// The list checks each ticked row before deleting it, so an item that ratings name is refused
// by name instead of leaving those ratings without their item.
Statement frmTrainerItem::checkStatement(int row)
{
    // The check passes the trimmed id and description from columns 2 and 3 with the current
    // EditMode.
    return Proc(QStringLiteral("sp_kv_chkTrainerItem"),
                {organisationCode(), grid->text(2, row).trimmed(), grid->text(3, row).trimmed(), EditMode});
}

Statement frmTrainerItem::deleteStatement(int row)
{
    // The delete passes only the id; the description slot is blank and EditMode gives the mode.
    return Proc(QStringLiteral("sp_kv_insUpdDelEvaluationType"),
                {organisationCode(), grid->text(2, row), QString(), EditMode});
}

QString frmTrainerItem::refusedText(int row)
{
    return grid->text(2, row);
}

MasterEdit* frmTrainerItem::createEditor()
{
    return new frmTrainerItemType;
}

void frmTrainerItem::cmdPrint_Click()
{
    // Nothing is printed without an organisation; otherwise the listing covers all of its items.
    if (IsBlank(cboOrgan->currentText()))
        return;
    PrintReport(QStringLiteral("trainerevaluateitem.rpt"),
                SelectionEquals(QStringLiteral("kv_trainerevaluateitem.regisno"), organisationCode()),
                QStringLiteral("Trainer Evaluate Item Listing"));
}
