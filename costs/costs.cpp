// Course materials and training costs: the screens it offers to the menu, and the two cost
// screens that no menu opens.
#include "costs/costs.h"

#include "core/screenregistry.h"
#include "costs/frmCost.h"
#include "costs/frmCostType.h"
#include "costs/frmCourseCost.h"
#include "costs/frmGrpMaterialCourse.h"
#include "costs/frmMaterial.h"
#include "costs/frmMaterialType.h"

void RegisterCostScreens()
{
    RegisterScreen(QStringLiteral("frmMaterial"), [] { return new frmMaterial; });
    RegisterScreen(QStringLiteral("frmMaterialType"), [] { return new frmMaterialType; });
    RegisterScreen(QStringLiteral("frmGrpMaterialCourse"), [] { return new frmGrpMaterialCourse; });
    RegisterScreen(QStringLiteral("frmCostType"), [] { return new frmCostType; });
    RegisterScreen(QStringLiteral("frmCost"), [] { return new frmCost; });
    RegisterScreen(QStringLiteral("frmCourseCost"), [] { return new frmCourseCost; });
}
