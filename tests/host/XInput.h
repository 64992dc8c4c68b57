#pragma once

#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstring>
#include <functional>

/** Runs the message loop until the condition holds, ten seconds at most. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    for (int waited = 0; waited < timeoutMs; waited += 20)
    {
        if (condition())
            return true;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    return condition();
}

/** Moves the pointer, clicks and types as a user would, through the X server,
    and finds the plug-in's own windows by their sizes or titles. */
struct XInput
{
    XInput() : display (XOpenDisplay (nullptr)) {}
    ~XInput() { if (display != nullptr) XCloseDisplay (display); }

    void moveTo (juce::Point<int> p)
    {
        XTestFakeMotionEvent (display, -1, p.x, p.y, CurrentTime);
        XFlush (display);
    }

    /** A click where the pointer has arrived (JUCE may drop a press in a window
        the pointer has not entered yet), delivered to its window before
        anything sent after it. */
    void click (juce::Point<int> p, unsigned int button = 1)
    {
        moveTo (p);
        waitForWindowManager();
        XTestFakeButtonEvent (display, button, True, CurrentTime);
        XTestFakeButtonEvent (display, button, False, CurrentTime);
        XFlush (display);
        waitForWindowManager();
    }

    /** A click that lasts a while, as a popup menu wants one (the message loop runs in between). */
    void slowClick (juce::Point<int> p)
    {
        moveTo (p);
        waitForWindowManager();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
        waitForWindowManager();
    }

    /** Presses and releases one key by its keysym name ("a", "space", "Return"). */
    void key (const char* keysymName)
    {
        const auto code = XKeysymToKeycode (display, XStringToKeysym (keysymName));
        XTestFakeKeyEvent (display, code, True, CurrentTime);
        XTestFakeKeyEvent (display, code, False, CurrentTime);
        XFlush (display);
    }

    /** Types lower-case letters, digits and spaces. */
    void type (const juce::String& text)
    {
        for (auto c : text)
            key (c == ' ' ? "space" : juce::String::charToString (c).toRawUTF8());
    }

    /** Waits until the window manager has handled what was sent before. It
        grabs clicks on its windows and replays them to the window under the
        pointer once it has seen them, while keys go straight to the focus:
        keys typed at once after a click would otherwise arrive first. Its
        answer to a frame-extents request comes after the replay. */
    bool waitForWindowManager()
    {
        const auto root = DefaultRootWindow (display);
        XSetWindowAttributes attributes {};
        attributes.event_mask = PropertyChangeMask;
        const auto probe = XCreateWindow (display, root, 0, 0, 1, 1, 0, CopyFromParent, InputOnly, CopyFromParent, CWEventMask, &attributes);
        const auto extents = XInternAtom (display, "_NET_FRAME_EXTENTS", False);

        XEvent request {};
        request.xclient.type = ClientMessage;
        request.xclient.window = probe;
        request.xclient.message_type = XInternAtom (display, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        XSendEvent (display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
        XFlush (display);

        XEvent event {};
        const auto answered = pumpUntil ([&] { return XCheckTypedWindowEvent (display, probe, PropertyNotify, &event) && event.xproperty.atom == extents; });
        XDestroyWindow (display, probe);
        XFlush (display);
        return answered;
    }

    bool isViewable (Window window)
    {
        const IgnoringErrors ignoring (display);
        XWindowAttributes attributes;
        return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
    }

    /** Whether the window that has the X keyboard focus lies inside an area of the screen. */
    bool keyboardFocusIsIn (juce::Rectangle<int> area)
    {
        const IgnoringErrors ignoring (display);
        Window focused = None, child = None;
        int revert = 0, x = 0, y = 0;
        XGetInputFocus (display, &focused, &revert);

        if (focused == None || focused == PointerRoot
            || ! XTranslateCoordinates (display, focused, DefaultRootWindow (display), 0, 0, &x, &y, &child))
            return false;

        return area.contains (x, y);
    }

    /** The screen bounds of a viewable window whose width and height lie in
        ranges, or empty: the plug-in's own windows are not the host's. */
    juce::Rectangle<int> findWindow (juce::Range<int> widths, juce::Range<int> heights)
    {
        return find ([&] (Window, const XWindowAttributes& a) { return widths.contains (a.width) && heights.contains (a.height); });
    }

    /** The screen bounds of the viewable window with this title, or empty. */
    juce::Rectangle<int> findWindow (const char* title)
    {
        return find ([&] (Window window, const XWindowAttributes&)
        {
            // JUCE names its windows in UTF-8, which XFetchName does not read.
            XTextProperty name {};

            if (XGetWMName (display, window, &name) == 0 || name.value == nullptr)
                return false;

            const bool same = name.nitems == std::strlen (title) && std::memcmp (name.value, title, name.nitems) == 0;
            XFree (name.value);
            return same;
        });
    }

    Display* display;

private:
    /** Windows may go while they are looked at (a menu or dialog closing): the
        errors of this connection meanwhile are expected, not the plug-in's. */
    struct IgnoringErrors
    {
        explicit IgnoringErrors (Display* d)
        {
            XSync (d, False);
            ignored = d;
            previous = XSetErrorHandler (ignoreOwn);
        }

        ~IgnoringErrors()
        {
            XSync (ignored, False);
            XSetErrorHandler (previous);
            ignored = nullptr;
        }

        static int ignoreOwn (Display* d, XErrorEvent* e)   { return d == ignored ? 0 : (previous != nullptr ? previous (d, e) : 0); }

        static inline Display* ignored = nullptr;
        static inline XErrorHandler previous = nullptr;
    };

    using Match = std::function<bool (Window, const XWindowAttributes&)>;

    juce::Rectangle<int> find (const Match& matches)
    {
        const IgnoringErrors ignoring (display);
        return findIn (DefaultRootWindow (display), matches);
    }

    juce::Rectangle<int> findIn (Window window, const Match& matches)
    {
        XWindowAttributes attributes;

        if (XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable
            && matches (window, attributes))
        {
            int x = 0, y = 0;
            Window child;
            XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
            return { x, y, attributes.width, attributes.height };
        }

        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        juce::Rectangle<int> found;

        if (XQueryTree (display, window, &root, &parent, &children, &count) != 0)
        {
            for (unsigned int i = 0; i < count && found.isEmpty(); ++i)
                found = findIn (children[i], matches);

            if (children != nullptr)
                XFree (children);
        }

        return found;
    }
};
