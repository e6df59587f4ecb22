#pragma once
// One shared instance per screen name.  A subsystem registers a factory for each of its
// screens once, at start-up:
//
//     RegisterScreen("frmCourse", [] { return new frmCourse; });
//
// ShowScreen creates the screen when it has no live instance (its load runs then) and
// otherwise brings the existing one to the front; a load that met a lost connection leaves no
// screen.  A screen opens as a child window of the main window, or as a separate window; a
// screen closed by the user is deleted, so the next ShowScreen loads it afresh.  A name
// without a factory opens a placeholder titled with it.  Names compare without regard to case.
#include "core/menu.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using ScreenFactory = std::function<QWidget*()>;

// Registers (or replaces) the factory of a screen; `window` says where it opens when the
// caller does not say otherwise.
void RegisterScreen(const QString& name, ScreenFactory factory,
                    ScreenWindow window = ScreenWindow::Child);
bool IsScreenRegistered(const QString& name);
// A new instance of a registered screen, made by its factory (its load runs then), neither
// shown nor the one ShowScreen brings up: another workstation's screen in the tests.  nullptr
// for a name without a factory.
QWidget* MakeScreen(const QString& name);
// The names of every registered screen (in lower case), sorted.
QStringList RegisteredScreens();

// Shows the screen's one instance modeless, creating it first when needed.  `window`
// overrides where it opens (the menu passes its own choice).  Returns the screen, or nullptr
// when its load met a lost connection: the user was told to do it again once connected, and
// the screen, which shows nothing of what is stored, is not left open.
QWidget* ShowScreen(const QString& name);
QWidget* ShowScreen(const QString& name, ScreenWindow window);
// The live instance of a screen, or nullptr.
QWidget* FindScreen(const QString& name);
// Leaves every live screen as its Exit leaves it (the login has ended: nothing of it can be
// saved any more, and what a screen holds unstored is kept for the same user's next login,
// core/ui/keptentries.h), hides it and deletes it once control is back in the event loop.
void DropScreens();
