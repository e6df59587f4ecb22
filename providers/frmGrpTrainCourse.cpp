/*
 * Builds the screen that links training providers to a course on the shared two-list AssignScreen.
 * setup gives the names of the widgets, the captions, and three stored procedures: one reads the
 * course key, one fills the lists, and one writes the links. The constructor then binds numbered
 * database labels to the widgets and finishes the setup.
 */
#include "providers/frmGrpTrainCourse.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

AssignScreen::Setup setup()
{
    // The list order is not sorted here, unlike the trainer screen, which sets sorted to true.
    return {.screenName = QStringLiteral("frmGrpTrainCourse"),
            .title = QStringLiteral("Assign Training Provider to Course"),
            .keyComboName = QStringLiteral("cboGrpCourseID"),
            .keyLabelName = QStringLiteral("lblCourseID"),
            .keyCaption = QStringLiteral("Course id"),
            .descCaption = QStringLiteral("description"),
            .leftListName = QStringLiteral("lstATrainPro"),
            .leftLabelName = QStringLiteral("lblATrainPro"),
            .leftCaption = QStringLiteral("available Training Provider"),
            .rightListName = QStringLiteral("lstSTrainPro"),
            .rightLabelName = QStringLiteral("lblSTrainPro"),
            .rightCaption = QStringLiteral("selected Training Provider"),
            .keyProc = QStringLiteral("sp_kv_selCourse"),
            .listProc = QStringLiteral("sp_kv_SelGrpTrainCourse"),
            .writeProc = QStringLiteral("sp_kv_InsUpdDelGrpTrainCourse"),
            .sorted = false,
            .positions = true,
            .databaseLabels = true};
}

} // namespace

frmGrpTrainCourse::frmGrpTrainCourse(QWidget* parent)
    : AssignScreen(setup(), parent)
{
    // Labels 1 to 15 are bound, except 8. Label 11 sets the same tooltip on both search buttons.
    labels.screenCaption(1, this).caption(2, lblOrgan).caption(3, lblKey).caption(4, lblDesc)
        .caption(5, lblLeft).caption(6, lblRight).tooltip(7, cmdUpdate).tooltip(9, cmdCancel)
        .tooltip(10, cmdExit)
        .custom(11, [this](const QString& t) {
            cmdGrpSearch1->setToolTip(t);
            cmdGrpSearch2->setToolTip(t);
        })
        .tooltip(12, cmdAddAll).tooltip(13, cmdAdd1).tooltip(14, cmdRemove1).tooltip(15, cmdRemoveAll);
    finishSetup();
}
