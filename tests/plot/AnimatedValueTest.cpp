/*
 * Tests AnimatedValue's time-based easing: how far the value moves depends on elapsed time alone,
 * not on how that time is split into steps.
 */
#include "plot/AnimatedValue.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (AnimatedValue, EachTenMillisecondsCoverTheRatesFractionOfTheRemainingDistance)
{
    for (auto rate : { 219.31568569324492, 152.87712379549447, 66.43856189774725 })
    {
        AnimatedValue value (rate);
        value.setTarget (1.0);
        value.step (0.01);
        // For the rate 66.43856189774725, a 10 ms step is expected to give 2^-0.6644, about 0.631.
        EXPECT_NEAR (value.getCurrent(), std::exp2 (-rate * 0.01), 1.0e-12) << rate;
    }
}

TEST (AnimatedValue, TheSameTimeMovesTheSameDistanceWhateverTheFrames)
{
    const struct { int frames; double dt; } splits[] = { { 1, 0.1 }, { 10, 0.01 }, { 100, 0.001 }, { 4, 0.025 } };
    AnimatedValue reference (219.31568569324492);
    reference.setTarget (1.0);
    reference.step (0.1);

    for (auto& split : splits)
    {
        AnimatedValue value (219.31568569324492);
        value.setTarget (1.0);

        // Splitting 0.1 s into 1, 10, 100 or 4 steps must land within 1e-12 of the single 0.1 s
        // step.
        for (int i = 0; i < split.frames; ++i)
            value.step (split.dt);

        EXPECT_NEAR (value.getCurrent(), reference.getCurrent(), 1.0e-12) << split.frames << " frames";
    }

    EXPECT_GT (reference.getCurrent(), 0.9) << "a slow frame must not stall the fade";
}

TEST (AnimatedValue, ArrivesWithinTheThresholdAndStandsStillWithoutTime)
{
    AnimatedValue value (66.43856189774725);
    value.setTarget (1.0);
    value.step (0.0);
    EXPECT_EQ (value.getCurrent(), 0.0);

    value.step (0.05);
    EXPECT_FALSE (value.hasArrived());
    value.step (0.2);
    EXPECT_TRUE (value.hasArrived());
    value.step (0.01);
    // Once arrived, the value sits exactly on the target instead of creeping towards it.
    EXPECT_EQ (value.getCurrent(), 1.0);
}
