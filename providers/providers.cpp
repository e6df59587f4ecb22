/*
 * Registers each provider and trainer screen under its class name, with a factory that builds a
 * new screen on each call.
 */
#include "providers/providers.h"

#include "core/screenregistry.h"
#include "providers/frmGrpTrainCourse.h"
#include "providers/frmGrpTrainTrainer.h"
#include "providers/frmTrainProvider.h"
#include "providers/frmTrainer.h"
#include "providers/frmTrainerProfile.h"

void RegisterProviderScreens()
{
    RegisterScreen(QStringLiteral("frmTrainProvider"), [] { return new frmTrainProvider; });
    RegisterScreen(QStringLiteral("frmTrainer"), [] { return new frmTrainer; });
    RegisterScreen(QStringLiteral("frmGrpTrainTrainer"), [] { return new frmGrpTrainTrainer; });
    RegisterScreen(QStringLiteral("frmGrpTrainCourse"), [] { return new frmGrpTrainCourse; });
    RegisterScreen(QStringLiteral("frmTrainerProfile"), [] { return new frmTrainerProfile; });
}
