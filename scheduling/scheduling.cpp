// Course scheduling: the screens it offers to the menu.
#include "scheduling/scheduling.h"

#include "core/screenregistry.h"
#include "scheduling/frmSchedule.h"
#include "scheduling/frmScheduleBatchDetail.h"

void RegisterSchedulingScreens()
{
    RegisterScreen(QStringLiteral("frmSchedule"), [] { return new frmSchedule; });
    RegisterScreen(QStringLiteral("frmScheduleBatchDetail"), [] { return new frmScheduleBatchDetail; },
                   ScreenWindow::TopLevel);
}
