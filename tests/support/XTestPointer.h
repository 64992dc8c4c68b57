#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

/** The X server's pointer, moved, clicked and wheeled through XTest as a
    user does it, on an X connection of its own: the events reach whichever
    window is under the pointer, as real ones do. Needs Xtst. */
struct XTestPointer
{
    XTestPointer() : display (XOpenDisplay (nullptr)) {}

    ~XTestPointer()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    void jumpTo (juce::Point<int> p)
    {
        XTestFakeMotionEvent (display, -1, p.x, p.y, CurrentTime);
        XSync (display, False);
        at = p;
    }

    /** In steps of a few pixels, with the message loop run after each. */
    void glideTo (juce::Point<int> p)
    {
        const auto from = at;
        const auto steps = juce::jmax (1, (int) from.getDistanceFrom (p) / 6);

        for (int i = 1; i <= steps; ++i)
        {
            jumpTo (from + (p - from) * i / steps);
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
        }
    }

    void click()       { pressAndRelease (1); }
    void wheelUp()     { pressAndRelease (4); }

    Display* display;
    juce::Point<int> at;

private:
    void pressAndRelease (unsigned int button)
    {
        XTestFakeButtonEvent (display, button, True, CurrentTime);
        XTestFakeButtonEvent (display, button, False, CurrentTime);
        XSync (display, False);
    }
};
