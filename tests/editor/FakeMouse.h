/*
 * Builds mouse and wheel events by hand and calls a component's mouse handlers directly, without
 * going through the desktop's input dispatch. event assembles each MouseEvent from the main mouse
 * source, default pressure, a single timestamp for both the event and the press, and the target as
 * both the event component and the originator, with positions local to that component. drag, click
 * and wheel each build on event: drag sends a press, four evenly spaced drags and a release, click
 * presses and releases at the centre, and wheel sends one wheel move at the centre.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Mouse and wheel events made by hand and handed straight to a component,
    which needs no window for them. */
struct FakeMouse
{
    static constexpr auto left = juce::ModifierKeys::leftButtonModifier;

    static juce::MouseEvent event (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                                   juce::Point<float> downPosition, bool dragged)
    {
        const auto now = juce::Time::getCurrentTime();
        /* The event time and the press time are the same instant, and the click count is 1, so
           nothing here looks like a double click. */
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &target, &target, now, downPosition, now, 1, dragged };
    }

    /** Press, drag in four steps, release. */
    static void drag (juce::Component& target, juce::Point<float> from, juce::Point<float> to,
                      juce::ModifierKeys mods = juce::ModifierKeys (left))
    {
        target.mouseDown (event (target, from, mods, from, false));

        /* For a drag from (0,0) to (100,40), the drag events land at (25,10), (50,20), (75,30) and
           (100,40). The last drag already reaches the end point before the release. */
        for (int step = 1; step <= 4; ++step)
            target.mouseDrag (event (target, from + (to - from) * ((float) step / 4.0f), mods, from, true));

        /* Every drag event and the release carry the press position as downPosition, so the
           component measures the whole drag from where it started. */
        target.mouseUp (event (target, to, mods, from, true));
    }

    static void click (juce::Component& target, juce::ModifierKeys mods = juce::ModifierKeys (left))
    {
        /* Clicks land at the centre of the component's own bounds, in its local coordinates. */
        const juce::Point<float> centre (target.getWidth() * 0.5f, target.getHeight() * 0.5f);
        target.mouseDown (event (target, centre, mods, centre, false));
        target.mouseUp (event (target, centre, mods, centre, false));
    }

    static void wheel (juce::Component& target, float deltaY, juce::ModifierKeys mods = {},
                       bool smooth = false, bool reversed = false)
    {
        const juce::Point<float> centre (target.getWidth() * 0.5f, target.getHeight() * 0.5f);
        /* The details are zero-initialised first, so every field not set below, including deltaX,
           is zero. */
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;
        details.isSmooth = smooth;
        details.isReversed = reversed;
        target.mouseWheelMove (event (target, centre, mods, centre, false), details);
    }
};
