// Report criteria screens: the screens they offer to the menu.
#include "reports/reports.h"

#include "core/screenregistry.h"
#include "reports/frmRptCompetency.h"
#include "reports/frmRptCourse.h"
#include "reports/frmRptDevTrans.h"
#include "reports/frmRptEmpTrainAtt.h"
#include "reports/frmRptEmpTrainDetail.h"
#include "reports/frmRptEmpTrainingData.h"
#include "reports/frmRptHRDF.h"
#include "reports/frmRptPlanConfirm.h"
#include "reports/frmRptTrainEvaluation.h"
#include "reports/frmRptTrainTran.h"
#include "reports/frmRptTrainNeeds.h"
#include "reports/frmRptTrainerEvaluate.h"
#include "reports/frmrpthrdapprove.h"

// Each entry maps a screen name to a factory that builds a new screen. Each name equals the
// screenName its class passes to CriteriaScreen. frmRptTrainTran and frmRptTrainingTrans share one
// source file. frmRptTrainerEvaluate and frmRptHrdfApp share the RunRangeScreen base.
void RegisterReportScreens()
{
    RegisterScreen(QStringLiteral("frmRptHRDF"), [] { return new frmRptHRDF; });
    RegisterScreen(QStringLiteral("frmRptTrainEvaluation"), [] { return new frmRptTrainEvaluation; });
    RegisterScreen(QStringLiteral("frmRptEmpTrainDetail"), [] { return new frmRptEmpTrainDetail; });
    RegisterScreen(QStringLiteral("frmRptGapAnalysisD"), [] { return new frmRptGapAnalysisD; });
    RegisterScreen(QStringLiteral("frmRptEmpTrainingData"), [] { return new frmRptEmpTrainingData; });
    RegisterScreen(QStringLiteral("frmRptEmpTrainingData2"), [] { return new frmRptEmpTrainingData2; });
    RegisterScreen(QStringLiteral("frmRptTrainerEvaluate"), [] { return new frmRptTrainerEvaluate; });
    RegisterScreen(QStringLiteral("frmRptHrdfApp"), [] { return new frmRptHrdfApp; });
    RegisterScreen(QStringLiteral("frmRptCourse"), [] { return new frmRptCourse; });
    RegisterScreen(QStringLiteral("frmRptTrainingPlan"), [] { return new frmRptTrainingPlan; });
    RegisterScreen(QStringLiteral("frmRptTrainTran"), [] { return new frmRptTrainTran; });
    RegisterScreen(QStringLiteral("frmRptTrainingTrans"), [] { return new frmRptTrainingTrans; });
    RegisterScreen(QStringLiteral("frmRptCompetency"), [] { return new frmRptCompetency; });
    // frmrpthrdapprove and frmRptCourseDetail are one screen class with two Listings: they differ
    // only in name, title and report file.
    RegisterScreen(QStringLiteral("frmrpthrdapprove"), [] { return new frmrpthrdapprove; });
    RegisterScreen(QStringLiteral("frmRptCourseDetail"), [] { return new frmRptCourseDetail; });
    RegisterScreen(QStringLiteral("frmRptTrainNeeds"), [] { return new frmRptTrainNeeds; });
    RegisterScreen(QStringLiteral("frmRptDevTrans"), [] { return new frmRptDevTrans; });
    RegisterScreen(QStringLiteral("frmRptPlanConfirm"), [] { return new frmRptPlanConfirm; });
    RegisterScreen(QStringLiteral("frmRptCourseScheduleDetail"), [] { return new frmRptCourseScheduleDetail; });
    RegisterScreen(QStringLiteral("frmRptEmpTrainAtt"), [] { return new frmRptEmpTrainAtt; });
}
