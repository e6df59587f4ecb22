// Document titles: the screens it registers.
#include "doctitles/doctitles.h"

#include "core/screenregistry.h"
#include "doctitles/frmDocTitle.h"
#include "doctitles/frmGrpDocTitleMainSub.h"
#include "doctitles/frmSubDocTitle.h"

// Each call pairs a screen name with a factory that builds a new parentless screen each time it
// runs; the two edit screens are not registered here.
void RegisterDocTitleScreens()
{
    RegisterScreen(QStringLiteral("frmDocTitle1"), [] { return new frmDocTitle1; });
    RegisterScreen(QStringLiteral("frmSubDocTitle1"), [] { return new frmSubDocTitle1; });
    RegisterScreen(QStringLiteral("frmGrpDocTitleMainSub"), [] { return new frmGrpDocTitleMainSub; });
}
