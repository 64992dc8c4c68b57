#include "engine/BiquadCascade.h"

#include <algorithm>

#include <juce_core/juce_core.h>

namespace
{
/** Two sections side by side, one per lane. */
using SectionPair = double __attribute__ ((vector_size (16)));

/** Filters length samples from first on, in steps of step (1 or -1), through
    the first count sections.

    Three sections run one after another for each sample need more arithmetic
    instructions than the processor can issue while one step of a recursion
    completes. So the last two sections share one register, each in its own
    lane, and do their multiplications and sums together. The last one runs
    two samples behind the one before it: its input is then ready well before
    it is needed, and neither lane waits for the other. A first section of
    three runs on its own ahead of the pair. The lanes sum in the same order as
    a single section, so the result is exactly that of the sections run one
    after another.

    The sections work on local copies: the samples could alias their states,
    which would otherwise force a store and a reload into every step.
*/
template <int count, int step>
void runSections (BiquadSection* sections, double* first, std::ptrdiff_t length) noexcept
{
    static_assert (count >= 1 && count <= BiquadCascade::maxSections, "");
    const auto sample = [first] (std::ptrdiff_t i) -> double& { return first[i * step]; };

    if constexpr (count == 1)
    {
        BiquadSection section = sections[0];

        for (std::ptrdiff_t i = 0; i < length; ++i)
            sample (i) = section.process (sample (i));

        sections[0] = section;
    }
    else
    {
        BiquadSection alone = sections[0];
        BiquadSection lead = sections[count - 2];
        BiquadSection follower = sections[count - 1];

        // Takes a sample through the section that runs on its own, if any.
        const auto before = [&alone] (double x) { return count == 3 ? alone.process (x) : x; };

        // The lead section runs two samples ahead on its own ...
        const std::ptrdiff_t ahead = std::min<std::ptrdiff_t> (2, length);

        for (std::ptrdiff_t i = 0; i < ahead; ++i)
            sample (i) = lead.process (before (sample (i)));

        // ... then both run side by side: lane 0 the lead at sample i, lane 1
        // the follower at sample i - 2, whose input is the lead's output two
        // steps back.
        const auto& p = lead.coefficients;
        const auto& q = follower.coefficients;
        const SectionPair b0 { p.b0, q.b0 }, b1 { p.b1, q.b1 }, b2 { p.b2, q.b2 }, a1 { p.a1, q.a1 }, a2 { p.a2, q.a2 };
        SectionPair x1 { lead.x1, follower.x1 }, x2 { lead.x2, follower.x2 };
        SectionPair y1 { lead.y1, follower.y1 }, y2 { lead.y2, follower.y2 };

        for (std::ptrdiff_t i = 2; i < length; ++i)
        {
            const SectionPair x { before (sample (i)), y2[0] };
            const SectionPair y = biquadOutput (x, x1, x2, y1, y2, b0, b1, b2, a1, a2);
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            sample (i - 2) = y[1];
        }

        lead.x1 = x1[0], lead.x2 = x2[0], lead.y1 = y1[0], lead.y2 = y2[0];
        follower.x1 = x1[1], follower.x2 = x2[1], follower.y1 = y1[1], follower.y2 = y2[1];

        // ... and the follower catches up on the last two samples, whose lead
        // outputs are the lead's newest history.
        for (std::ptrdiff_t i = length - ahead; i < length; ++i)
            sample (i) = follower.process (i == length - 1 ? lead.y1 : lead.y2);

        if constexpr (count == 3)
            sections[0] = alone;

        sections[count - 2] = lead;
        sections[count - 1] = follower;
    }
}

template <int step>
void runSections (int count, BiquadSection* sections, double* first, std::ptrdiff_t length) noexcept
{
    static_assert (BiquadCascade::maxSections == 3, "one instantiation per section count");

    switch (count)
    {
        case 1: runSections<1, step> (sections, first, length); break;
        case 2: runSections<2, step> (sections, first, length); break;
        case 3: runSections<3, step> (sections, first, length); break;
        default: break;
    }
}
} // namespace

void BiquadCascade::setCount (int n) noexcept
{
    jassert (n >= 0 && n <= maxSections);
    n = juce::jlimit (0, maxSections, n);

    for (int i = count; i < n; ++i)
        sections[(std::size_t) i] = {};

    count = n;
}

void BiquadCascade::copyCoefficientsFrom (const BiquadCascade& other) noexcept
{
    setCount (other.count);

    for (int i = 0; i < count; ++i)
        sections[(std::size_t) i].coefficients = other.sections[(std::size_t) i].coefficients;
}

void BiquadCascade::clear() noexcept
{
    for (auto& section : sections)
        section.clear();
}

void BiquadCascade::process (double* samples, std::size_t n) noexcept
{
    runSections<1> (count, sections.data(), samples, (std::ptrdiff_t) n);
}

void BiquadCascade::processBackward (double* samples, std::size_t n) noexcept
{
    if (n > 0)
        runSections<-1> (count, sections.data(), samples + n - 1, (std::ptrdiff_t) n);
}
