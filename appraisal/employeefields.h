#pragma once
// Pieces of the screens that work on one employee at a time: the rows of the organisation and
// the employee with the lists beside them, and the year list of the yearly assignments.
class EmployeeChoice;
class QComboBox;
class QGridLayout;
class QLabel;

// The organisation row, then the employee id row with list1 beside it and the name row with
// list2 (when given) beside it.
QGridLayout* EmployeeFields(QLabel* lblOrgan, QComboBox* cboOrgan, EmployeeChoice* emp, QLabel* label1,
                            QComboBox* list1, QLabel* label2 = nullptr, QComboBox* list2 = nullptr);

// Reads the server's date (which sets the application clock) and fills cbo with the years
// Y - 5 up to Y + 1 of that date, in ascending order, Y selected (no handler runs).
void FillYearList(QComboBox* cbo);
