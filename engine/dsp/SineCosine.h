#pragma once

#include "engine/dsp/InstructionSet.h"

/** Sines and cosines of many arguments at once, for the harmonics shaper,
    which needs both for every frame of both channels.

    Each argument is reduced to r in [-pi/4, pi/4] around the nearest multiple
    k of pi/2, both functions come from their minimax polynomials on r, and the
    quadrant k mod 4 swaps and negates them without branches, which the signal
    would make unpredictable. The loop has no branches and no table look-ups,
    so the compiler can run it on several arguments at once.

    Within a few units in the last place of std::sin and std::cos for
    |x| < 2^26 (the shaper sees at most 256 x 100000). Expects the default
    rounding mode. SSE2 takes two arguments at a time, AVX2 four.
*/
void sinesAndCosines (const double* x, double* sines, double* cosines, int count,
                      InstructionSet instructions = fastestInstructionSet()) noexcept;
