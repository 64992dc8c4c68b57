#include "engine/BiquadCascade.h"

#include <algorithm>

#include <juce_core/juce_core.h>

namespace
{
/** Runs each sample through all n sections in turn, which gives the same
    result as running each section over the whole signal and lets the
    sections' recursions overlap. The sections work on local copies: the
    samples could alias their states, which would otherwise force a store and
    a reload into every step of the recursion.
*/
template <int n>
void runSections (BiquadSection* sections, double* first, std::ptrdiff_t length, std::ptrdiff_t step) noexcept
{
    std::array<BiquadSection, (std::size_t) n> local;
    std::copy_n (sections, n, local.begin());

    for (std::ptrdiff_t i = 0; i < length; ++i)
    {
        double& sample = first[i * step];
        double x = sample;

        for (auto& section : local)
            x = section.process (x);

        sample = x;
    }

    std::copy_n (local.begin(), n, sections);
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

void BiquadCascade::process (double* first, std::ptrdiff_t n, std::ptrdiff_t step) noexcept
{
    static_assert (maxSections == 3, "one instantiation per section count");

    switch (count)
    {
        case 1: runSections<1> (sections.data(), first, n, step); break;
        case 2: runSections<2> (sections.data(), first, n, step); break;
        case 3: runSections<3> (sections.data(), first, n, step); break;
        default: break;
    }
}
