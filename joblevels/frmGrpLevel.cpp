/*
 * Configures the assign screen for grouping job grades or job titles into a job level. Keys come
 * from sp_kv_selJobLevel, the lists from sp_kv_SelGrpLevel and the write from
 * sp_kv_InsUpdDelGrpLevel. A group-by list is drawn from reference GRPLEVEL. Labels 6 to 9 are not
 * shown directly but stored in four caption fields. groupByChosen then copies the matching pair
 * onto the two list captions.
 */
#include "joblevels/frmGrpLevel.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

frmGrpLevel::frmGrpLevel(QWidget* parent)
    : AssignScreen({.screenName = QStringLiteral("frmGrpLevel"),
                    .title = QStringLiteral("Assign Job Grade to Job Level"),
                    .keyComboName = QStringLiteral("cboGrpLevelID"),
                    .keyLabelName = QStringLiteral("lblLevelID"),
                    .keyCaption = QStringLiteral("Level ID"),
                    .descCaption = QStringLiteral("Description"),
                    .leftListName = QStringLiteral("lstAJobGrade"),
                    .leftLabelName = QStringLiteral("lblAvailable"),
                    .leftCaption = QStringLiteral("Available Job Grade"),
                    .rightListName = QStringLiteral("lstSJobGrade"),
                    .rightLabelName = QStringLiteral("lblSelected"),
                    .rightCaption = QStringLiteral("Selected Job Grade"),
                    .keyProc = QStringLiteral("sp_kv_selJobLevel"),
                    .listProc = QStringLiteral("sp_kv_SelGrpLevel"),
                    .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpLevel"),
                    .databaseLabels = true,
                    .groupByReference = QStringLiteral("GRPLEVEL"),
                    .groupByLabelName = QStringLiteral("lblGroupBy"),
                    .groupByCaption = QStringLiteral("Group By")},
                   parent)
{
    // Here the title is label 1 and label 11 is not used. The numbering is this screen's own, not
    // the course screens'.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblKey).caption(4, lblDesc)
        .caption(5, lblGroupBy)
        .custom(6, [this](const QString& t) { GradeAvailableCaption = t; })
        .custom(7, [this](const QString& t) { GradeSelectedCaption = t; })
        .custom(8, [this](const QString& t) { TitleAvailableCaption = t; })
        .custom(9, [this](const QString& t) { TitleSelectedCaption = t; })
        .tooltip(10, cmdUpdate).tooltip(12, cmdCancel).tooltip(13, cmdExit)
        .tooltip(14, cmdAddAll).tooltip(15, cmdAdd1).tooltip(16, cmdRemove1).tooltip(17, cmdRemoveAll)
        .custom(18, [this](const QString& t) {
            // Label 18 gives one tooltip to both search buttons.
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        });
    finishSetup();
}

// Only JG and JT change the captions. Any other code, or an empty one, leaves the labels as they
// already read.
void frmGrpLevel::groupByChosen()
{
    const QString code = GroupByCode();
    if (code == QLatin1String("JG")) {
        lblLeft->setText(GradeAvailableCaption);
        lblRight->setText(GradeSelectedCaption);
    } else if (code == QLatin1String("JT")) {
        lblLeft->setText(TitleAvailableCaption);
        lblRight->setText(TitleSelectedCaption);
    }
}
