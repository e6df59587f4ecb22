// Positions: the screens it offers to the menu.
#include "positions/positions.h"

#include "core/screenregistry.h"
#include "positions/frmPosition.h"

void RegisterPositionScreens()
{
    RegisterScreen(QStringLiteral("frmPosition1"), [] { return new frmPosition1; });
}
