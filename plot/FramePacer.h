#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Spaces the frames a plot asks for: at most one per interval.

    A request made at least an interval after the last frame it let through
    draws at once. One made sooner waits for the interval to end and is let
    through then; further requests meanwhile join it. So a stream of changes
    faster than the frame rate costs one frame per interval, and the last
    change is always drawn.

    Message thread. The clock (milliseconds) can be replaced for tests.
*/
class FramePacer : private juce::Timer
{
public:
    using Clock = std::function<double()>;

    FramePacer (double minimumIntervalMs, std::function<void()> drawFrame,
                Clock clock = [] { return juce::Time::getMillisecondCounterHiRes(); });
    ~FramePacer() override;

    void request();

    /** A request waits for the end of the interval. */
    bool isWaiting() const noexcept         { return waiting; }

private:
    void timerCallback() override;
    void letThrough();

    const double interval;
    const std::function<void()> drawFrame;
    const Clock clock;
    double lastFrame = 0.0;
    bool anyFrame = false, waiting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FramePacer)
};
