// Positions: the screens it offers to the menu.
#include "positions/positions.h"

#include "core/screenregistry.h"
#include "positions/frmGrpPositionComp.h"
#include "positions/frmPosition.h"

void RegisterPositionScreens()
{
    RegisterScreen(QStringLiteral("frmPosition1"), [] { return new frmPosition1; });
    RegisterScreen(QStringLiteral("frmGrpPositionComp"), [] { return new frmGrpPositionComp; });
    RegisterScreen(QStringLiteral("frmPositionCompScore"), [] { return new frmPositionCompScore; });
}
