// Job levels and training policy: the screens it offers to the menu.
#include "joblevels/joblevels.h"

#include "core/screenregistry.h"

void RegisterJobLevelScreens()
{
}
