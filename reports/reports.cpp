// Report criteria screens: the screens they offer to the menu.
#include "reports/reports.h"

#include "core/screenregistry.h"

void RegisterReportScreens()
{
}
