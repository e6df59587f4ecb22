#include "providers/frmGrpTrainCourse.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace {

AssignScreen::Setup setup()
{
    AssignScreen::Setup s;
    s.screenName = QStringLiteral("frmGrpTrainCourse");
    s.title = QStringLiteral("Assign Training Provider to Course");
    s.keyComboName = QStringLiteral("cboGrpCourseID");
    s.keyLabelName = QStringLiteral("lblCourseID");
    s.keyCaption = QStringLiteral("Course id");
    s.descCaption = QStringLiteral("description");
    s.leftListName = QStringLiteral("lstATrainPro");
    s.leftLabelName = QStringLiteral("lblATrainPro");
    s.leftCaption = QStringLiteral("available Training Provider");
    s.rightListName = QStringLiteral("lstSTrainPro");
    s.rightLabelName = QStringLiteral("lblSTrainPro");
    s.rightCaption = QStringLiteral("selected Training Provider");
    s.keyProc = QStringLiteral("sp_kv_selCourse");
    s.listProc = QStringLiteral("sp_kv_SelGrpTrainCourse");
    s.writeProc = QStringLiteral("sp_kv_InsUpdDelGrpTrainCourse");
    s.sorted = false;
    s.positions = true;
    s.databaseLabels = true;
    return s;
}

} // namespace

frmGrpTrainCourse::frmGrpTrainCourse(QWidget* parent)
    : AssignScreen(setup(), parent)
{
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
