#pragma once

#include <array>
#include <cstddef>

#include "engine/dsp/BiquadSection.h"

/** A chain of second-order sections.

    The sections live in fixed storage, so changing the count or copying a
    cascade never allocates and may happen on the audio thread.
*/
class BiquadCascade
{
public:
    /** The side filter's designs have three sections. */
    static constexpr int maxSections = 3;

    /** Creates n identity sections with cleared states. */
    explicit BiquadCascade (int n = 1) noexcept { setCount (n); }

    int getCount() const noexcept { return count; }

    /** Sections added by a larger count start as identity sections. */
    void setCount (int n) noexcept;

    BiquadSection& operator[] (int index) noexcept { return sections[(std::size_t) index]; }
    const BiquadSection& operator[] (int index) const noexcept { return sections[(std::size_t) index]; }

    /** Takes the other cascade's count and coefficients; states of sections that
        existed already are kept.
    */
    void copyCoefficientsFrom (const BiquadCascade& other) noexcept;

    /** Passes one sample through every section in order. */
    double process (double x) noexcept
    {
        for (int i = 0; i < count; ++i)
            x = sections[(std::size_t) i].process (x);

        return x;
    }

    /** Filters the chunk in place. */
    void process (MonoChunk& chunk) noexcept { process (chunk.samples, (std::size_t) chunk.count); }

    /** Filters n samples in place, backward in time: from samples[n - 1] down
        to samples[0].
    */
    void processBackward (double* samples, std::size_t n) noexcept;

    void clear() noexcept;

private:
    void process (double* samples, std::size_t n) noexcept;

    int count = 0;
    std::array<BiquadSection, maxSections> sections;
};
