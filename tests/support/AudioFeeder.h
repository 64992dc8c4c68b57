#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "tests/support/DifferenceSignal.h"

#include <atomic>
#include <thread>

/** A host's audio thread for tests: processes blocks of the difference test
    signal under the processor's callback lock, about at the pace of audio,
    until it is destroyed. */
class AudioFeeder
{
public:
    AudioFeeder (juce::AudioProcessor& p, double sampleRate, int blockSize)
        : processor (p), signal (sampleRate), buffer (2, blockSize), thread ([this] { run(); })
    {
    }

    ~AudioFeeder()
    {
        running = false;
        thread.join();
    }

    int getBlocks() const noexcept   { return blocks.load(); }

private:
    void run()
    {
        juce::MidiBuffer midi;

        while (running)
        {
            signal.fill (buffer);

            {
                const juce::ScopedLock sl (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }

            ++blocks;

            // Only keeps the thread from spinning; nothing waits on this pace.
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }

    juce::AudioProcessor& processor;
    DifferenceSignal signal;
    juce::AudioBuffer<float> buffer;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread thread;
};
