/*
 * Builds the parts the attendance screens share: a remark box and a layout that stacks the
 * choices, the grid, the remark and a button row with the toggle leftmost. AttendanceMarks
 * attaches to a grid whose present column is followed directly by the absent column. It keeps a
 * row's two ticks exclusive once the user has clicked or edited the grid, and it flips every
 * present tick through the toggle. It also reports each row's flags and whether all rows are
 * marked. Screens call loaded() after each fill of the grid, so the touched flag and the toggle
 * caption start over.
 */
#include "attendance/attendancekit.h"

#include "core/texts.h"
#include "core/ui/grid.h"
#include "core/ui/griddetail.h"

#include "core/helpers.h"
#include "core/ui/textentry.h"
#include "core/ui/masteredit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPlainTextEdit* OverallRemarkBox(QWidget* screen)
{
    auto* box = new QPlainTextEdit(screen);
    box->setObjectName(QStringLiteral("txtRemark"));
    box->setMaximumHeight(60);
    LimitTyping(box, 500);
    return box;
}

void LayOutAttendance(QWidget* screen, QLayout* top, Grid* grid, QLabel* lblRemark, QPlainTextEdit* txtRemark,
                      QPushButton* cmdAll, std::initializer_list<QWidget*> buttons)
{
    auto* remark = new QHBoxLayout;
    remark->addWidget(lblRemark, 0, Qt::AlignTop);
    remark->addWidget(txtRemark, 1);
    auto* layout = new QVBoxLayout(screen);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(remark);
    QHBoxLayout* row = ButtonRow(buttons);
    row->insertWidget(0, cmdAll);
    layout->addLayout(row);
}

// Parenting the object to the grid ties its lifetime to the grid's. Both columns become
// checkboxes, and the toggle stays hidden until loaded() finds rows.
AttendanceMarks::AttendanceMarks(Grid* grid, int presentCol, QPushButton* cmdAll)
    : QObject(grid), grid_(grid), present_(presentCol), cmdAll_(cmdAll)
{
    grid_->setColumnType(present_, Grid::CellType::CheckBox);
    grid_->setColumnType(present_ + 1, Grid::CellType::CheckBox);
    cmdAll_->setText(MakeAllPresent);
    cmdAll_->hide();
    // Any click or change marks the grid as touched; ticked() relies on this to leave a loaded row
    // that holds both ticks untouched.
    connect(grid_, &Grid::clicked, this, [this](int, int) { touched_ = true; });
    connect(grid_, &Grid::changed, this, [this](int, int) { touched_ = true; });
    connect(grid_, &Grid::buttonClicked, this, &AttendanceMarks::ticked);
    connect(cmdAll_, &QPushButton::clicked, this, &AttendanceMarks::cmdAll_Click);
}

void AttendanceMarks::loaded()
{
    touched_ = false;
    cmdAll_->setText(MakeAllPresent);
    // The caption goes back to "Make All Present" even if the user flipped it before the reload.
    cmdAll_->setVisible(grid_->maxRows() > 0);
}

void AttendanceMarks::clear()
{
    grid_->setMaxRows(0);
    cmdAll_->hide();
}

void AttendanceMarks::ticked(int col, int row)
{
    // Only a tick made after the user touched the grid clears the other box; a row stored
    // with both ticks keeps them until then.
    if (!touched_ || (col != present_ && col != present_ + 1) || !grid_->isChecked(col, row))
        return;
    // With present_ = 3, ticking column 3 unticks column 4 of that row, and ticking column 4
    // unticks column 3. An untick changes nothing.
    grid_->setChecked(col == present_ ? present_ + 1 : present_, row, false);
}

void AttendanceMarks::cmdAll_Click()
{
    // The caption decides the direction. "Make All Present" ticks present and clears absent in
    // every row. "Clear All Present" clears only the present ticks and leaves the absent ticks as
    // they are. The caption then flips.
    const bool make = cmdAll_->text() == MakeAllPresent;
    Grid::Batch batch(grid_);
    for (int row = 1; row <= grid_->maxRows(); ++row) {
        grid_->setChecked(present_, row, make);
        if (make)
            grid_->setChecked(present_ + 1, row, false);
    }
    cmdAll_->setText(make ? ClearAllPresent : MakeAllPresent);
}

QString AttendanceMarks::present(int row) const
{
    return grid_->isChecked(present_, row) ? QStringLiteral("1") : QStringLiteral("0");
}

QString AttendanceMarks::absent(int row) const
{
    return grid_->isChecked(present_ + 1, row) ? QStringLiteral("1") : QStringLiteral("0");
}

bool AttendanceMarks::marked(int row) const
{
    return grid_->isChecked(present_, row) || grid_->isChecked(present_ + 1, row);
}

bool AttendanceMarks::everyRowMarked() const
{
    for (int row = 1; row <= grid_->maxRows(); ++row) {
        // Checking stops at the first unmarked row, which is refused at its present cell with
        // message 354; later rows are not checked.
        if (!marked(row))
            return RefuseCell(grid_, present_, row, MsgUnmarkedRow);
    }
    return true;
}
