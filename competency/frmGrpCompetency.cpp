/*
 * Configures the level-aware assignment screen to group sub competencies under a main competency
 * for one level and unit. The lists are read through sp_kv_SelGrpCompetency in AVAILABLE and
 * SELECTED modes and written through sp_kv_InsUpdDelGrpCompetency. The key and list names are the
 * same as frmGrpCompMainSub's, but this screen calls different procedures.
 */
#include "competency/frmGrpCompetency.h"

#include <QPushButton>
#include <QToolButton>

frmGrpCompetency::frmGrpCompetency(QWidget* parent)
    : LevelAssignScreen({.screenName = QStringLiteral("frmGrpCompetency"),
                         .title = QStringLiteral("Assign Competency Structure to  Competency Framework"),
                         .keyComboName = QStringLiteral("cboGrpCompID"),
                         .keyLabelName = QStringLiteral("lblCompFrameID"),
                         .keyCaption = QStringLiteral("Competency Framework"),
                         .descCaption = QStringLiteral("Description"),
                         .leftListName = QStringLiteral("lstACompStructure"),
                         .leftLabelName = QStringLiteral("lblACompStructure"),
                         .leftCaption = QStringLiteral("Available Competencies Structure"),
                         .rightListName = QStringLiteral("lstSCompStructure"),
                         .rightLabelName = QStringLiteral("lblSCompStructure"),
                         .rightCaption = QStringLiteral("Selected Competencies Structure"),
                         .keyProc = QStringLiteral("sp_kv_selCompFrame"),
                         .listProc = QStringLiteral("sp_kv_SelGrpCompetency"),
                         .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpCompetency"),
                         .databaseLabels = true,
                         .availableMode = QStringLiteral("AVAILABLE"),
                         .selectedMode = QStringLiteral("SELECTED")},
                        {4, 5, 6}, parent)
{
    // The numbers 4 to 6 went to the base class, so the chain skips from 3 to 7. lblGroupBy takes
    // slot 3, and slot 18 sets one tooltip on both search buttons.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblGroupBy).caption(7, lblKey)
        .caption(8, lblDesc).caption(9, lblLeft).caption(10, lblRight).tooltip(11, cmdUpdate)
        .tooltip(12, cmdCancel).tooltip(13, cmdExit).tooltip(14, cmdAddAll).tooltip(15, cmdAdd1)
        .tooltip(16, cmdRemove1).tooltip(17, cmdRemoveAll)
        .custom(18, [this](const QString& t) {
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}
