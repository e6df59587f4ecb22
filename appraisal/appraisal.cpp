// Development policy, appraisals and gap analysis: the screens they offer to the menu.
#include "appraisal/appraisal.h"

#include "appraisal/frmDevPolicyDetail.h"
#include "appraisal/frmEmpCompetency.h"
#include "appraisal/frmEmpObjective.h"
#include "appraisal/frmGapAnalysis.h"
#include "appraisal/frmGrpEmpCompSub.h"
#include "appraisal/frmGrpEmpObjective.h"
#include "core/screenregistry.h"

// Records six screens, each under its name string with a lambda that builds a new instance of that
// screen every time it is run; the lambdas are only stored here, so no screen is created while
// registering.
void RegisterAppraisalScreens()
{
    RegisterScreen(QStringLiteral("frmDevPolicyDetail"), [] { return new frmDevPolicyDetail; });
    RegisterScreen(QStringLiteral("frmGrpEmpCompSub"), [] { return new frmGrpEmpCompSub; });
    RegisterScreen(QStringLiteral("frmEmpCompetency"), [] { return new frmEmpCompetency; });
    RegisterScreen(QStringLiteral("frmGrpEmpObjective"), [] { return new frmGrpEmpObjective; });
    RegisterScreen(QStringLiteral("frmEmpObjective"), [] { return new frmEmpObjective; });
    RegisterScreen(QStringLiteral("frmGapAnalysis"), [] { return new frmGapAnalysis; });
}
