#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

#include "core/LockFreeEvent.h"

/**
    Tells the host of a new latency from the message thread, outside every
    lock of ours and after the call that changed it has returned.

    A host may take its own engine lock when it hears of a latency and wait
    there for its audio thread, which in turn may be waiting for our callback
    lock; so the latency found while parameters are applied (on the audio
    thread, or on a thread holding the callback lock, or inside a call of the
    host other than its activation) is only noted here. Noting takes no lock
    and allocates nothing: a thread of its own, asleep until then, hands the
    report to the message thread.
*/
class LatencyReporter : private juce::AsyncUpdater,
                        private juce::Thread
{
public:
    /** report is called on the message thread with the latency noted last. */
    explicit LatencyReporter (std::function<void (int)> report);
    ~LatencyReporter() override;

    /** Any thread, the audio thread included. A latency equal to the one
        noted last changes nothing. */
    void note (int samples) noexcept;

    /** The latency noted last: what the host has heard of, or will. */
    int getNoted() const noexcept  { return noted.load(); }

private:
    void run() override;
    void handleAsyncUpdate() override;

    std::function<void (int)> report;
    std::atomic<int> noted { 0 };
    LockFreeEvent wake;

    JUCE_DECLARE_NON_COPYABLE (LatencyReporter)
};
