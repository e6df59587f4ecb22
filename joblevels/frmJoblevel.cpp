#include "joblevels/frmJoblevel.h"

#include "core/helpers.h"
#include "joblevels/frmJobLevelType.h"
#include "report/report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

frmJoblevel::frmJoblevel(QWidget* parent)
    : MasterList({.formName = QStringLiteral("frmJoblevel"),
                  .title = QStringLiteral("Job Level"),
                  .gridName = QStringLiteral("grdJobLevel"),
                  .columns = 3,
                  .widths = {8, 10, 50},
                  .clearHintOnExit = true,
                  .printButton = true,
                  .closeAfterUpdate = true},
                 parent)
{
    fraDetails->setTitle(QStringLiteral("Job Level Info Details"));
    grid->setText(1, 0, QStringLiteral("Delete"));
    grid->setText(2, 0, QStringLiteral("Level ID"));
    grid->setText(3, 0, QStringLiteral("Description"));
    labels.caption(1, lblOrgan).gridHeader(2, grid, 2).gridHeader(3, grid, 3)
        .tooltip(4, cmdAdd).tooltip(5, cmdUpdate).tooltip(6, cmdPrint).tooltip(7, cmdExit)
        .custom(8, [this](const QString& t) {
            cmdDelete->setToolTip(t);
            grid->setText(1, 0, t);
        })
        .screenCaption(9, this).caption(10, fraDetails);
    finishSetup();
}

Statement frmJoblevel::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selJobLevel"), {organisationCode(), QString(), QStringLiteral("ALL")});
}

Statement frmJoblevel::deleteStatement(int row)
{
    return Proc(QStringLiteral("sp_kv_insUpdDelLevelType"), {organisationCode(), grid->text(2, row), QString(), EditMode});
}

QString frmJoblevel::refusedText(int row)
{
    return grid->text(2, row);
}

MasterEdit* frmJoblevel::createEditor()
{
    return new frmJobLevelType;
}

void frmJoblevel::cmdPrint_Click()
{
    if (IsBlank(cboOrgan->currentText()))
        return;
    PrintReport(QStringLiteral("joblevel.rpt"),
                SelectionEquals(QStringLiteral("kv_joblevel.regisno"), organisationCode()),
                QStringLiteral("Job Level Listing"));
}
