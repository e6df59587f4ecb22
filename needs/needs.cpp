// Training needs: the screens it offers to the menu.
#include "needs/needs.h"

#include "core/screenregistry.h"
#include "needs/frmApprove.h"
#include "needs/frmAutoAssignEmployee.h"
#include "needs/frmTNAPeriod.h"
#include "needs/frmTNATransaction.h"
#include "needs/frmUnlockUser.h"
#include "needs/frmUserAssignFinance.h"
#include "needs/frmtransfering.h"

// Each name is paired with a factory lambda that creates a new, parentless screen every time it is
// called, so each opening of a menu entry gets its own instance.
void RegisterNeedsScreens()
{
    RegisterScreen(QStringLiteral("frmTNAPeriod"), [] { return new frmTNAPeriod; });
    RegisterScreen(QStringLiteral("frmUserAssignFinance"), [] { return new frmUserAssignFinance; });
    RegisterScreen(QStringLiteral("frmUnlockUser"), [] { return new frmUnlockUser; });
    RegisterScreen(QStringLiteral("frmTNATransaction"), [] { return new frmTNATransaction; });
    RegisterScreen(QStringLiteral("frmAutoAssignEmployee"), [] { return new frmAutoAssignEmployee; });
    RegisterScreen(QStringLiteral("frmApprove"), [] { return new frmApprove; });
    // The key is spelled exactly like the class, in lower case, so a menu entry must use that same
    // spelling to reach this screen.
    RegisterScreen(QStringLiteral("frmtransfering"), [] { return new frmtransfering; });
}
