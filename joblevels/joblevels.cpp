// Job levels and training policy: the screens it offers to the menu.
#include "joblevels/joblevels.h"

#include "core/screenregistry.h"
#include "joblevels/frmGrpCourseLevel.h"
#include "joblevels/frmGrpLevel.h"
#include "joblevels/frmGrpLevelCourse.h"
#include "joblevels/frmJoblevel.h"
#include "joblevels/frmTrainingPolicyDetail.h"

// Registers five screens by name, each with a lambda that builds a new instance only when the
// screen is asked for; the menu test checks that every job level menu item names a screen
// registered here.
void RegisterJobLevelScreens()
{
    RegisterScreen(QStringLiteral("frmJoblevel"), [] { return new frmJoblevel; });
    RegisterScreen(QStringLiteral("frmGrpLevel"), [] { return new frmGrpLevel; });
    RegisterScreen(QStringLiteral("frmGrpCourseLevel"), [] { return new frmGrpCourseLevel; });
    RegisterScreen(QStringLiteral("frmGrpLevelCourse"), [] { return new frmGrpLevelCourse; });
    RegisterScreen(QStringLiteral("frmTrainingPolicyDetail"), [] { return new frmTrainingPolicyDetail; });
}
