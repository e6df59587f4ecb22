#pragma once
// Controls made with their objectName, the name by which tests and tools find them.
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QString>
#include <QWidget>

#include "core/ui/textentry.h"

// The size of the picture on every button of the program: buttons, search buttons, tool bars.
inline QSize ButtonPictureSize() { return {20, 20}; }

template <typename T>
T* NamedControl(QWidget* parent, const char* name)
{
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A caption with its design text.
inline QLabel* NamedLabel(QWidget* parent, const char* name, const char* text)
{
    auto* l = NamedControl<QLabel>(parent, name);
    l->setText(QString::fromLatin1(text));
    return l;
}

// A one-line text box; typing stops at maxLength characters when one is given, a paste is
// taken whole (core/ui/textentry.h).
inline QLineEdit* NamedTextBox(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* t = NamedControl<QLineEdit>(parent, name);
    MakeOneLine(t);
    LimitTyping(t, maxLength);
    return t;
}
