// Training evaluation: the screens it offers to the menu.
#include "evaluation/evaluation.h"

#include "core/screenregistry.h"
#include "evaluation/frmTrainerEvaluationTran.h"
#include "evaluation/frmTrainerItem.h"
#include "evaluation/frmTrainerItemType.h"

void RegisterEvaluationScreens()
{
    RegisterScreen(QStringLiteral("frmTrainerItem"), [] { return new frmTrainerItem; });
    RegisterScreen(QStringLiteral("frmTrainerItemType"), [] { return new frmTrainerItemType; });
    RegisterScreen(QStringLiteral("frmTrainerEvaluationTran"), [] { return new frmTrainerEvaluationTran; });
}
