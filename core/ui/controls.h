#pragma once
// More makers of named controls (core/ui/named.h) for screens laid out by hand: lists, grids
// with their headers, picture buttons that name their action, and a caption beside its control.
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"

#include <QStringList>
#include <initializer_list>

class QAbstractItemView;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// A drop-down list of items (not editable).
QComboBox* NamedCombo(QWidget* parent, const char* name);
// A drop-down list (no typing) on the light yellow background of the key choices.
QComboBox* YellowCombo(QWidget* parent, const char* name);
void PaintYellow(QWidget* box);
// A grid with its header captions; widths in average characters (0 leaves a column's width).
Grid* NamedGrid(QWidget* parent, const char* name, const QStringList& headers,
                std::initializer_list<int> widths = {});
// A picture button whose tooltip names its action.
QPushButton* CaptionedButton(QWidget* parent, const char* name, ButtonPicture picture);
// A list of ticked items: a click anywhere on a checkable item, its box or its text, ticks or
// unticks it once; Space ticks the current item.
void TickOnClick(QAbstractItemView* list);
// A caption and its control side by side, the control taking the free width.
QHBoxLayout* CaptionRow(QLabel* caption, QWidget* control);

// The key rows of a screen that works on one employee's course run: the organisation, the
// employee id and name with their search buttons, the course, then the period with the batch
// beside it (rows 0 to 3 of five columns; the last column takes the free width).
struct EmployeeRunKeys {
    QLabel* lblOrgan = nullptr;
    QComboBox* cboOrgan = nullptr;
    QLabel* lblEmpID = nullptr;
    QComboBox* cboEmpID = nullptr;
    QToolButton* cmdEmpIDSearch = nullptr;
    QLabel* lblEmpName = nullptr;
    QComboBox* cboEmpName = nullptr;
    QToolButton* cmdEmpNameSearch = nullptr;
    QLabel* lblCourse = nullptr;
    QComboBox* cboCourse = nullptr;
    QLabel* lblPeriod = nullptr;
    QComboBox* cboPeriod = nullptr;
    QLabel* lblBatch = nullptr;
    QWidget* batch = nullptr;
};
QGridLayout* EmployeeRunLayout(const EmployeeRunKeys& keys);
