#include "engine/dsp/SineCosine.h"

#include <cstdint>
#include <cstring>

namespace
{
// Inlined into one function per instruction set, so that each is compiled
// for its own.
inline __attribute__ ((always_inline))
void computeSinesAndCosines (const double* x, double* sines, double* cosines, int count) noexcept
{
    constexpr double twoOverPi = 0x1.45f306dc9c883p-1;

    // Adding 1.5 x 2^52 rounds to an integer and leaves that integer, in two's
    // complement, in the low bits of the sum's representation.
    constexpr double roundingShift = 0x1.8p52;

    // pi/2 in pieces of at most 27 significant bits: k times a piece is exact.
    constexpr double halfPi1 = 0x1.921fb54p+0;
    constexpr double halfPi2 = 0x1.10b461p-30;
    constexpr double halfPi3 = 0x1.a62633145c06ep-58;

    for (int i = 0; i < count; ++i)
    {
        const double shifted = x[i] * twoOverPi + roundingShift;
        const double k = shifted - roundingShift;
        const double r = ((x[i] - k * halfPi1) - k * halfPi2) - k * halfPi3;
        const double z = r * r;

        const double s = r + r * z * (-1.66666666666666324348e-01 + z * (8.33333333332248946124e-03
                            + z * (-1.98412698298579493134e-04 + z * (2.75573137070700676789e-06
                            + z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)))));

        const double c = 1.0 - 0.5 * z + z * z * (4.16666666666666019037e-02 + z * (-1.38888888888741095749e-03
                            + z * (2.48015872894767294178e-05 + z * (-2.75573143513906633035e-07
                            + z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));

        uint64_t quadrant, sBits, cBits;
        std::memcpy (&quadrant, &shifted, sizeof (double));
        std::memcpy (&sBits, &s, sizeof (double));
        std::memcpy (&cBits, &c, sizeof (double));

        // Odd quadrants swap sine and cosine; quadrants 2 and 3 negate the
        // sine, quadrants 1 and 2 the cosine.
        const uint64_t swap = uint64_t { 0 } - (quadrant & 1);
        const uint64_t sineBits = ((sBits & ~swap) | (cBits & swap)) ^ ((quadrant & 2) << 62);
        const uint64_t cosineBits = ((cBits & ~swap) | (sBits & swap)) ^ (((quadrant + 1) & 2) << 62);

        std::memcpy (sines + i, &sineBits, sizeof (double));
        std::memcpy (cosines + i, &cosineBits, sizeof (double));
    }
}

void sinesAndCosinesSse2 (const double* x, double* sines, double* cosines, int count) noexcept
{
    computeSinesAndCosines (x, sines, cosines, count);
}

// AVX2 for the 64-bit integer operations on the quadrant; no FMA, which
// would round differently.
__attribute__ ((target ("avx2")))
void sinesAndCosinesAvx2 (const double* x, double* sines, double* cosines, int count) noexcept
{
    computeSinesAndCosines (x, sines, cosines, count);
}
} // namespace

void sinesAndCosines (const double* x, double* sines, double* cosines, int count, InstructionSet instructions) noexcept
{
    if (instructions == InstructionSet::avx2)
        sinesAndCosinesAvx2 (x, sines, cosines, count);
    else
        sinesAndCosinesSse2 (x, sines, cosines, count);
}
