/*
 * Configures the assign screen for the same course–level pairing, seen from the job level's side.
 * Keys come from sp_kv_selJobLevel, while the list and write procedures are the course side's. The
 * modes A2, S2 and DEL2 replace the ones the base class otherwise sends for the available,
 * selected and clear calls. It also sets keyAfterCode and organisationTurn, and turns off the exit
 * hint clearing.
 */
#include "joblevels/frmGrpLevelCourse.h"

#include <QPushButton>
#include <QToolButton>

frmGrpLevelCourse::frmGrpLevelCourse(QWidget* parent)
    : AssignScreen({.screenName = QStringLiteral("frmGrpLevelCourse"),
                    .title = QStringLiteral("Assign Course to Job Level"),
                    .keyComboName = QStringLiteral("cboGrpLevelID"),
                    .keyLabelName = QStringLiteral("lblLevelID"),
                    .keyCaption = QStringLiteral("level code"),
                    .descCaption = QStringLiteral("Description"),
                    .leftListName = QStringLiteral("lstACourse"),
                    .leftLabelName = QStringLiteral("lblACourse"),
                    .leftCaption = QStringLiteral("Available course"),
                    .rightListName = QStringLiteral("lstSCourse"),
                    .rightLabelName = QStringLiteral("lblSCourse"),
                    .rightCaption = QStringLiteral("Selected course"),
                    .keyProc = QStringLiteral("sp_kv_selJobLevel"),
                    .listProc = QStringLiteral("sp_kv_SelGrpLevelCourse"),
                    .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpLevelCourse"),
                    .databaseLabels = true,
                    .availableMode = QStringLiteral("A2"),
                    .selectedMode = QStringLiteral("S2"),
                    .clearMode = QStringLiteral("DEL2"),
                    .keyAfterCode = true,
                    .clearHintOnExit = false,
                    .organisationTurn = true},
                   parent)
{
    // The same controls as the course side, numbered one later after the title.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblKey).caption(4, lblDesc)
        .caption(5, lblLeft).caption(6, lblRight)
        .tooltip(7, cmdUpdate).tooltip(9, cmdCancel).tooltip(10, cmdExit)
        .tooltip(11, cmdAddAll).tooltip(12, cmdAdd1).tooltip(13, cmdRemove1).tooltip(14, cmdRemoveAll)
        .custom(15, [this](const QString& t) {
            // As on the course side, label 15 gives one tooltip to both search buttons. Label 8 is
            // skipped, like label 7 there.
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}
