#include "attendance/attendance.h"

#include "core/screenregistry.h"

void RegisterAttendanceScreens()
{
}
