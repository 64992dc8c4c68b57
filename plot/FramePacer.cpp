/*
 * Draws a frame at once when an interval has passed since the last one; otherwise it arms a timer
 * for the earliest due time and draws when that timer fires.
 */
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
    request (interval);
}

void FramePacer::request (double intervalMs)
{
    intervalMs = juce::jmax (interval, intervalMs);
    const auto now = clock();

    if (! anyFrame || now - lastFrame >= intervalMs)
    {
        stopTimer();
        waiting = false;
        letThrough();
        return;
    }

    // A waiting frame that is due no later keeps its timer, and an earlier due time restarts it.
    // For example, with the last frame at 100 and a wait until 130, a 10 ms request moves the wait
    // to 110.
    if (waiting && lastFrame + intervalMs >= due)
        return;

    waiting = true;
    due = lastFrame + intervalMs;
    startTimer (juce::jmax (1, (int) std::ceil (due - now)));
}

void FramePacer::timerCallback()
{
    // Timers count whole milliseconds and may fire a little early.
    if (const auto remaining = due - clock(); remaining > 0.0)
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
