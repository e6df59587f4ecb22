// Course scheduling: the screens it offers to the menu.
#include "scheduling/scheduling.h"

#include "core/screenregistry.h"

void RegisterSchedulingScreens()
{
}
