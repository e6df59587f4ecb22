#include "core/ui/screenfit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> fitHost;   // the main window while it is open

// A window of the program that the rule fits: a screen, a dialog, a preview; not a popup,
// a tool tip or the main window.
bool isFittedWindow(const QWidget* w)
{
    if (qobject_cast<const QMdiSubWindow*>(w))
        return true;
    if (!w->isWindow() || w == fitHost)
        return false;
    return w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
}

class ScreenFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (isFittedWindow(w))
                FitScreen(w);
        }
        return false;
    }
};

} // namespace

QRect ScreenPlace(const QWidget* window)
{
    if (auto* sub = qobject_cast<const QMdiSubWindow*>(window)) {
        const QMdiArea* area = sub->mdiArea();
        return area ? QRect(QPoint(0, 0), area->viewport()->size()) : QRect();
    }
    if (!window || !window->isWindow() || !fitHost || window == fitHost || !fitHost->isVisible())
        return {};
    return fitHost->frameGeometry();
}

void FitScreen(QWidget* window)
{
    const QRect place = ScreenPlace(window);
    if (place.isEmpty() || window->isMaximized() || window->isFullScreen())
        return;
    // A top-level window is placed by its frame (its title bar and borders, once it has them).
    const bool topLevel = window->isWindow();
    QRect frame = topLevel ? window->frameGeometry() : window->geometry();
    const QSize margins = frame.size() - window->size();
    if (frame.width() > place.width() || frame.height() > place.height()) {
        window->resize((frame.size().boundedTo(place.size()) - margins).expandedTo(window->minimumSize()));
        frame.setSize(window->size() + margins);
        frame.moveCenter(place.center());
    }
    if (frame.right() > place.right())
        frame.moveRight(place.right());
    if (frame.bottom() > place.bottom())
        frame.moveBottom(place.bottom());
    if (frame.left() < place.left())
        frame.moveLeft(place.left());
    if (frame.top() < place.top())
        frame.moveTop(place.top());
    if (frame.topLeft() != (topLevel ? window->frameGeometry().topLeft() : window->pos()))
        window->move(frame.topLeft());
}

void InstallScreenFit(QWidget* mainWindow)
{
    fitHost = mainWindow;
    qApp->installEventFilter(new ScreenFitter(mainWindow));
}
