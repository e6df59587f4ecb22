// Course scheduling: the screens it offers to the menu.
#include "scheduling/scheduling.h"

#include "core/screenregistry.h"
#include "scheduling/frmCalendar.h"
#include "scheduling/frmSchedule.h"
#include "scheduling/frmScheduleBatchDetail.h"
#include "scheduling/frmTrainingCalendar.h"

void RegisterSchedulingScreens()
{
    RegisterScreen(QStringLiteral("frmSchedule"), [] { return new frmSchedule; });
    RegisterScreen(QStringLiteral("frmScheduleBatchDetail"), [] { return new frmScheduleBatchDetail; },
                   ScreenWindow::TopLevel);
    RegisterScreen(QStringLiteral("frmCalendar"), [] { return new frmCalendar; });
    // No menu item opens the grid calendar: it is reached by its name only.
    RegisterScreen(QStringLiteral("frmTrainingCalendar"), [] { return new frmTrainingCalendar; });
}
