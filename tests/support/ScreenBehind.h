#pragma once

#include "tests/support/ComponentTestSupport.h"
#include "tests/support/ScreenCapture.h"

#include <vector>

/** For tests of what the X server shows of see-through windows and behind
    them, with and without a compositing manager. */
namespace ScreenBehind
{
    /** An opaque window in one colour for the tested windows to show over,
        with a picture of the screen it showed before they came. */
    struct Backdrop : juce::Component
    {
        Backdrop() { setOpaque (true); }
        void paint (juce::Graphics& g) override   { g.fillAll (colour); }

        /** Puts it on the screen in front and takes the picture once it shows
            there whole: a window closed just before may still show in part
            until the server has painted over it. */
        bool show (juce::Rectangle<int> area)
        {
            setBounds (area);
            addToDesktop (0);
            setVisible (true);
            toFront (true);

            return ComponentTestSupport::pumpUntil ([this]
            {
                before = ScreenCapture::grab (getScreenBounds());

                for (int y = 0; y < before.getHeight(); ++y)
                    for (int x = 0; x < before.getWidth(); ++x)
                        if (before.getPixelAt (x, y) != colour)
                            return false;

                return true;
            });
        }

        /** What the screen showed at a point (screen coordinates) before the tested windows came. */
        juce::Colour behind (juce::Point<int> onScreen) const
        {
            const auto p = onScreen - getScreenPosition();
            return before.getPixelAt (p.x, p.y);
        }

        const juce::Colour colour { 0xff2a7f4fu };
        juce::Image before;
    };

    /** The points of a window (its own pixels) that the screen does not show
        as wanted: the colour the backdrop had there before, or another. */
    inline std::vector<juce::Point<int>> pointsNotShowing (const Backdrop& backdrop, juce::Rectangle<int> window,
                                                           const std::vector<juce::Point<int>>& points, bool behindWanted)
    {
        const auto image = ScreenCapture::grab (window);
        std::vector<juce::Point<int>> wrong;

        for (const auto p : points)
            if (ComponentTestSupport::isNear (image.getPixelAt (p.x, p.y), backdrop.behind (window.getPosition() + p), 6) != behindWanted)
                wrong.push_back (p);

        return wrong;
    }

    inline juce::String describe (const std::vector<juce::Point<int>>& points)
    {
        juce::StringArray texts;

        for (const auto p : points)
            texts.add (p.toString());

        return texts.joinIntoString (" | ");
    }

    /** Saves what the screen shows around a window to look at, when
        VANTELLE_TEST_IMAGES names a folder. */
    inline void saveToLookAt (juce::Rectangle<int> window, const juce::String& name)
    {
        if (const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_TEST_IMAGES", {}); folder.isNotEmpty())
            ScreenCapture::writePng (ScreenCapture::grab (window.expanded (20)), juce::File (folder).getChildFile (name + ".png"));
    }

    inline juce::String compositingSelection (Display* display)
    {
        return "_NET_WM_CM_S" + juce::String (DefaultScreen (display));
    }

    /** Owns the selection by which a compositing manager makes itself known;
        ending, it destroys its window and its connection, as a manager's
        process does when it exits. */
    struct CompositingManagerStandIn
    {
        CompositingManagerStandIn()
        {
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
            XSetSelectionOwner (display, selection(), window, CurrentTime);
            XSync (display, False);
        }

        /** Stops compositing but goes on running, as a window manager whose
            compositing is switched off does. */
        void giveUpSelection()
        {
            XSetSelectionOwner (display, selection(), None, CurrentTime);
            XSync (display, False);
        }

        ~CompositingManagerStandIn()
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }

        Atom selection() const   { return XInternAtom (display, compositingSelection (display).toRawUTF8(), False); }

        Display* display = XOpenDisplay (nullptr);
        Window window = 0;

        JUCE_DECLARE_NON_COPYABLE (CompositingManagerStandIn)
    };

    /** Whether the thread that watches for a compositing manager's start or end runs. */
    inline bool compositingManagerWatched()
    {
        for (const auto& task : juce::File ("/proc/self/task").findChildFiles (juce::File::findDirectories, false))
            if (task.getChildFile ("comm").loadFileAsString().trim() == "CM owner watch")
                return true;

        return false;
    }

    inline bool compositingManagerRuns()
    {
        Display* display = XOpenDisplay (nullptr);
        const auto owner = XGetSelectionOwner (display, XInternAtom (display, compositingSelection (display).toRawUTF8(), False));
        XCloseDisplay (display);
        return owner != None;
    }
}
