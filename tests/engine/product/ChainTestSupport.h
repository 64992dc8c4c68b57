#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "engine/product/DspEngine.h"

// Signals and measurements shared by the signal-chain tests.

/** Left and right of a stereo signal. */
struct StereoSignal
{
    std::vector<double> left, right;

    size_t size() const { return left.size(); }

    std::vector<double> mid() const
    {
        std::vector<double> m (size());
        for (size_t i = 0; i < size(); ++i)
            m[i] = (left[i] + right[i]) * 0.5;
        return m;
    }

    std::vector<double> side() const
    {
        std::vector<double> s (size());
        for (size_t i = 0; i < size(); ++i)
            s[i] = (left[i] - right[i]) * 0.5;
        return s;
    }

    static StereoSignal fromMidSide (const std::vector<double>& mid, const std::vector<double>& side)
    {
        StereoSignal s { std::vector<double> (mid.size()), std::vector<double> (mid.size()) };
        for (size_t i = 0; i < mid.size(); ++i)
        {
            s.left[i] = mid[i] + side[i];
            s.right[i] = mid[i] - side[i];
        }
        return s;
    }
};

inline std::vector<double> sine (size_t length, double frequency, double sampleRate, double amplitude = 1.0)
{
    std::vector<double> signal (length);
    for (size_t i = 0; i < length; ++i)
        signal[i] = amplitude * std::sin (2.0 * 3.141592653589793 * frequency * (double) i / sampleRate);
    return signal;
}

inline std::vector<double> constant (size_t length, double value)
{
    return std::vector<double> (length, value);
}

inline std::vector<double> noise (size_t length, unsigned seed, double amplitude = 0.5)
{
    std::vector<double> signal (length);
    unsigned state = seed * 2654435761u + 1u;
    for (auto& sample : signal)
    {
        state = state * 1664525u + 1013904223u;
        sample = amplitude * ((double) (state >> 8) / (double) (1u << 24) * 2.0 - 1.0);
    }
    return signal;
}

/** Amplitude of the component at a frequency, over samples [start, start + length);
    exact for a steady sinusoid when the window holds whole periods.
*/
inline double amplitudeAt (const std::vector<double>& signal, double frequency, double sampleRate,
                           size_t start, size_t length)
{
    std::complex<double> sum = 0.0;
    for (size_t i = 0; i < length; ++i)
        sum += signal[start + i] * std::polar (1.0, -2.0 * 3.141592653589793 * frequency * (double) (start + i) / sampleRate);
    return 2.0 * std::abs (sum) / (double) length;
}

inline double toDecibels (double ratio)
{
    return 20.0 * std::log10 (ratio);
}

/** Runs a signal through the engine in chunks of 32 frames. */
inline StereoSignal runChain (DspEngine& engine, const StereoSignal& input, bool hostBypassed = false,
                              const std::function<void (size_t)>& beforeChunk = {})
{
    StereoSignal output = input;

    for (size_t start = 0; start < input.size(); start += (size_t) maxChunkFrames)
    {
        if (beforeChunk)
            beforeChunk (start);

        StereoChunk chunk {};
        chunk.count = (int) std::min ((size_t) maxChunkFrames, input.size() - start);

        for (int i = 0; i < chunk.count; ++i)
        {
            chunk.samples[2 * i] = input.left[start + (size_t) i];
            chunk.samples[2 * i + 1] = input.right[start + (size_t) i];
        }

        engine.processChunk (chunk, hostBypassed, true);

        for (int i = 0; i < chunk.count; ++i)
        {
            output.left[start + (size_t) i] = chunk.samples[2 * i];
            output.right[start + (size_t) i] = chunk.samples[2 * i + 1];
        }
    }

    return output;
}

/** Settings of a test engine; the defaults are the product's "Default" preset. */
struct ChainSettings
{
    double sampleRate = 44100.0;
    double cutoffHz = 120.0;
    double slopePercent = 50.0;
    double mixGain = 0.0;          // mix at its maximum
    bool linearPhase = false;
    bool fixedLatency = false;
    double widthGain = 1.0;
    bool dynamic = false, reflect = false, even = false, odd = false;
};

/** Prepares and configures an engine as parameter application would. With
    settled, it starts fully processing; otherwise it starts as a new instance
    does, fully bypassed with the bypass ramp to run.
*/
inline void configure (DspEngine& engine, const ChainSettings& s, bool settled = true)
{
    engine.prepare (s.sampleRate);
    engine.setPhaseMode (s.linearPhase, s.fixedLatency);
    engine.applyFilterSettings (s.cutoffHz, s.slopePercent, s.mixGain);
    engine.widthGain = s.widthGain;
    engine.dynamicRamp.off = ! s.dynamic;
    engine.reflectOn = s.reflect;
    engine.evenOn = s.even;
    engine.oddOn = s.odd;
    engine.harmonicsRamp.off = ! (s.even || s.odd);
    engine.bypassRamp.off = ! settled;
    engine.reset();

    if (settled)
        engine.harmonicsRamp.moveToEnd();
}
