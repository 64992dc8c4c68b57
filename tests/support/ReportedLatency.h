#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Runs the message loop until the processor's latency is the expected one or
    five seconds have passed, and returns it then: the processor tells its
    listeners (the host among them) from the message thread, never from
    inside a block or a lock. */
inline int latencyOnceReported (const juce::AudioProcessor& processor, int expected)
{
    for (int round = 0; round < 500 && processor.getLatencySamples() != expected; ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    return processor.getLatencySamples();
}
