#pragma once

#include <array>

#include "engine/dsp/BiquadCascade.h"
#include "engine/dsp/FilterDesign.h"
#include "engine/dsp/PrototypeTables.h"

/** The difference-channel high-pass and its phase-matching all-pass, designed
    from the prototype tables for a slope row and a cut-off ratio c (Hz / fs).
*/

/** The table row of a slope given in percent of its range (0 = 3 dB/oct,
    100 = 24 dB/oct), limited to the table.
*/
int slopeRow (double slopePercent) noexcept;

/** The slope of a row in units of 6 dB per octave (0.5 to 4). */
double designOrder (int row) noexcept;

/** The three analog sections of a high-pass table row. */
std::array<AnalogSection, 3> highPassPrototype (const double (&table)[slopeRowCount][10], int row) noexcept;

/** The minimum-phase high-pass of a row at c, as three sections. */
void designMinimumPhaseHighPass (int row, double c, BiquadCascade& highPass) noexcept;

/** The all-pass whose phase follows the minimum-phase high-pass of a row at c. */
BiquadCoefficients designMatchingAllPass (int row, double c) noexcept;

/** The sections that the linear-phase filter runs forward and backward for a row at c. */
void designLinearPhaseHighPass (int row, double c, BiquadCascade& sections) noexcept;
