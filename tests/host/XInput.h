#pragma once

#include <juce_events/juce_events.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <functional>

/** Moves the pointer, clicks and types as a user would, through the X server,
    and finds the plug-in's own windows by their sizes. */
struct XInput
{
    XInput() : display (XOpenDisplay (nullptr)) {}
    ~XInput() { if (display != nullptr) XCloseDisplay (display); }

    void moveTo (juce::Point<int> p)
    {
        XTestFakeMotionEvent (display, -1, p.x, p.y, CurrentTime);
        XFlush (display);
    }

    void click (juce::Point<int> p, unsigned int button = 1)
    {
        moveTo (p);
        XTestFakeButtonEvent (display, button, True, CurrentTime);
        XTestFakeButtonEvent (display, button, False, CurrentTime);
        XFlush (display);
    }

    /** A click that lasts a while, as a popup menu wants one (the message loop runs in between). */
    void slowClick (juce::Point<int> p)
    {
        moveTo (p);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (150);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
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

    /** The screen bounds of a viewable window whose width and height lie in
        ranges, or empty: the plug-in's own windows are not the host's. */
    juce::Rectangle<int> findWindow (juce::Range<int> widths, juce::Range<int> heights)
    {
        return findIn (DefaultRootWindow (display), widths, heights);
    }

    Display* display;

private:
    juce::Rectangle<int> findIn (Window window, juce::Range<int> widths, juce::Range<int> heights)
    {
        XWindowAttributes attributes;

        if (XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable
            && widths.contains (attributes.width) && heights.contains (attributes.height))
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
                found = findIn (children[i], widths, heights);

            if (children != nullptr)
                XFree (children);
        }

        return found;
    }
};

/** Runs the message loop until the condition holds, five seconds at most. */
inline bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
{
    for (int waited = 0; waited < timeoutMs; waited += 20)
    {
        if (condition())
            return true;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    return condition();
}
