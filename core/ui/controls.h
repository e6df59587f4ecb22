#pragma once
// More makers of named controls (core/ui/named.h) for screens laid out by hand: lists, grids
// with their headers, picture buttons that name their action, and a caption beside its control.
#include "core/ui/grid.h"
#include "core/ui/masteredit.h"
#include "core/ui/named.h"

#include <QStringList>
#include <initializer_list>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// A drop-down list of items (not editable).
QComboBox* NamedCombo(QWidget* parent, const char* name);
// A grid with its header captions; widths in average characters (0 leaves a column's width).
Grid* NamedGrid(QWidget* parent, const char* name, const QStringList& headers,
                std::initializer_list<int> widths = {});
// A picture button whose tooltip names its action.
QPushButton* CaptionedButton(QWidget* parent, const char* name, ButtonPicture picture);
// A caption and its control side by side, the control taking the free width.
QHBoxLayout* CaptionRow(QLabel* caption, QWidget* control);
