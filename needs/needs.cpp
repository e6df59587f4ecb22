// Training needs: the screens it offers to the menu.
#include "needs/needs.h"

#include "core/screenregistry.h"

void RegisterNeedsScreens()
{
}
