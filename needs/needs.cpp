// Training needs: the screens it offers to the menu.
#include "needs/needs.h"

#include "core/screenregistry.h"
#include "needs/frmTNAPeriod.h"
#include "needs/frmTNATransaction.h"
#include "needs/frmUnlockUser.h"
#include "needs/frmUserAssignFinance.h"

void RegisterNeedsScreens()
{
    RegisterScreen(QStringLiteral("frmTNAPeriod"), [] { return new frmTNAPeriod; });
    RegisterScreen(QStringLiteral("frmUserAssignFinance"), [] { return new frmUserAssignFinance; });
    RegisterScreen(QStringLiteral("frmUnlockUser"), [] { return new frmUnlockUser; });
    RegisterScreen(QStringLiteral("frmTNATransaction"), [] { return new frmTNATransaction; });
}
