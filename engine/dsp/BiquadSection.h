#pragma once

#include <cstddef>
#include <utility>

#include "engine/dsp/Chunks.h"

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

/** Second-order sections in the lanes of one register, stepping together:
    two channels through one design, or several designs on several signals.
    Each lane sums as a section alone does, so the results are those of the
    sections run apart, bit for bit. A copy: its state lives in registers
    while it runs, and goes back with store.
*/
template <typename Vector, int laneCount>
struct SideBySideSections
{
    Vector b0, b1, b2, a1, a2;
    Vector x1, x2, y1, y2;

    SideBySideSections() = default;

    /** Takes laneCount sections (any may be null, for an identity section) into the lanes. */
    explicit SideBySideSections (const BiquadSection* const* sections) noexcept
    {
        gather (sections, std::make_index_sequence<laneCount>());
    }

    /** Takes first and second (either may be null) into lanes 0 and 1. */
    SideBySideSections (const BiquadSection* first, const BiquadSection* second) noexcept
    {
        static_assert (laneCount == 2);
        const BiquadSection* const sections[] = { first, second };
        *this = SideBySideSections (sections);
    }

    /** Stores the lanes' states into the sections they came from (skipping nulls). */
    void store (BiquadSection* const* sections) const noexcept
    {
        for (int k = 0; k < laneCount; ++k)
        {
            if (auto* section = sections[k])
            {
                section->x1 = x1[k];
                section->x2 = x2[k];
                section->y1 = y1[k];
                section->y2 = y2[k];
            }
        }
    }

    /** Stores the states of lanes 0 and 1 into first and second (either may be null). */
    void store (BiquadSection* first, BiquadSection* second) const noexcept
    {
        static_assert (laneCount == 2);
        BiquadSection* const sections[] = { first, second };
        store (sections);
    }

private:
    template <std::size_t... k>
    void gather (const BiquadSection* const* sections, std::index_sequence<k...>) noexcept
    {
        const BiquadSection identity;
        const BiquadSection* const s[] = { (sections[k] != nullptr ? sections[k] : &identity)... };

        b0 = Vector { s[k]->coefficients.b0... };
        b1 = Vector { s[k]->coefficients.b1... };
        b2 = Vector { s[k]->coefficients.b2... };
        a1 = Vector { s[k]->coefficients.a1... };
        a2 = Vector { s[k]->coefficients.a2... };
        x1 = Vector { s[k]->x1... };
        x2 = Vector { s[k]->x2... };
        y1 = Vector { s[k]->y1... };
        y2 = Vector { s[k]->y2... };
    }

public:
    /** Steps every lane with its input in x. */
    Vector step (Vector x) noexcept
    {
        const Vector y = biquadOutput (x, x1, x2, y1, y2, b0, b1, b2, a1, a2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

/** Two sections in the lanes of one SSE2 register. */
using SectionPair = SideBySideSections<DoublePair, 2>;

/** A second-order section filtering interleaved (left, right) frames with one
    coefficient set and a separate state per channel.
*/
struct StereoBiquadSection
{
    double x1[2] {}, x2[2] {}, y1[2] {}, y2[2] {};
    BiquadCoefficients coefficients;

    /** One channel as a section of its own. */
    BiquadSection channel (int ch) const noexcept
    {
        BiquadSection section;
        section.coefficients = coefficients;
        section.x1 = x1[ch], section.x2 = x2[ch], section.y1 = y1[ch], section.y2 = y2[ch];
        return section;
    }

    /** Takes one channel's state from a section made by channel. */
    void takeChannelState (int ch, const BiquadSection& section) noexcept
    {
        x1[ch] = section.x1, x2[ch] = section.x2, y1[ch] = section.y1, y2[ch] = section.y2;
    }

    /** Both channels as the two lanes of a SectionPair. */
    SectionPair toPair() const noexcept
    {
        const BiquadSection left = channel (0), right = channel (1);
        return SectionPair (&left, &right);
    }

    /** Takes the state of a pair made by toPair. */
    void takeState (const SectionPair& pair) noexcept
    {
        for (int ch = 0; ch < 2; ++ch)
        {
            x1[ch] = pair.x1[ch];
            x2[ch] = pair.x2[ch];
            y1[ch] = pair.y1[ch];
            y2[ch] = pair.y2[ch];
        }
    }

    void process (StereoChunk& chunk) noexcept
    {
        // Both channels of a frame in one register; the chunk could alias
        // the state, which the pair keeps apart.
        auto pair = toPair();

        for (int i = 0; i < chunk.count; ++i)
        {
            DoublePair frame;
            __builtin_memcpy (&frame, chunk.samples + 2 * i, sizeof (frame));
            frame = pair.step (frame);
            __builtin_memcpy (chunk.samples + 2 * i, &frame, sizeof (frame));
        }

        takeState (pair);
    }

    void clear() noexcept
    {
        for (int ch = 0; ch < 2; ++ch)
            x1[ch] = x2[ch] = y1[ch] = y2[ch] = 0.0;
    }
};
