/*
 * Digital responses take frequencies as fractions of the sample rate, so 0.5 is half the rate;
 * analog responses take an angular frequency ω, where 1 is the prototype's unit frequency. The
 * prewarped bilinear map links the two, and tests compare designs through it. processInChunks
 * writes each processed chunk back in place, so the returned signal keeps its length and order.
 */
#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <vector>

#include "engine/dsp/BiquadCascade.h"
#include "engine/dsp/FilterDesign.h"

// Frequency responses and chunked processing shared by the engine tests.

constexpr double testPi = 3.141592653589793;

// z1 is z^-1 = e^{-j2πf}. The denominator subtracts a1 and a2, so those coefficients enter with
// the sign they take as feedback terms; a0 is not used here.
inline std::complex<double> responseAt (const BiquadCoefficients& c, double normalisedFrequency)
{
    const auto z1 = std::polar (1.0, -2.0 * testPi * normalisedFrequency);
    const auto z2 = z1 * z1;
    return (c.b0 + c.b1 * z1 + c.b2 * z2) / (1.0 - c.a1 * z1 - c.a2 * z2);
}

inline std::complex<double> responseAt (const FirstOrderCoefficients& c, double normalisedFrequency)
{
    const auto z1 = std::polar (1.0, -2.0 * testPi * normalisedFrequency);
    return (c.b0 + c.b1 * z1) / (1.0 - c.a1 * z1);
}

// Sections run in series, so the cascade's response is the product of theirs; an empty cascade
// gives 1.
inline std::complex<double> responseAt (const BiquadCascade& cascade, double normalisedFrequency)
{
    std::complex<double> h = 1.0;

    for (int i = 0; i < cascade.getCount(); ++i)
        h *= responseAt (cascade[i].coefficients, normalisedFrequency);

    return h;
}

// Evaluates (n2 s² + n1 s + n0) / (d2 s² + d1 s + d0) at s = jω.
inline std::complex<double> analogResponse (const AnalogSection& s, double omega)
{
    const std::complex<double> p (0.0, omega);
    return (s.n2 * p * p + s.n1 * p + s.n0) / (s.d2 * p * p + s.d1 * p + s.d0);
}

/** The analog frequency that the bilinear map with prewarping at c sends to f. */
inline double analogFrequencyOf (double f, double c)
{
    // For f = c this gives tan(πc) / tan(πc) = 1, the prototype's unit frequency.
    return std::tan (testPi * f) / std::tan (testPi * c);
}

inline double decibels (std::complex<double> h)
{
    return 20.0 * std::log10 (std::abs (h));
}

/** Runs a signal through a chunk processor in chunks of at most 32 samples. */
inline std::vector<double> processInChunks (std::vector<double> signal, const std::function<void (MonoChunk&)>& process,
                                            int chunkSize = maxChunkFrames)
{
    // The last chunk takes what is left: 100 samples in chunks of 32 go through as 32, 32, 32 and
    // 4.
    for (size_t start = 0; start < signal.size(); start += (size_t) chunkSize)
    {
        MonoChunk chunk {};
        chunk.count = (int) std::min ((size_t) chunkSize, signal.size() - start);
        std::copy_n (signal.begin() + (long) start, chunk.count, chunk.samples);
        process (chunk);
        std::copy_n (chunk.samples, chunk.count, signal.begin() + (long) start);
    }

    return signal;
}

inline std::vector<double> impulse (size_t length, size_t at = 0)
{
    std::vector<double> signal (length, 0.0);
    signal[at] = 1.0;
    return signal;
}
