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

/** The output of one second-order step, y = b0 x + b1 x1 + b2 x2 + a1 y1 + a2 y2.

    The terms are summed from left to right in the order below: the newest
    feedback comes last, so the recursion waits for one product and one sum
    per sample only, and the input joins late, so that sections in series
    overlap. Every section sums in this order, so a value type that holds
    several sections side by side gives the same results, bit for bit, as one
    section at a time.
*/
template <typename Value>
inline Value biquadOutput (Value x, Value x1, Value x2, Value y1, Value y2,
                           Value b0, Value b1, Value b2, Value a1, Value a2) noexcept
{
    return b2 * x2 + b1 * x1 + b0 * x + a2 * y2 + a1 * y1;
}

/** A second-order IIR section in direct form I. */
struct BiquadSection
{
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    BiquadCoefficients coefficients;

    double process (double x) noexcept
    {
        const auto& c = coefficients;
        const double y = biquadOutput (x, x1, x2, y1, y2, c.b0, c.b1, c.b2, c.a1, c.a2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

    void process (MonoChunk& chunk) noexcept { processInPlace (*this, chunk); }

    void clear() noexcept { x1 = x2 = y1 = y2 = 0.0; }
};

/** Two doubles side by side in one SSE2 register: two channels, or two
    sections, stepping together.
*/
typedef double DoublePair __attribute__ ((vector_size (16)));

/** A second-order section filtering interleaved (left, right) frames with one
    coefficient set and a separate state per channel.
*/
struct StereoBiquadSection
{
    double x1[2] {}, x2[2] {}, y1[2] {}, y2[2] {};
    BiquadCoefficients coefficients;

    void process (StereoChunk& chunk) noexcept
    {
        // Both channels of a frame in one register, each summing as a section
        // alone does; the state stays in registers, as the chunk could alias it.
        const auto& c = coefficients;
        const DoublePair b0 { c.b0, c.b0 }, b1 { c.b1, c.b1 }, b2 { c.b2, c.b2 }, a1 { c.a1, c.a1 }, a2 { c.a2, c.a2 };
        DoublePair sx1 { x1[0], x1[1] }, sx2 { x2[0], x2[1] }, sy1 { y1[0], y1[1] }, sy2 { y2[0], y2[1] };

        for (int i = 0; i < chunk.count; ++i)
        {
            DoublePair x;
            __builtin_memcpy (&x, chunk.samples + 2 * i, sizeof (x));
            const DoublePair y = biquadOutput (x, sx1, sx2, sy1, sy2, b0, b1, b2, a1, a2);
            __builtin_memcpy (chunk.samples + 2 * i, &y, sizeof (y));
            sx2 = sx1;
            sx1 = x;
            sy2 = sy1;
            sy1 = y;
        }

        for (int ch = 0; ch < 2; ++ch)
        {
            x1[ch] = sx1[ch];
            x2[ch] = sx2[ch];
            y1[ch] = sy1[ch];
            y2[ch] = sy2[ch];
        }
    }

    void clear() noexcept
    {
        for (int ch = 0; ch < 2; ++ch)
            x1[ch] = x2[ch] = y1[ch] = y2[ch] = 0.0;
    }
};
