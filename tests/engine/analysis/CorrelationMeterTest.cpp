#include <gtest/gtest.h>

#include "engine/analysis/CorrelationMeter.h"

namespace
{
/** Feeds n frames of (left, right) as mid and side. */
void feed (CorrelationMeter& meter, double left, double right, int n)
{
    for (int done = 0; done < n;)
    {
        MonoChunk mid {}, side {};
        mid.count = side.count = std::min (maxChunkFrames, n - done);
        std::fill_n (mid.samples, mid.count, (left + right) / 2);
        std::fill_n (side.samples, side.count, (left - right) / 2);
        meter.process (mid, side);
        done += mid.count;
    }
}
} // namespace

TEST (CorrelationMeter, ReadsPlusOneMinusOneAndZero)
{
    struct Case { double left, right, correlation; };
    const Case cases[] = { { 0.5, 0.5, 1.0 }, { 0.5, -0.5, -1.0 }, { 0.5, 0.0, 0.0 }, { 0.0, 0.3, 0.0 }, { 0.0, 0.0, 0.0 } };

    for (const auto& [left, right, correlation] : cases)
    {
        CorrelationMeter meter;
        meter.setWindow (100);
        feed (meter, left, right, 250);
        EXPECT_NEAR (meter.getCorrelation(), correlation, 1e-12) << left << ", " << right;
    }

    CorrelationMeter empty;
    feed (empty, 1.0, 1.0, 10);
    EXPECT_EQ (empty.getCorrelation(), 0.0);
}

TEST (CorrelationMeter, AveragesOverItsWindow)
{
    CorrelationMeter meter;
    meter.setWindow (1000);
    feed (meter, 1.0, 1.0, 1000);
    feed (meter, 1.0, -1.0, 250);
    EXPECT_NEAR (meter.getCorrelation(), 0.5, 1e-12);   // 750 agreeing, 250 opposing frames

    feed (meter, 1.0, -1.0, 10000);   // many refreshes later
    EXPECT_NEAR (meter.getCorrelation(), -1.0, 1e-12);

    // A cleared window holds nothing of the frames before, also once it
    // has filled again and gone round.
    meter.clear();
    EXPECT_EQ (meter.getCorrelation(), 0.0);
    feed (meter, 1.0, 1.0, 10);
    EXPECT_NEAR (meter.getCorrelation(), 1.0, 1e-12);
    feed (meter, 1.0, 1.0, 990);
    feed (meter, 1.0, -1.0, 250);
    EXPECT_NEAR (meter.getCorrelation(), 0.5, 1e-12);
}

TEST (CorrelationMeter, ResizingKeepsWhatTheWindowHolds)
{
    CorrelationMeter meter;
    meter.setWindow (8);
    feed (meter, 1.0, 1.0, 6);
    meter.setWindow (16);
    feed (meter, 1.0, -1.0, 2);
    EXPECT_NEAR (meter.getCorrelation(), 0.5, 1e-12);   // (6 - 2) / 8 frames

    meter.setWindow (4);   // the index 8 lies outside and restarts at 0
    feed (meter, 1.0, -1.0, 4);
    EXPECT_NEAR (meter.getCorrelation(), -1.0, 1e-12);

    // What a clear emptied stays empty through a resize.
    meter.clear();
    feed (meter, 1.0, 1.0, 2);
    meter.setWindow (16);
    feed (meter, 1.0, -1.0, 2);
    EXPECT_NEAR (meter.getCorrelation(), 0.0, 1e-12);
}

TEST (CorrelationMeter, ASmallerWindowStillRefreshesItsSums)
{
    CorrelationMeter meter;
    meter.setWindow (8);
    feed (meter, 1.0, 1.0, 6);
    meter.setWindow (4);

    // Loud frames followed by two windows of quiet ones: unless the sums are
    // formed afresh, the quiet reading drowns in the loud frames' rounding.
    feed (meter, 1e4, 1e4, 4);
    feed (meter, 2e-4, 1e-4, 8);
    EXPECT_NEAR (meter.getCorrelation(), 1.0, 1e-12);
}
