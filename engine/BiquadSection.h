#pragma once

#include "engine/Chunks.h"

/** The coefficients of a second-order section
    H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 - a1 z^-1 - a2 z^-2).

    a1 and a2 are stored negated, so that the section adds them; a0 is always 1
    and takes no part in the computation. The default set is the identity.
*/
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
    double a0 = 1.0, a1 = 0.0, a2 = 0.0;
};

/** A second-order IIR section in direct form I. */
struct BiquadSection
{
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    BiquadCoefficients coefficients;

    double process (double x) noexcept
    {
        const auto& c = coefficients;
        // The feedback of the newest output is added last: it is the only
        // term on the recursion's critical path.
        const double y = c.b0 * x + c.b1 * x1 + c.b2 * x2 + c.a2 * y2 + c.a1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void process (MonoChunk& chunk) noexcept
    {
        for (int i = 0; i < chunk.count; ++i)
            chunk.samples[i] = process (chunk.samples[i]);
    }

    void clear() noexcept { x1 = x2 = y1 = y2 = 0.0; }
};

/** A second-order section filtering interleaved (left, right) frames with one
    coefficient set and a separate state per channel.
*/
struct StereoBiquadSection
{
    double x1[2] {}, x2[2] {}, y1[2] {}, y2[2] {};
    BiquadCoefficients coefficients;

    void process (StereoChunk& chunk) noexcept
    {
        const auto& c = coefficients;

        for (int i = 0; i < chunk.count; ++i)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                double& sample = chunk.samples[2 * i + ch];
                const double x = sample;
                const double y = c.b0 * x + c.b1 * x1[ch] + c.b2 * x2[ch] + c.a2 * y2[ch] + c.a1 * y1[ch];
                x2[ch] = x1[ch];
                x1[ch] = x;
                y2[ch] = y1[ch];
                y1[ch] = y;
                sample = y;
            }
        }
    }

    void clear() noexcept
    {
        for (int ch = 0; ch < 2; ++ch)
            x1[ch] = x2[ch] = y1[ch] = y2[ch] = 0.0;
    }
};
