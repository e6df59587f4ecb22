// Training evaluation: the screens it offers to the menu.
#include "evaluation/evaluation.h"

#include "core/screenregistry.h"
#include "evaluation/frmAnswerType1.h"
#include "evaluation/frmAnswerType2.h"
#include "evaluation/frmQuestionType1.h"
#include "evaluation/frmQuestionType2.h"
#include "evaluation/frmRptEmpTrainEvaluation.h"
#include "evaluation/frmTrainerEvaluationTran.h"
#include "evaluation/frmTrainerItem.h"
#include "evaluation/frmTrainerItemType.h"

// Each call pairs a form name with a factory lambda that makes a new, parentless instance. For
// frmAnswerType1 and frmAnswerType2, the name matches the formName each passes to its base, so the
// registry name and the screen's own name agree.
void RegisterEvaluationScreens()
{
    RegisterScreen(QStringLiteral("frmTrainerItem"), [] { return new frmTrainerItem; });
    RegisterScreen(QStringLiteral("frmTrainerItemType"), [] { return new frmTrainerItemType; });
    RegisterScreen(QStringLiteral("frmAnswerType1"), [] { return new frmAnswerType1; });
    RegisterScreen(QStringLiteral("frmAnswerType2"), [] { return new frmAnswerType2; });
    RegisterScreen(QStringLiteral("frmQuestionType1"), [] { return new frmQuestionType1; });
    RegisterScreen(QStringLiteral("frmQuestionType2"), [] { return new frmQuestionType2; });
    RegisterScreen(QStringLiteral("frmTrainerEvaluationTran"), [] { return new frmTrainerEvaluationTran; });
    RegisterScreen(QStringLiteral("frmRptEmpTrainEvaluation"), [] { return new frmRptEmpTrainEvaluation; });
}
