// Job levels and training policy: the screens it offers to the menu.
#include "joblevels/joblevels.h"

#include "core/screenregistry.h"
#include "joblevels/frmGrpCourseLevel.h"
#include "joblevels/frmGrpLevel.h"
#include "joblevels/frmGrpLevelCourse.h"

void RegisterJobLevelScreens()
{
    RegisterScreen(QStringLiteral("frmGrpLevel"), [] { return new frmGrpLevel; });
    RegisterScreen(QStringLiteral("frmGrpCourseLevel"), [] { return new frmGrpCourseLevel; });
    RegisterScreen(QStringLiteral("frmGrpLevelCourse"), [] { return new frmGrpLevelCourse; });
}
