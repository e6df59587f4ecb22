/*
 * Configures the level-aware assignment screen to link courses to a sub competency for one level
 * and unit. The key combo lists sub competencies through sp_kv_selCompStructure. The available and
 * selected course lists come from sp_kv_SelGrpCourseComp and are written back through
 * sp_kv_InsUpdDelGrpCourseComp. Unlike the grouping screens, this one tints its combos and sets no
 * tooltip on the search buttons.
 */
#include "competency/frmGrpCourseComp.h"

#include <QComboBox>
#include <QPushButton>

frmGrpCourseComp::frmGrpCourseComp(QWidget* parent)
    : LevelAssignScreen({.screenName = QStringLiteral("frmGrpCourseComp"),
                         .title = QStringLiteral("Assign Course to Competency Structure"),
                         .keyComboName = QStringLiteral("cboGrpCompID"),
                         .keyLabelName = QStringLiteral("lblCompID"),
                         .keyCaption = QStringLiteral("Competency ID"),
                         .descCaption = QStringLiteral("Description"),
                         .leftListName = QStringLiteral("lstACourse"),
                         .leftLabelName = QStringLiteral("lblACourse"),
                         .leftCaption = QStringLiteral("Available Courses"),
                         .rightListName = QStringLiteral("lstSCourse"),
                         .rightLabelName = QStringLiteral("lblSCourse"),
                         .rightCaption = QStringLiteral("Selected Courses"),
                         .keyProc = QStringLiteral("sp_kv_selCompStructure"),
                         .listProc = QStringLiteral("sp_kv_SelGrpCourseComp"),
                         .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpCourseComp"),
                         .databaseLabels = true,
                         .availableMode = QStringLiteral("AVAILABLE"),
                         .selectedMode = QStringLiteral("SELECTED")},
                        {14, 15, 16}, parent)
{
    // The five combo boxes are light yellow.
    for (QComboBox* c : {cboOrgan, cboGroupBy, cboGroupID, cboKey, cboGrpDesc}) {
        // Both palette roles are set because, depending on the style, a combo draws its field from
        // Base or from Button. Setting only one would leave some combos untinted.
        QPalette p = c->palette();
        p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
        p.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0xC0));
        c->setPalette(p);
    }
    // Slots 1 to 13 are bound here; the numbers 14 to 16 were passed to the base class.
    labels.caption(1, lblOrgan).caption(2, lblKey).caption(3, lblDesc).caption(4, lblLeft)
        .caption(5, lblRight).tooltip(6, cmdUpdate).tooltip(7, cmdCancel).tooltip(8, cmdExit)
        .tooltip(9, cmdAddAll).tooltip(10, cmdAdd1).tooltip(11, cmdRemove1).tooltip(12, cmdRemoveAll)
        .screenCaption(13, this);
    finishSetup();
}
