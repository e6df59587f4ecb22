#include "app/screens.h"

#include "attendance/attendance.h"
#include "competency/competency.h"
#include "courses/courses.h"
#include "joblevels/joblevels.h"
#include "providers/providers.h"
#include "scheduling/scheduling.h"

void RegisterAllScreens()
{
    RegisterCourseScreens();
    RegisterProviderScreens();
    RegisterSchedulingScreens();
    RegisterJobLevelScreens();
    RegisterAttendanceScreens();
    RegisterCompetencyScreens();
}
