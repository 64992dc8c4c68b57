#pragma once

#include <juce_events/juce_events.h>

#include <functional>

/** Spaces the frames a plot asks for: at most one per interval.

    A request made at least an interval after the last frame it let through
    draws at once. One made sooner waits for the interval to end and is let
    through then; further requests meanwhile join it. So a stream of changes
    faster than the frame rate costs one frame per interval, and the last
    change is always drawn.

    A request may ask for a longer interval than the pacer's own (routine
    changes such as the analysers' spectra, drawn at a lower rate than what
    follows the user's hand); a request that can be drawn sooner than the
    one waiting brings it forward.

    Message thread. The clock (milliseconds) can be replaced for tests.
*/
class FramePacer : private juce::Timer
{
public:
    using Clock = std::function<double()>;

    FramePacer (double minimumIntervalMs, std::function<void()> drawFrame,
                Clock clock = [] { return juce::Time::getMillisecondCounterHiRes(); });
    ~FramePacer() override;

    /** A frame no sooner than the pacer's interval after the last. */
    void request();

    /** A frame no sooner than `intervalMs` (at least the pacer's own) after the last. */
    void request (double intervalMs);

    /** A request waits for the end of the interval. */
    bool isWaiting() const noexcept         { return waiting; }

private:
    void timerCallback() override;
    void letThrough();

    const double interval;
    const std::function<void()> drawFrame;
    const Clock clock;
    double lastFrame = 0.0, due = 0.0;
    bool anyFrame = false, waiting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FramePacer)
};
