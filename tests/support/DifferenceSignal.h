#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

/** A fixed stereo test signal with something in every display of the
    editor: 60 Hz in opposite phase (a difference channel, and a strongly
    negative correlation), 1 kHz in phase, and a DC offset between the
    channels (a DC level in the difference channel). */
class DifferenceSignal
{
public:
    explicit DifferenceSignal (double rate) : sampleRate (rate) {}

    /** The next samples, into the first two channels. */
    void fill (juce::AudioBuffer<float>& buffer)
    {
        constexpr double twoPi = juce::MathConstants<double>::twoPi;

        for (int i = 0; i < buffer.getNumSamples(); ++i, ++n)
        {
            const auto t = (double) n / sampleRate;
            const auto low = 0.4 * std::sin (twoPi * 60.0 * t);
            const auto high = 0.05 * std::sin (twoPi * 1000.0 * t);
            buffer.setSample (0, i, (float) (low + high + 0.02));
            buffer.setSample (1, i, (float) (-low + high - 0.02));
        }
    }

private:
    const double sampleRate;
    juce::int64 n = 0;
};
