#include "core/screenregistry.h"

#include "core/helpers.h"
#include "core/mdiMain.h"
#include "core/querylayer.h"

#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace {

struct Registration {
    ScreenFactory factory;
    ScreenWindow window = ScreenWindow::Child;
};

struct Registry {
    QHash<QString, Registration> factories;
    QHash<QString, QPointer<QWidget>> instances;
};

Registry& registry()
{
    static Registry r;
    return r;
}

QString keyOf(const QString& name) { return name.toLower(); }

// Stands in for a screen that is not built yet.
QWidget* makePlaceholder(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    w->setWindowTitle(name);
    auto* layout = new QVBoxLayout(w);
    auto* text = new QLabel(QStringLiteral("The screen %1 is not available yet.").arg(name), w);
    text->setObjectName(QStringLiteral("lblPlaceholder"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    w->resize(420, 180);
    return w;
}

void bringToFront(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
        QMdiArea* area = sub->mdiArea();
        // A minimised screen comes back where it can be used: maximised when the screen the
        // user is on is maximised (as the frame shows every screen it activates then), else
        // in its own place.
        if (sub->isMinimized()) {
            const QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
            if (current && current != sub && current->isMaximized())
                sub->showMaximized();
            else
                sub->showNormal();
        }
        sub->show();
        if (area)
            area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    if (w->isMinimized())
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    w->show();
    w->raise();
    w->activateWindow();
}

// A screen whose load met a lost connection shows nothing of what is stored: it is not left
// open as an empty shell.  Nothing in it can have been typed yet, so it goes without its close
// handling (which would ask, or keep its fields as the user's entries); choosing it again
// loads it afresh, as the loss box tells the user to do.
QWidget* dropUnloaded(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->hide();
    w->hide();
    w->deleteLater();
    return nullptr;
}

} // namespace

void RegisterScreen(const QString& name, ScreenFactory factory, ScreenWindow window)
{
    registry().factories.insert(keyOf(name), Registration{std::move(factory), window});
}

bool IsScreenRegistered(const QString& name) { return registry().factories.contains(keyOf(name)); }

QWidget* MakeScreen(const QString& name)
{
    const auto it = registry().factories.constFind(keyOf(name));
    return it != registry().factories.constEnd() && it->factory ? it->factory() : nullptr;
}

QStringList RegisteredScreens()
{
    QStringList names = registry().factories.keys();
    names.sort();
    return names;
}

QWidget* FindScreen(const QString& name)
{
    const auto it = registry().instances.constFind(keyOf(name));
    return it == registry().instances.constEnd() ? nullptr : it->data();
}

QWidget* ShowScreen(const QString& name)
{
    const auto it = registry().factories.constFind(keyOf(name));
    return ShowScreen(name, it == registry().factories.constEnd() ? ScreenWindow::Child : it->window);
}

QWidget* ShowScreen(const QString& name, ScreenWindow window)
{
    if (QWidget* existing = FindScreen(name)) {
        bringToFront(existing);
        return existing;
    }
    const LoadWatch load;
    QWidget* w = MakeScreen(name);
    if (!w)
        w = makePlaceholder(name);
    if (load.lossMet())
        return dropUnloaded(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    registry().instances.insert(keyOf(name), w);

    QMdiArea* area = MainMdiArea();
    if (window == ScreenWindow::Child && area) {
        const QSize wanted = w->size();     // the screen's own design size
        // A screen that centred itself while loading did so before it had its frame, against
        // the desktop: centre it again in the main window's client area once it is there.
        const bool centred = w->testAttribute(Qt::WA_Moved);
        QMdiSubWindow* sub = area->addSubWindow(w);
        const QSize frame = sub->sizeHint() - w->sizeHint();
        sub->resize((wanted + frame).expandedTo(sub->minimumSizeHint()));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A screen that closes itself takes its (then hidden) frame with it.
        QObject::connect(w, &QObject::destroyed, sub, &QObject::deleteLater);
        sub->show();
        if (centred)
            CenterForm(w);
        area->setActiveSubWindow(sub);
    } else {
        w->show();
        w->raise();
        w->activateWindow();
    }
    if (load.lossMet()) {   // met while it was shown
        registry().instances.remove(keyOf(name));
        return dropUnloaded(w);
    }
    return w;
}

void DropScreens()
{
    const auto screens = std::exchange(registry().instances, {});
    for (const QPointer<QWidget>& w : screens) {
        if (!w)
            continue;
        // Left as its Exit leaves it: what it holds unstored is kept (core/ui/keptentries.h).
        if (auto* dialog = qobject_cast<QDialog*>(w.data()))
            dialog->reject();
        else
            w->close();
        if (!w)
            continue;
        w->hide();
        w->deleteLater();
    }
}
