#pragma once
// Finding the screen that opened another one.  A screen opened from several places asks
// which of its openers is open, and takes its values from that opener's controls by name.
#include <QString>
#include <QWidget>

// The open screen of that name (its objectName), or nullptr: the menu's instance, which is
// usually a child window of the main window, else a window of that name, a shown one first.
QWidget* OpenScreenNamed(const QString& name);

// The control `control` (its objectName) of the open screen `screen`, or nullptr.
template <typename T>
T* OpenerControl(const QString& screen, const char* control)
{
    QWidget* w = OpenScreenNamed(screen);
    return w ? w->findChild<T*>(QString::fromLatin1(control)) : nullptr;
}
