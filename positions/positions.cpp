// Positions: the screens it offers to the menu.
#include "positions/positions.h"

#include "core/screenregistry.h"
#include "positions/frmCompMinScore.h"
#include "positions/frmGrpEmpPosition.h"
#include "positions/frmGrpPositionComp.h"
#include "positions/frmPosition.h"

// Each screen is registered under the object name its form uses, with a factory that builds a new
// screen on every call.
void RegisterPositionScreens()
{
    RegisterScreen(QStringLiteral("frmPosition1"), [] { return new frmPosition1; });
    RegisterScreen(QStringLiteral("frmGrpPositionComp"), [] { return new frmGrpPositionComp; });
    RegisterScreen(QStringLiteral("frmPositionCompScore"), [] { return new frmPositionCompScore; });
    // Both employee position screens come from frmGrpEmpPosition: the current one is built by
    // side, the target one through its own class.
    RegisterScreen(QStringLiteral("frmGrpEmpPosition"), [] { return new frmGrpEmpPosition(PositionSide::Current); });
    RegisterScreen(QStringLiteral("frmGrpEmpTargetPosition"), [] { return new frmGrpEmpTargetPosition; });
    RegisterScreen(QStringLiteral("frmCompMinScore"), [] { return new frmCompMinScore; });
}
