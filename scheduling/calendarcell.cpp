#include "scheduling/calendarcell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QToolButton>
#include <QVBoxLayout>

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
    // A long entry is cut at the cell's edge; it never widens the calendar.  The lines share
    // the cell's height.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setMinimumHeight(fontMetrics().height());
    setTextFormat(Qt::PlainText);
    setLineWidth(1);
}

void CalendarTaskLine::setEntry(const QString& text)
{
    setText(text);
    setToolTip(text);
}

void CalendarTaskLine::setNormalColour(const QColor& colour)
{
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
    txtDays->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(txtDays);
    for (int k = 0; k < 3; ++k) {
        lblTask[k] = new CalendarTaskLine(this);
        lblTask[k]->setObjectName(QStringLiteral("lblTask(%1)").arg(3 * cell + k));
        layout->addWidget(lblTask[k]);
    }
    Label = new QLabel(this);
    Label->setObjectName(QStringLiteral("Label(%1)").arg(cell));
    Label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    cmdExpand = new QToolButton(Label);
    cmdExpand->setObjectName(QStringLiteral("cmdExpand(%1)").arg(cell));
    cmdExpand->setToolTip(QStringLiteral("More Task"));
    cmdExpand->setText(QStringLiteral("..."));
    cmdExpand->setFocusPolicy(Qt::NoFocus);
    cmdExpand->setAutoRaise(false);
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
    PaintBackground(txtDays, colour);
    PaintBackground(Label, colour);
}
