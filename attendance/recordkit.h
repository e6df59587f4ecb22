#pragma once
// Pieces the training record screens share: the light yellow employee boxes, grid columns sized
// in the grid's character units, and the period test of a start and an end date box.
#include <QList>
#include <QString>
#include <QStringList>

class DateBox;
class Grid;
class QComboBox;
class QLabel;
class QWidget;

// The employee id and name boxes of a screen ("cboEmpID" and "cboEmpName"), kept in step item
// for item as an EmployeePicker keeps them, for the screen to place one by one.
void YellowEmployeeCombos(QWidget* screen, QComboBox** idCombo, QComboBox** nameCombo);
// Headers of row 0 and widths in character units, one per column.
void SetGridColumns(Grid* grid, const QStringList& headers, const QList<double>& widths);
// Widens every column whose header (row 0) is wider than the column, e.g. after the labels
// replaced the design headers.
void WidenToHeaders(Grid* grid);
// A column of the server's dates shown in the user's layout, wide enough for a whole date.
void SetDateColumn(Grid* grid, int col);

// The date tests of a period, in order: start blank "200", start not a date "208", end blank
// "200", end not a date "208" (each with " " + the field's caption, focus on the field), end
// before start "505" (focus on the end).  Answers whether the period passed.
bool ValidatePeriod(DateBox* start, const QLabel* startCaption, DateBox* end, const QLabel* endCaption);
