#pragma once
// One day cell of the month calendar: the day box, three task lines, the strip under them
// and, at the strip's right end, the "More Task" button.  Each day box, line and strip keeps a
// normal colour; a task line also has a selected look (a border and light blue).
#include <QColor>
#include <QLabel>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A task line: its caption and tooltip are the entry text; it reports clicks.  The caption is
// wrapped at word boundaries into as many rows as the line's height holds; when the whole text
// does not fit, the last row ends in "…" (the whole entry stays in the tooltip).  The lines with
// an entry share their cell's room; empty lines take none of it unless the whole day is empty.
class CalendarTaskLine : public QLabel {
    Q_OBJECT
public:
    explicit CalendarTaskLine(QWidget* parent = nullptr);
    void setEntry(const QString& text);    // caption and tooltip
    QStringList shownRows() const;         // the caption's rows as drawn at the present size
    QSize sizeHint() const override;       // one row; nothing for an empty line
    QSize minimumSizeHint() const override;
    void setNormalColour(const QColor& colour);   // also the background
    void showNormal();                     // no border, the normal colour
    void showSelected();                   // border, light blue
    QColor background() const;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor normal_;
};

class CalendarDayCell : public QWidget {
    Q_OBJECT
public:
    static QColor RunDayColour();          // a day with at least one run (E0E0E0)
    static QColor WindowColour();          // the window background colour
    static QColor SelectedColour();        // the selected task line (C0C0FF)

    // The controls are named after the cell's number c and the line numbers 3c to 3c+2.
    CalendarDayCell(int cell, QWidget* parent = nullptr);

    QLineEdit* txtDays;
    CalendarTaskLine* lblTask[3];
    QLabel* Label;
    QToolButton* cmdExpand;
    QString date;                          // the day the button stands for, "dd/mm/yyyy"

    void setDayColour(const QColor& colour);   // day box and strip, background and normal colour
};

// Gives a widget a plain background colour (no style sheet).
void PaintBackground(QWidget* w, const QColor& colour);
QColor BackgroundOf(const QWidget* w);
