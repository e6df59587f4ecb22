/*
 * Sets up the generic two-list assignment screen that places sub competencies under a main
 * competency. The key combo is read through sp_kv_selCompFrame. The available and selected lists
 * come from sp_kv_SelGrpCompMainSub, and changes are written through
 * sp_kv_InsUpdDelGrpCompMainSub. The constructor binds the screen's numbered label slots and then
 * calls finishSetup.
 */
#include "competency/frmGrpCompMainSub.h"

#include <QPushButton>
#include <QToolButton>

frmGrpCompMainSub::frmGrpCompMainSub(QWidget* parent)
    : AssignScreen({.screenName = QStringLiteral("frmGrpCompMainSub"),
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
                    .listProc = QStringLiteral("sp_kv_SelGrpCompMainSub"),
                    .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpCompMainSub"),
                    .databaseLabels = true,
                    .closingMode = QStringLiteral("DEL2")},
                   parent)
{
    // Slot 7 is not bound here, so no entry of the table reaches it. Slot 15 sets one tooltip on
    // both search buttons.
    labels.caption(1, lblOrgan).caption(2, lblKey).caption(3, lblDesc).caption(4, lblLeft)
        .caption(5, lblRight).tooltip(6, cmdUpdate).tooltip(8, cmdCancel).tooltip(9, cmdExit)
        .tooltip(10, cmdAddAll).tooltip(11, cmdAdd1).tooltip(12, cmdRemove1).tooltip(13, cmdRemoveAll)
        .screenCaption(14, this)
        .custom(15, [this](const QString& t) {
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}
