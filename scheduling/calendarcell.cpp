/*
 * Builds one day cell of a calendar grid: a read-only day field on top, three task lines sharing
 * the cell's height, and a bottom strip with a hidden expand button. A task line is a label that
 * wraps its entry into as many rows as fit, eliding the last one. It shows a box and the selection
 * colour when chosen and turns left clicks and double clicks into signals. Backgrounds go through
 * the palette's Window and Base roles with auto-fill, so line edits and labels both show the
 * colour.
 */
#include "scheduling/calendarcell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

// Both roles are set because a line edit fills from Base while a label fills from Window. Without
// auto-fill the widget would not paint the colour at all.
void PaintBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QColor BackgroundOf(const QWidget* w) { return w->palette().color(QPalette::Window); }

CalendarTaskLine::CalendarTaskLine(QWidget* parent)
    : QLabel(parent)
{
    // A long entry wraps within the cell; it never widens the calendar.  The lines share the
    // cell's height, the ones with an entry before the empty ones (setEntry).
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setLineWidth(1);
}

void CalendarTaskLine::setEntry(const QString& text)
{
    setText(text);
    setToolTip(text);
    // The lines with an entry share the cell's room; with no entry in the cell the empty lines
    // share it evenly.
    QSizePolicy policy = sizePolicy();
    policy.setVerticalStretch(text.isEmpty() ? 0 : 1);
    setSizePolicy(policy);
    updateGeometry();
}

QSize CalendarTaskLine::sizeHint() const
{
    // Zero width, together with the Ignored horizontal policy, keeps an entry from widening the
    // calendar. An empty line asks for no height, so the lines with an entry get the room.
    return {0, text().isEmpty() ? 0 : fontMetrics().lineSpacing()};
}

// The minimum matches the hint, so a line with an entry is never squeezed below one row.
QSize CalendarTaskLine::minimumSizeHint() const { return sizeHint(); }

QStringList CalendarTaskLine::shownRows() const
{
    const QRect room = contentsRect();
    const QFontMetrics fm = fontMetrics();
    // There is always at least one row, even when the room is shorter than a line. A 30-pixel room
    // with 14-pixel spacing gives 2 rows.
    const int most = qMax(1, room.height() / qMax(1, fm.lineSpacing()));
    QStringList rows;
    const QString entry = text();
    QTextLayout layout(entry, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        // When most is 1, the first line already takes this branch, so a one-row room shows the
        // whole entry elided.
        if (rows.size() == most - 1) {
            // The last row that fits: the rest of the entry, marked where it is cut.
            const QString rest = entry.mid(line.textStart());
            rows << fm.elidedText(rest, Qt::ElideRight, room.width());
            break;
        }
        rows << entry.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return rows;
}

void CalendarTaskLine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QRect room = contentsRect();
    // Rows are drawn one line spacing apart from the top, the same step shownRows used to count
    // how many fit.
    const int step = fontMetrics().lineSpacing();
    p.setPen(palette().color(QPalette::WindowText));
    int y = room.top();
    for (const QString& row : shownRows()) {
        p.drawText(QRect(room.left(), y, room.width(), step), Qt::AlignLeft | Qt::AlignVCenter, row);
        y += step;
    }
}

void CalendarTaskLine::setNormalColour(const QColor& colour)
{
    // The colour is kept so that showNormal can restore it after showSelected.
    normal_ = colour;
    PaintBackground(this, colour);
}

void CalendarTaskLine::showNormal()
{
    setFrameShape(QFrame::NoFrame);
    PaintBackground(this, normal_);
}

void CalendarTaskLine::showSelected()
{
    setFrameShape(QFrame::Box);
    PaintBackground(this, CalendarDayCell::SelectedColour());
}

QColor CalendarTaskLine::background() const { return BackgroundOf(this); }

void CalendarTaskLine::mousePressEvent(QMouseEvent* event)
{
    // Only the left button emits a signal. The base handler still runs for every button.
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

void CalendarTaskLine::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

QColor CalendarDayCell::RunDayColour() { return QColor(0xE0, 0xE0, 0xE0); }
// Follows the application palette, unlike the two fixed colours beside it.
QColor CalendarDayCell::WindowColour() { return QApplication::palette().color(QPalette::Base); }
QColor CalendarDayCell::SelectedColour() { return QColor(0xC0, 0xC0, 0xFF); }

CalendarDayCell::CalendarDayCell(int cell, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cell(%1)").arg(cell));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);

    txtDays = new QLineEdit(this);
    txtDays->setObjectName(QStringLiteral("txtDays(%1)").arg(cell));
    txtDays->setReadOnly(true);
    txtDays->setFocusPolicy(Qt::NoFocus);
    txtDays->setFrame(false);
    // The day field never widens the cell and keeps a fixed height, while the task lines take the
    // rest.
    txtDays->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(txtDays);
    for (int k = 0; k < 3; ++k) {
        lblTask[k] = new CalendarTaskLine(this);
        // Task lines are numbered across the grid, three per cell: cell 2's lines are lblTask(6)
        // to lblTask(8).
        lblTask[k]->setObjectName(QStringLiteral("lblTask(%1)").arg(3 * cell + k));
        layout->addWidget(lblTask[k]);
    }
    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label(%1)").arg(cell));
    Label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The button is a child of the bottom strip and is pushed to its right edge by the stretch. It
    // starts hidden.
    cmdExpand = new QToolButton(Label);
    cmdExpand->setObjectName(QStringLiteral("cmdExpand(%1)").arg(cell));
    cmdExpand->setToolTip(QStringLiteral("More Task"));
    cmdExpand->setText(QStringLiteral("..."));
    cmdExpand->setFocusPolicy(Qt::NoFocus);
    cmdExpand->setAutoRaise(false);
    // The strip is one font line high, and the button is that high and 6 pixels wider.
    const int h = fontMetrics().height();
    Label->setFixedHeight(h);
    cmdExpand->setFixedSize(h + 6, h);
    auto* strip = new QHBoxLayout(Label);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addStretch(1);
    strip->addWidget(cmdExpand);
    cmdExpand->hide();
    layout->addWidget(Label);
    setDayColour(WindowColour());
    for (auto* line : lblTask)
        line->setNormalColour(WindowColour());
}

void CalendarDayCell::setDayColour(const QColor& colour)
{
    // Only the day field and the bottom strip change colour. The task lines keep their own normal
    // colour.
    PaintBackground(txtDays, colour);
    PaintBackground(Label, colour);
}
