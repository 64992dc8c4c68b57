#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/dsp/SineCosine.h"
#include "tests/engine/dsp/RunnableInstructionSets.h"

TEST (SineCosine, AgreesWithTheStandardFunctionsOverTheShapersRangeOnEveryInstructionSet)
{
    // The shaper's arguments: 256 x samples of up to 100000, dense near 0,
    // and the multiples of pi/2 where the quadrants change.
    std::vector<double> x;
    unsigned state = 12345;
    const auto next = [&state] { state = state * 1664525u + 1013904223u; return (double) state / 4294967296.0; };

    for (int i = 0; i < 200000; ++i)
    {
        const double magnitude = std::pow (10.0, -6.0 + 13.4 * next());
        x.push_back (next() < 0.5 ? -magnitude : magnitude);
    }

    for (int k = -8; k <= 8; ++k)
        for (double offset : { -1e-9, 0.0, 1e-9 })
            x.push_back (k * 1.5707963267948966 + offset);

    std::vector<double> sines (x.size()), cosines (x.size());
    sinesAndCosines (x.data(), sines.data(), cosines.data(), (int) x.size(), InstructionSet::sse2);

    for (size_t i = 0; i < x.size(); ++i)
    {
        ASSERT_NEAR (sines[i], std::sin (x[i]), 5e-16) << x[i];
        ASSERT_NEAR (cosines[i], std::cos (x[i]), 5e-16) << x[i];
    }

    // Four at a time, where the processor can, gives the same bits; odd
    // counts leave a remainder that the wide loop does not cover.
    for (const auto instructions : runnableInstructionSets())
    {
        SCOPED_TRACE (nameOf (instructions));

        for (const int count : { (int) x.size(), 1, 7 })
        {
            std::vector<double> wideSines (x.size()), wideCosines (x.size());
            sinesAndCosines (x.data(), wideSines.data(), wideCosines.data(), count, instructions);

            for (int i = 0; i < count; ++i)
            {
                ASSERT_EQ (wideSines[(size_t) i], sines[(size_t) i]) << x[(size_t) i];
                ASSERT_EQ (wideCosines[(size_t) i], cosines[(size_t) i]) << x[(size_t) i];
            }
        }
    }
}

TEST (SineCosine, IsExactAtZero)
{
    const double x[] = { 0.0, -0.0 };
    double sines[2], cosines[2];
    sinesAndCosines (x, sines, cosines, 2);

    EXPECT_EQ (sines[0], 0.0);
    EXPECT_EQ (cosines[0], 1.0);
    EXPECT_EQ (cosines[1], 1.0);
}
