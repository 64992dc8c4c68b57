#pragma once

#include <X11/Xlib.h>

#include <optional>

/**
    Questions about X windows asked on JUCE's connection, with JUCE's loaded
    Xlib symbols. Callers ask inside an XErrorTrap: a window may go at any
    moment. Message thread.
*/
namespace XWindowTree
{
    /** The window's parent; 0 when its parent is the root; none when the window is gone. */
    std::optional<::Window> parentOf (::Display* display, ::Window window);

    /** The nearest window from `window` up that carries WM_STATE (a window
        manager looks after it), else the last one below the root (no window
        manager, or not yet mapped by it); 0 when a window on the way is gone. */
    ::Window topLevelOf (::Display* display, ::Window window);

    /** The window's ancestor that is a child of the root (a window manager's
        frame, or the window itself); 0 when the window is gone. */
    ::Window rootChildOf (::Display* display, ::Window window);

    /** Whether the window carries the property (of any type). */
    bool hasProperty (::Display* display, ::Window window, ::Atom property);

    /** The property's value when it is one 32-bit item of the type (a
        window, a cardinal); none otherwise. */
    std::optional<unsigned long> singleValueOf (::Display* display, ::Window window, ::Atom property, ::Atom type);
}
