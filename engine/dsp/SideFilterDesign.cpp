/*
 * Turns a slope and a cut-off ratio into digital sections: a slope in percent picks a table row,
 * the row's ten numbers become three analog sections, and each section goes through the bilinear
 * transform, prewarped at c. The minimum-phase and linear-phase high-passes share this path and
 * differ only in the table they read. The matching all-pass is first-order for rows below
 * firstSecondOrderRow and second-order from it on.
 */
#include "engine/dsp/SideFilterDesign.h"

#include <cmath>

#include <juce_core/juce_core.h>

namespace
{
void transformInto (const std::array<AnalogSection, 3>& prototype, double c, BiquadCascade& cascade) noexcept
{
    const double k = prewarpingFactor (c);
    cascade.setCount ((int) prototype.size());

    for (size_t i = 0; i < prototype.size(); ++i)
        cascade[(int) i].coefficients = bilinearTransform (prototype[i], k);
}
} // namespace

int slopeRow (double slopePercent) noexcept
{
    // Rounds to the nearest row, halves up: 37.5 percent gives row 38.
    const double row = std::floor (slopePercent / 100.0 * 100.0 + 0.5);

    // A negated test, so that a NaN, which fails every comparison, also gives row 0.
    if (! (row > 0.0))
        return 0;

    return row < slopeRowCount - 1 ? (int) row : slopeRowCount - 1;
}

double designOrder (int row) noexcept
{
    // Row 0 gives 0.5, and row 50 gives 0.5 + 1.75 = 2.25.
    return 0.5 + 3.5 * row / 100.0;
}

std::array<AnalogSection, 3> highPassPrototype (const double (&table)[slopeRowCount][10], int row) noexcept
{
    jassert (row >= 0 && row < slopeRowCount);
    const double* r = table[row];

    const AnalogSection first = row < firstSecondOrderRow ? AnalogSection { 1.0, r[1], 0.0, 1.0, r[0], 1.0 }
                                                          : AnalogSection { 1.0, 0.0, 0.0, 1.0, r[0], r[1] };

    return { first,
             AnalogSection { 1.0, r[2], r[3], 1.0, r[4], r[5] },
             AnalogSection { 1.0, r[6], r[7], 1.0, r[8], r[9] } };
}

void designMinimumPhaseHighPass (int row, double c, BiquadCascade& highPass) noexcept
{
    transformInto (highPassPrototype (minimumPhasePrototypes, row), c, highPass);
}

BiquadCoefficients designMatchingAllPass (int row, double c) noexcept
{
    jassert (row >= 0 && row < slopeRowCount);
    const double k = prewarpingFactor (c);
    const double w = allPassPrototypes[row][0];

    if (row < firstSecondOrderRow)
        return firstOrderAllPass (w, k);

    return secondOrderAllPass (w, allPassPrototypes[row][1], k);
}

void designLinearPhaseHighPass (int row, double c, BiquadCascade& sections) noexcept
{
    transformInto (highPassPrototype (linearPhasePrototypes, row), c, sections);
}
