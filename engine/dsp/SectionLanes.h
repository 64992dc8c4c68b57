#pragma once

#include <cstddef>

#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/InstructionSet.h"

/** Second-order sections run side by side, two to an SSE2 register or four
    to an AVX register.

    A recursion waits for one multiplication and one addition per sample,
    far less work than the processor could do meanwhile; so the sections of
    a filter step together, one sample per step, each in a lane of its own.
    A section fed by another runs a few samples behind it, which gives its
    input time to arrive.

    Every lane sums in the order of biquadOutput, so the results are those of
    the sections run one after another, bit for bit, on either instruction
    set.
*/
namespace SectionLanes
{
/** Filters length samples from first on, in steps of stride (1 or -1),
    through count sections (at most 3) in series, in place.
*/
void runCascade (BiquadSection* sections, int count, double* first, std::ptrdiff_t length, int stride,
                 InstructionSet instructions = fastestInstructionSet()) noexcept;

/** Where the side filter reads and writes. An output may be the same as an
    input; the outputs must differ from each other.
*/
struct SideFilterSignals
{
    const double* side;
    const double* mid;
    double* highPassedSide;
    double* allPassedSide;
    double* allPassedMid;
};

/** The minimum-phase side filter in one pass over count samples: the
    high-pass (highPassCount sections, at most 3) on the side, and its
    matching all-passes on the side and on the mid.
*/
void runSideFilter (BiquadSection* highPass, int highPassCount, BiquadSection& sideAllPass, BiquadSection& midAllPass,
                    const SideFilterSignals& signals, int count) noexcept;

/** Where the harmonics' input stage reads and writes; the all-passed
    signals may be written over their inputs.
*/
struct HarmonicsInputSignals
{
    const double* mid;
    const double* side;
    double* phases;         // left and right, interleaved, times drive
    double* allPassedMid;
    double* allPassedSide;
    double drive;
};

/** The harmonics' input stage in one pass over count samples: left (mid +
    side) and right (mid - side) through their low-passes, and mid and side
    through their all-passes: four independent sections.
*/
void runHarmonicsInput (BiquadSection& lowPassLeft, BiquadSection& lowPassRight, BiquadSection& midAllPass,
                        BiquadSection& sideAllPass, const HarmonicsInputSignals& signals, int count,
                        InstructionSet instructions = fastestInstructionSet()) noexcept;
} // namespace SectionLanes
