#include "core/LatencyReporter.h"

LatencyReporter::LatencyReporter (std::function<void (int)> reportOnMessageThread)
    : juce::Thread ("latency report"), report (std::move (reportOnMessageThread))
{
    startThread (juce::Thread::Priority::low);
}

LatencyReporter::~LatencyReporter()
{
    signalThreadShouldExit();
    wake.signal();
    stopThread (1000);
    cancelPendingUpdate();
}

void LatencyReporter::note (int samples) noexcept
{
    if (noted.exchange (samples) != samples)
        wake.signal();
}

void LatencyReporter::run()
{
    // Posting a message takes JUCE's queue lock and may allocate, which the
    // audio thread must not; this thread does it for the one that noted.
    while (wake.wait (-1) && ! threadShouldExit())
        triggerAsyncUpdate();
}

void LatencyReporter::handleAsyncUpdate()
{
    report (noted.load());
}
