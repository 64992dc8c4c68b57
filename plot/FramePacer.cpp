#include "plot/FramePacer.h"

#include <cmath>

FramePacer::FramePacer (double minimumIntervalMs, std::function<void()> drawFrameNow, Clock clockToUse)
    : interval (minimumIntervalMs), drawFrame (std::move (drawFrameNow)), clock (std::move (clockToUse))
{
}

FramePacer::~FramePacer()
{
    stopTimer();
}

void FramePacer::request()
{
    if (waiting)
        return;

    const auto sinceLast = clock() - lastFrame;

    if (! anyFrame || sinceLast >= interval)
    {
        letThrough();
        return;
    }

    waiting = true;
    startTimer (juce::jmax (1, (int) std::ceil (interval - sinceLast)));
}

void FramePacer::timerCallback()
{
    // Timers count whole milliseconds and may fire a little early.
    if (const auto remaining = interval - (clock() - lastFrame); remaining > 0.0)
    {
        startTimer (juce::jmax (1, (int) std::ceil (remaining)));
        return;
    }

    stopTimer();
    waiting = false;
    letThrough();
}

void FramePacer::letThrough()
{
    anyFrame = true;
    lastFrame = clock();
    drawFrame();
}
