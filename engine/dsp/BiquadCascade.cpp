/*
 * Keeps up to maxSections sections in a fixed array and runs only the first count of them. The
 * block methods hand that prefix, with a direction, to SectionLanes::runCascade.
 */
#include "engine/dsp/BiquadCascade.h"

#include "engine/dsp/SectionLanes.h"

#include <algorithm>

#include <juce_core/juce_core.h>

void BiquadCascade::setCount (int n) noexcept
{
    jassert (n >= 0 && n <= maxSections);
    n = juce::jlimit (0, maxSections, n);

    // Only sections newly taken into use become identity with cleared state. Shrinking leaves the
    // dropped ones untouched until a later growth resets them.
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
    SectionLanes::runCascade (sections.data(), count, samples, (std::ptrdiff_t) n, 1);
}

void BiquadCascade::processBackward (double* samples, std::size_t n) noexcept
{
    if (n > 0)
        SectionLanes::runCascade (sections.data(), count, samples + n - 1, (std::ptrdiff_t) n, -1);
}
