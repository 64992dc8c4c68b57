#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Helpers for tests that drive components without a window. */
namespace ComponentTestSupport
{
    /** A click on the component at (x, y), pressed and released there. */
    inline juce::MouseEvent makeClick (juce::Component& component, float x, float y,
                                       juce::ModifierKeys mods = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier))
    {
        const juce::Point<float> p (x, y);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods,
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &component, &component, now, p, now, 1, false);
    }

    /** Runs the message loop until the condition holds or about ten seconds passed. */
    inline bool pumpUntil (const std::function<bool()>& condition)
    {
        for (int round = 0; round < 1000; ++round)
        {
            if (condition())
                return true;

            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }

        return condition();
    }

    /** Runs the message loop for a while, so that posted messages are delivered. */
    inline void pump (int milliseconds = 30)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    /** The component painted into an image of its size, scaled 1:1. */
    inline juce::Image render (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    /** Every colour channel within the tolerance. */
    inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 2)
    {
        return std::abs (actual.getRed() - expected.getRed()) <= tolerance
            && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
            && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
    }

    /** Records the messages a broadcaster sends to its listeners, in arrival order. */
    struct MessageRecorder : juce::ChangeListener, juce::ActionListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster*) override   { messages.add ("change"); }
        void actionListenerCallback (const juce::String& m) override      { messages.add ("action:" + m); }

        juce::StringArray messages;
    };
}
