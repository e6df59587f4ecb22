/*
 * Registers each attendance and training screen under its name, each with a factory that makes a
 * new instance on request. frmDeptTrainingData is registered under its own name, apart from
 * frmEmployeeTrainingData, from which it is derived.
 */
#include "attendance/attendance.h"

#include "attendance/frmDeptTrainingData.h"
#include "attendance/frmEmployeeTrainingData.h"
#include "attendance/frmTrainAtten.h"
#include "attendance/frmTrainAttenByCourse.h"
#include "attendance/frmtrainingbycc.h"
#include "attendance/frmtrainingdatabycourse.h"
#include "core/screenregistry.h"

// Every registered name equals a class name, except "frmtrainingbyccdept", which builds its own
// class.
void RegisterAttendanceScreens()
{
    RegisterScreen(QStringLiteral("frmEmployeeTrainingData"), [] { return new frmEmployeeTrainingData; });
    RegisterScreen(QStringLiteral("frmDeptTrainingData"), [] { return new frmDeptTrainingData; });
    RegisterScreen(QStringLiteral("frmtrainingbycc"), [] { return new frmtrainingbycc; });
    RegisterScreen(QStringLiteral("frmtrainingbyccdept"), [] { return new frmtrainingbyccdept; });
    RegisterScreen(QStringLiteral("frmTrainAtten"), [] { return new frmTrainAtten; });
    RegisterScreen(QStringLiteral("frmTrainAttenByCourse"), [] { return new frmTrainAttenByCourse; });
    RegisterScreen(QStringLiteral("frmtrainingdatabycourse"), [] { return new frmtrainingdatabycourse; });
}
