// Course catalogue: the screens it offers to the menu.
#include "courses/courses.h"

#include "core/screenregistry.h"
#include "courses/frmCertificateType.h"
#include "courses/frmCourse.h"
#include "courses/frmSkillType.h"

// Each screen name is paired with a lambda that builds a new screen on every call. The keys are
// the same strings these screens use as their form names.
void RegisterCourseScreens()
{
    RegisterScreen(QStringLiteral("frmSkillType1"), [] { return new frmSkillType1; });
    RegisterScreen(QStringLiteral("frmCertificateType1"), [] { return new frmCertificateType1; });
    RegisterScreen(QStringLiteral("frmCourse"), [] { return new frmCourse; });
}
