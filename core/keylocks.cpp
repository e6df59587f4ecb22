/*
 * Reads whether the X display's Caps Lock and Num Lock indicators are lit, through XKB; without
 * the X11 interface, a display or an indicator, that lock reads off.
 */
#include "core/keylocks.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <X11/XKBlib.h>
#endif

KeyLocks ReadX11KeyLocks()
{
    KeyLocks locks;
#if QT_CONFIG(xcb)
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return locks;
    auto lit = [display](const char* name) {
        // True asks only for an atom that already exists, so a missing name gives None instead of
        // creating one.
        const Atom indicator = XInternAtom(display, name, True);
        Bool on = False;
        return indicator != None && XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr)
               && on;
    };
    locks.capsLock = lit("Caps Lock");
    locks.numLock = lit("Num Lock");
#endif
    return locks;
}
