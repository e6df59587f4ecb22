/*
 * Registers the screens of all thirteen subsystems, one call each, so that the main window's menu
 * can open them; main makes this call before it sets the report host and builds the main window
 * with Main().
 */
#include "app/screens.h"

#include "appraisal/appraisal.h"
#include "attendance/attendance.h"
#include "competency/competency.h"
#include "costs/costs.h"
#include "courses/courses.h"
#include "doctitles/doctitles.h"
#include "evaluation/evaluation.h"
#include "joblevels/joblevels.h"
#include "needs/needs.h"
#include "positions/positions.h"
#include "providers/providers.h"
#include "reports/reports.h"
#include "scheduling/scheduling.h"

void RegisterAllScreens()
{
    RegisterCourseScreens();
    RegisterProviderScreens();
    RegisterSchedulingScreens();
    RegisterJobLevelScreens();
    RegisterNeedsScreens();
    RegisterAttendanceScreens();
    RegisterCompetencyScreens();
    RegisterCostScreens();
    RegisterDocTitleScreens();
    RegisterEvaluationScreens();
    RegisterPositionScreens();
    RegisterAppraisalScreens();
    RegisterReportScreens();
}
