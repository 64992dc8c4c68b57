#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <utility>
#include <vector>

/** A host's top-level window made on an X connection of its own, as a DAW's
    toolkit makes it, for an editor embedded as a plug-in wrapper embeds it
    (addToDesktop with the window as its native parent). Include it after
    JUCE's and GoogleTest's headers: Xlib's macros clash with their names. Take the editor
    out before the window goes, as a host does. */
struct NativeHostWindow
{
    explicit NativeHostWindow (int x = 40, int y = 40, int width = 900, int height = 700)
    {
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), x, y, (unsigned int) width, (unsigned int) height, 0, 0, 0);

        // Where asked, as a host restores its windows, not where the window manager would put it.
        XSizeHints hints {};
        hints.flags = USPosition;
        hints.x = x;
        hints.y = y;
        XSetWMNormalHints (display, window, &hints);
        XSelectInput (display, window, KeyPressMask | KeyReleaseMask);
        XMapWindow (display, window);
        XSync (display, False);
    }

    ~NativeHostWindow()
    {
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    bool isViewable() const
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, window, &attributes);
        return attributes.map_state == IsViewable;
    }

    void hide (bool minimise)
    {
        if (minimise)
            XIconifyWindow (display, window, DefaultScreen (display));
        else
            XUnmapWindow (display, window);

        XSync (display, False);
    }

    /** Marks the window as one of the process with that id, as toolkits do (_NET_WM_PID). */
    void setProcessId (unsigned long pid)
    {
        const auto atom = XInternAtom (display, "_NET_WM_PID", False);
        XChangeProperty (display, window, atom, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*> (&pid), 1);
        XSync (display, False);
    }

    /** Gives the window the keyboard focus, as a click on it would. */
    void activate()
    {
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XSync (display, False);
    }

    /** Whether the focus is in the window or one of its descendants. */
    bool hasFocus() const
    {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus (display, &focus, &revert);

        for (Window w = focus; w != 0 && w != PointerRoot;)
        {
            if (w == window)
                return true;

            Window root = 0, parent = 0, *children = nullptr;
            unsigned int count = 0;

            if (XQueryTree (display, w, &root, &parent, &children, &count) == 0)
                return false;

            if (children != nullptr)
                XFree (children);

            w = parent == root ? 0 : parent;
        }

        return false;
    }

    /** The window's top-left corner on the screen (a window manager places it where it likes). */
    std::pair<int, int> screenPosition() const
    {
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
        return { x, y };
    }

    void show()
    {
        XMapWindow (display, window);
        XSync (display, False);
    }

    /** The key symbols of the key presses the window received so far. */
    std::vector<KeySym> takeKeyPresses()
    {
        XSync (display, False);
        std::vector<KeySym> keys;
        XEvent event;

        while (XCheckTypedWindowEvent (display, window, KeyPress, &event))
            keys.push_back (XLookupKeysym (&event.xkey, 0));

        while (XCheckTypedWindowEvent (display, window, KeyRelease, &event)) {}

        return keys;
    }

    Display* display = XOpenDisplay (nullptr);
    Window window = 0;
};

// Xlib's name for the event type; tests use JUCE's class of that name beside it.
#undef KeyPress
