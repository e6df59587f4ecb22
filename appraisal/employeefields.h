#pragma once
// The year list of the yearly assignments of one employee; the employee rows themselves are
// core/ui's EmployeeFields.
#include "core/ui/pickers.h"

class QComboBox;

// Reads the server's date (which sets the application clock) and fills cbo with the years
// Y - 5 up to Y + 1 of that date, in ascending order, Y selected (no handler runs).
void FillYearList(QComboBox* cbo);
