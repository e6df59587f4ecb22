// Competency framework: the screens it offers to the menu.
#include "competency/competency.h"

#include "competency/competencymaster.h"
#include "competency/frmGrpCompMainSub.h"
#include "competency/frmGrpCompetency.h"
#include "competency/frmGrpCourseComp.h"
#include "competency/frmLevelCompGrade.h"
#include "competency/frmLevelSetting.h"
#include "competency/frmRevision.h"
#include "core/screenregistry.h"

// Each call pairs a form name with a factory that builds a new screen every time it runs. Each
// name given here is the same as the class name of the screen it builds.
void RegisterCompetencyScreens()
{
    // The first three screens are the status master lists built in competencymaster.h. The other
    // six screens come from headers of their own.
    RegisterScreen(QStringLiteral("frmCompFrame"), [] { return new frmCompFrame; });
    RegisterScreen(QStringLiteral("frmCompStructure"), [] { return new frmCompStructure; });
    RegisterScreen(QStringLiteral("frmCompGrading"), [] { return new frmCompGrading; });
    RegisterScreen(QStringLiteral("frmGrpCompMainSub"), [] { return new frmGrpCompMainSub; });
    RegisterScreen(QStringLiteral("frmGrpCompetency"), [] { return new frmGrpCompetency; });
    RegisterScreen(QStringLiteral("frmGrpCourseComp"), [] { return new frmGrpCourseComp; });
    RegisterScreen(QStringLiteral("frmLevelCompGrade"), [] { return new frmLevelCompGrade; });
    RegisterScreen(QStringLiteral("frmLevelSetting"), [] { return new frmLevelSetting; });
    RegisterScreen(QStringLiteral("frmRevision"), [] { return new frmRevision; });
}
