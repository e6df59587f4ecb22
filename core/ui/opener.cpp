/*
 * Finds an open screen by objectName: FindScreen's answer first, else a case-insensitive match
 * among windows and MDI child widgets, the first visible one before the first hidden.
 */
#include "core/ui/opener.h"

#include "core/screenregistry.h"

#include <QApplication>
#include <QMdiSubWindow>

QWidget* OpenScreenNamed(const QString& name)
{
    if (QWidget* w = FindScreen(name))
        return w;
    QWidget* hidden = nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            continue;
        if (w->isVisible())
            return w;
        if (!hidden)
            hidden = w;
    }
    return hidden;
}
