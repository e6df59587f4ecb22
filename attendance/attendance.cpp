#include "attendance/attendance.h"

#include "attendance/frmDeptTrainingData.h"
#include "attendance/frmEmployeeTrainingData.h"
#include "attendance/frmtrainingbycc.h"
#include "attendance/frmtrainingdatabycourse.h"
#include "core/screenregistry.h"

void RegisterAttendanceScreens()
{
    RegisterScreen(QStringLiteral("frmEmployeeTrainingData"), [] { return new frmEmployeeTrainingData; });
    RegisterScreen(QStringLiteral("frmDeptTrainingData"), [] { return new frmDeptTrainingData; });
    RegisterScreen(QStringLiteral("frmtrainingbycc"), [] { return new frmtrainingbycc; });
    RegisterScreen(QStringLiteral("frmtrainingbyccdept"), [] { return new frmtrainingbyccdept; });
    RegisterScreen(QStringLiteral("frmtrainingdatabycourse"), [] { return new frmtrainingdatabycourse; });
}
