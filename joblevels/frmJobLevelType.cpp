/*
 * Sets up the edit screen for one job level. It reads through sp_kv_selJobLevel, checks through
 * sp_kv_chkJobLevel and writes through sp_kv_insUpdDelLevelType, with EditMode choosing the kind
 * of write. It has no detail part, so showDetail is empty. The print button prints the one level
 * shown.
 */
#include "joblevels/frmJobLevelType.h"

#include "core/helpers.h"
#include "report/report.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

frmJobLevelType::frmJobLevelType(QWidget* parent)
    : MasterEdit({.formName = QStringLiteral("frmJobLevelType"),
                  .title = QStringLiteral("Job Level Type"),
                  .selectProc = QStringLiteral("sp_kv_selJobLevel"),
                  .checkProc = QStringLiteral("sp_kv_chkJobLevel"),
                  .idName = QStringLiteral("cboJobLevelID"),
                  .idSearchName = QStringLiteral("cmdSrcJobLevelID"),
                  .idCaptionName = QStringLiteral("lblJobLevelID"),
                  .idCaption = QStringLiteral("Job Level ID"),
                  .orgCaptionName = QStringLiteral("lblOrgan"),
                  .searchTooltipLabel = 0,
                  .clearHintOnExit = true,
                  .printButton = true},
                 parent)
{
    // Labels 1 to 3 caption the fields, and label 4 becomes the window title.
    labels.caption(1, lbOrgan).caption(2, lblID).caption(3, lblDesc).screenCaption(4, this)
        .tooltip(5, cmdAdd).tooltip(6, cmdUpdate).tooltip(7, cmdPrint).tooltip(8, cmdCancel)
        .tooltip(9, cmdExit).tooltip(10, cmdDelete);
    resize(480, 200);
    finishSetup();
}

// Sends organisation code, trimmed id, trimmed description, then EditMode as the last argument.
// The frmJoblevel list sends the same procedure with an empty description for its delete.
Statement frmJobLevelType::writeStatement()
{
    return Proc(QStringLiteral("sp_kv_insUpdDelLevelType"),
                {organisationCode(), recordId().trimmed(), cboDescription->currentText().trimmed(),
                 EditMode});
}

void frmJobLevelType::cmdPrint_Click()
{
    // Prints nothing unless both the organisation and the id are filled. The report is filtered to
    // that organisation's one level.
    if (IsBlank(cboOrgan->currentText()) || IsBlank(cboID->currentText()))
        return;
    PrintReport(QStringLiteral("joblevel.rpt"),
                SelectionAnd({SelectionEquals(QStringLiteral("kv_joblevel.regisno"), organisationCode()),
                              SelectionEquals(QStringLiteral("kv_joblevel.levelid"), cboID->currentText())}),
                QStringLiteral("Job Level Listing"));
}
