/*
 * Lists an organisation's job levels in a three-column grid read by sp_kv_selJobLevel with "ALL".
 * Deletes go through the edit screen's write procedure, keyed by the level id in column 2. Adds
 * and edits open frmJobLevelType, and print covers every level of the chosen organisation.
 */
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
    labelCodeList(QStringLiteral("Job Level Info Details"), QStringLiteral("Level ID"));
    finishSetup();
}

Statement frmJoblevel::gridStatement()
{
    return Proc(QStringLiteral("sp_kv_selJobLevel"), {organisationCode(), QString(), QStringLiteral("ALL")});
}

Statement frmJoblevel::deleteStatement(int row)
{
    // Column 2 holds the level id. The description is left empty because the row's key alone
    // identifies what is removed.
    return Proc(QStringLiteral("sp_kv_insUpdDelLevelType"), {organisationCode(), grid->text(2, row), QString(), EditMode});
}

QString frmJoblevel::refusedText(int row)
{
    // When a delete is refused, the level id from column 2 is what the message names.
    return grid->text(2, row);
}

MasterEdit* frmJoblevel::createEditor()
{
    return new frmJobLevelType;
}

void frmJoblevel::cmdPrint_Click()
{
    // With no organisation chosen, print does nothing. Otherwise one report lists all of that
    // organisation's levels.
    if (IsBlank(cboOrgan->currentText()))
        return;
    PrintReport(QStringLiteral("joblevel.rpt"),
                SelectionEquals(QStringLiteral("kv_joblevel.regisno"), organisationCode()),
                QStringLiteral("Job Level Listing"));
}
