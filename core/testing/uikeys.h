#pragma once
// Keys as the user presses them, for screen tests: each goes to the widget that has the focus
// in its window, so Tab moves the focus as it does on the screen.
#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

namespace testui {

// Presses `key` (with its text) in the focus widget of `screen`'s window.
inline void press(QWidget* screen, int key, const QString& text = QString())
{
    QWidget* target = screen->window()->focusWidget();
    if (!target)
        target = screen;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// Types the characters of `text` one key at a time.
inline void type(QWidget* screen, const QString& text)
{
    for (const QChar c : text)
        press(screen, c == u' ' ? int(Qt::Key_Space) : int(c.toUpper().unicode()), QString(c));
}

// The objectNames of the widgets that Tab reaches from the current focus, up to `count`
// presses; a widget without a name of its own is named by its nearest named parent.
inline QStringList tabChain(QWidget* screen, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        press(screen, Qt::Key_Tab);
        QWidget* w = screen->window()->focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        names << (w ? w->objectName() : QString());
    }
    return names;
}

} // namespace testui
