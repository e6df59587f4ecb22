/*
 * Configures the shared assign screen for pairing courses with job levels. The key combo lists
 * courses from sp_kv_selCourse. Both lists come from sp_kv_SelGrpLevelCourse, and a save goes
 * through sp_kv_InsUpdDelGrpLevelCourse, the same procedures frmGrpLevelCourse uses with its own
 * A2/S2/DEL2 modes. Captions come from database labels: the constructor maps each label number to
 * a control before finishSetup.
 */
#include "joblevels/frmGrpCourseLevel.h"

#include <QPushButton>
#include <QToolButton>

frmGrpCourseLevel::frmGrpCourseLevel(QWidget* parent)
    : AssignScreen({.screenName = QStringLiteral("frmGrpCourseLevel"),
                    .title = QStringLiteral("Assign Job Level to Course"),
                    .keyComboName = QStringLiteral("cboGrpCourseID"),
                    .keyLabelName = QStringLiteral("lblCourseID"),
                    .keyCaption = QStringLiteral("Course ID"),
                    .descCaption = QStringLiteral("Description"),
                    .leftListName = QStringLiteral("lstAJobLevel"),
                    .leftLabelName = QStringLiteral("lblAJobLevel"),
                    .leftCaption = QStringLiteral("Available Job Level"),
                    .rightListName = QStringLiteral("lstSJobLevel"),
                    .rightLabelName = QStringLiteral("lblSJobLevel"),
                    .rightCaption = QStringLiteral("Selected Job Level"),
                    .keyProc = QStringLiteral("sp_kv_selCourse"),
                    .listProc = QStringLiteral("sp_kv_SelGrpLevelCourse"),
                    .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpLevelCourse"),
                    .databaseLabels = true,
                    .organisationTurn = true},
                   parent)
{
    // Numbers 7 and 14 are skipped here, so those label texts reach no control on this screen.
    // Title is label 14, not label 1 as on the level side.
    labels.caption(1, lblOrgan).caption(2, lblKey).caption(3, lblDesc).caption(4, lblLeft).caption(5, lblRight)
        .tooltip(6, cmdUpdate).tooltip(8, cmdCancel).tooltip(9, cmdExit)
        .tooltip(10, cmdAddAll).tooltip(11, cmdAdd1).tooltip(12, cmdRemove1).tooltip(13, cmdRemoveAll)
        .screenCaption(14, this)
        .custom(15, [this](const QString& t) {
            // Label 15 gives one tooltip to both search buttons.
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}
