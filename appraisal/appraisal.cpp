// Development policy, appraisals and gap analysis: the screens they offer to the menu.
#include "appraisal/appraisal.h"

#include "appraisal/frmDevPolicyDetail.h"
#include "core/screenregistry.h"

void RegisterAppraisalScreens()
{
    RegisterScreen(QStringLiteral("frmDevPolicyDetail"), [] { return new frmDevPolicyDetail; });
}
