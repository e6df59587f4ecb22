/*
 * Builds controls for screens laid out by hand: a delegate that ticks a list's checkable items on
 * a single left click, combos sized or coloured for key choices, a grid captioned and sized in
 * characters, a picture button named by its tooltip, and the grid of an employee course run's key
 * rows. Each maker returns its widget or layout for the caller to place.
 */
#include "core/ui/controls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Ticks a checkable item on the release of a left click anywhere on it; the press makes it the
// current item (the keys go on from there), and neither it nor a double click's second press
// ticks, so each click ticks exactly once.
class TickDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                        || event->type() == QEvent::MouseButtonDblClick;
        // Keys, and items that are not checkable or are disabled, keep the default handling, so
        // Space still ticks the current item.
        if (!mouse || !(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        const auto* m = static_cast<QMouseEvent*>(event);
        // Another button, or a click outside the item, answers false, so the view handles it as
        // usual.
        if (m->button() != Qt::LeftButton || !option.rect.contains(m->position().toPoint()))
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            // Taking the press from the view also takes its making the item current.
            if (auto* view = qobject_cast<QAbstractItemView*>(parent()))
                view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        }
        // A press or a double click's press is taken without ticking; only a release ticks.
        if (event->type() != QEvent::MouseButtonRelease)
            return true;
        // A partially checked item counts as not ticked, so a release makes it Checked.
        const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }
};

} // namespace

void TickOnClick(QAbstractItemView* list)
{
    list->setItemDelegate(new TickDelegate(list));
}

QComboBox* NamedCombo(QWidget* parent, const char* name)
{
    auto* c = NamedControl<QComboBox>(parent, name);
    // The width follows 12 characters plus an icon rather than the longest item, so long items do
    // not widen the screen.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(12);
    return c;
}

void PaintYellow(QWidget* box)
{
    QPalette p = box->palette();
    // Base colours a list or edit area, Button the face of a combo that takes no typing.
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xC0));
    p.setColor(QPalette::Button, QColor(0xFF, 0xFF, 0xC0));
    box->setPalette(p);
}

QComboBox* YellowCombo(QWidget* parent, const char* name)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setMinimumWidth(200);
    PaintYellow(c);
    return c;
}

Grid* NamedGrid(QWidget* parent, const char* name, const QStringList& headers, std::initializer_list<int> widths)
{
    auto* g = NamedControl<Grid>(parent, name);
    g->setMaxCols(int(headers.size()));
    // Row 0 holds the headers, and headers[0] goes into column 1.
    for (int col = 1; col <= headers.size(); ++col)
        g->setText(col, 0, headers[col - 1]);
    // One character is the average width plus 1 pixel: with an average of 7 and widths {10, 0,
    // 25}, column 1 gets 80 pixels, column 2 keeps its width and column 3 gets 200.
    const int charWidth = g->fontMetrics().averageCharWidth() + 1;
    int col = 0;
    for (int w : widths) {
        ++col;
        if (w > 0)
            g->setColumnWidth(col, w * charWidth);
    }
    return g;
}

QPushButton* CaptionedButton(QWidget* parent, const char* name, ButtonPicture picture)
{
    QPushButton* b = PictureButton(parent, QString::fromLatin1(name), picture);
    // The tooltip repeats the button's accessible name.
    b->setToolTip(b->accessibleName());
    return b;
}

QHBoxLayout* CaptionRow(QLabel* caption, QWidget* control)
{
    auto* row = new QHBoxLayout;
    row->addWidget(caption);
    // Stretch 1 gives the free width to the control; the caption keeps its size.
    row->addWidget(control, 1);
    return row;
}

QGridLayout* EmployeeRunLayout(const EmployeeRunKeys& k)
{
    auto* top = new QGridLayout;
    top->addWidget(k.lblOrgan, 0, 0);
    top->addWidget(k.cboOrgan, 0, 1, 1, 4);
    top->addWidget(k.lblEmpID, 1, 0);
    top->addWidget(k.cboEmpID, 1, 1);
    top->addWidget(k.cmdEmpIDSearch, 1, 2);
    top->addWidget(k.lblEmpName, 1, 3);
    // The name combo and its search button share column 4 in one box, the combo taking its width.
    auto* name = new QHBoxLayout;
    name->addWidget(k.cboEmpName, 1);
    name->addWidget(k.cmdEmpNameSearch);
    top->addLayout(name, 1, 4);
    top->addWidget(k.lblCourse, 2, 0);
    top->addWidget(k.cboCourse, 2, 1, 1, 4);
    top->addWidget(k.lblPeriod, 3, 0);
    top->addWidget(k.cboPeriod, 3, 1);
    top->addWidget(k.lblBatch, 3, 3);
    // Left-aligned, the batch control keeps its own width inside the stretching column.
    top->addWidget(k.batch, 3, 4, Qt::AlignLeft);
    top->setColumnStretch(4, 1);
    return top;
}
