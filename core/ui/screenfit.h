#pragma once
// Every screen fits inside the main window, on the smallest display the program accepts
// (800 x 600) as on a large one:
//   - a child window fits the frame's client area (the MDI area's viewport);
//   - any other window of the program (a modal edit screen, a dialog, a report preview
//     opened from a modal screen) fits the main window.
// A window larger than its place is made smaller and centred in it; one that only sticks
// out is moved in.  The main window installs the rule (InstallScreenFit) for every window
// shown while it is open, so a new screen follows it without a line of its own.  A screen
// cannot be made smaller than its layout's minimum: design each screen so that its minimum
// size fits the client area of an 800 x 600 main window (the application tests check every
// registered screen and every edit screen that a list screen opens).
#include <QRect>

class QWidget;

// The place, in the coordinates of `window`'s parent (global for a top-level window), that
// `window` must fit; an empty rectangle when there is no main window to fit.
QRect ScreenPlace(const QWidget* window);

// Makes `window` (a top-level window or an MDI child window's frame) fit its place.
void FitScreen(QWidget* window);

// Applies FitScreen to every window that is shown while `mainWindow` lives (once, when it is
// shown).  Popups, tool tips and the main window itself are left alone.
void InstallScreenFit(QWidget* mainWindow);
