/*
 * Tests DelayLine and FadeRamp, using processInChunks to run long signals through them in pieces
 * of at most maxChunkFrames samples. A DelayLine's length is an extra sample count plus seconds
 * times rate, rounded up. Resizing keeps the newest samples in order, feed stores input without
 * giving output, and a zero length passes the signal through. FadeRamp mixes dry and wet chunks by
 * a counter that moves one step per sample between 0 and the ramp's length. The weights helper
 * reads the wet weight straight off its output.
 */
#include <gtest/gtest.h>

#include "engine/dsp/DelayLine.h"
#include "engine/dsp/FadeRamp.h"
#include "tests/engine/dsp/FilterResponse.h"

namespace
{
// Fills a chunk from the list and sets count to its length; the list must fit in one chunk.
MonoChunk chunkOf (std::initializer_list<double> values)
{
    MonoChunk chunk {};
    for (double v : values)
        chunk.samples[chunk.count++] = v;
    return chunk;
}

// Runs the signal through the line in place, chunk by chunk, so the line's state carries across
// chunk boundaries.
std::vector<double> passThrough (DelayLine& line, std::vector<double> signal)
{
    return processInChunks (std::move (signal), [&] (MonoChunk& c) { line.process (c); });
}

// Gives the values 1, 2, 3, and so on, so each output sample shows which input sample it came
// from.
std::vector<double> ramp (size_t length)
{
    std::vector<double> signal (length);
    for (size_t i = 0; i < length; ++i)
        signal[i] = (double) i + 1.0;
    return signal;
}
} // namespace

TEST (DelayLine, DelaysByExactlyItsLength)
{
    // In place, and into a chunk of its own.
    const auto intoOwnChunk = [] (DelayLine& line, std::vector<double> signal)
    {
        return processInChunks (std::move (signal), [&] (MonoChunk& c)
        {
            // Copies the chunk so the line reads an unchanged input while it writes into c.
            const MonoChunk input = c;
            line.process (input, c);
        });
    };

    for (const bool inPlace : { true, false })
    {
        DelayLine line;
        // 6615 extra samples and no seconds give a length of exactly 6615, far more than one
        // chunk.
        line.setLength (6615, 0.0, 44100.0);
        ASSERT_EQ (line.getLength(), 6615u);

        const auto out = inPlace ? passThrough (line, impulse (7000, 3)) : intoOwnChunk (line, impulse (7000, 3));
        // The impulse at index 3 comes out at 3 + 6615, and each of the other 6999 samples is
        // zero.
        EXPECT_EQ (out[6615 + 3], 1.0) << inPlace;
        EXPECT_EQ (std::count (out.begin(), out.end(), 0.0), 6999) << inPlace;
    }
}

TEST (DelayLine, LengthIsSecondsTimesRateRoundedUpPlusExtra)
{
    struct Case { uint32_t extra; double seconds, rate; uint32_t length; };
    // For example, 0.015 s × 44100 = 661.5 rounds up to 662, and 0.001 s × 1000 = 1, plus 2 extra,
    // gives 3.
    const Case cases[] = { { 0, 0.015, 44100.0, 662 }, { 0, 0.03, 44100.0, 1323 }, { 0, 0.015, 48000.0, 720 }, { 5, 0.0, 1.0, 5 }, { 2, 0.001, 1000.0, 3 } };

    for (const auto& [extra, seconds, rate, length] : cases)
    {
        DelayLine line;
        line.setLength (extra, seconds, rate);
        EXPECT_EQ (line.getLength(), length);
    }
}

TEST (DelayLine, GrowingKeepsTheNewestSamplesInOrder)
{
    DelayLine line;
    line.setLength (4, 0.0, 1.0);
    passThrough (line, { 1, 2, 3, 4 });   // position is back at 0

    // Growing from 4 to 6 puts two zeros ahead of the held samples, so the outputs read 0, 0, then
    // 1 to 4.
    line.setLength (6, 0.0, 1.0);
    EXPECT_EQ (passThrough (line, std::vector<double> (6, 0.0)), (std::vector<double> { 0, 0, 1, 2, 3, 4 }));
}

TEST (DelayLine, ShrinkingKeepsTheNewestSamples)
{
    DelayLine line;
    line.setLength (6, 0.0, 1.0);
    passThrough (line, ramp (8));   // holds 3..8, position 2

    // Shrinking to 3 keeps 6, 7 and 8, the newest of 3..8; they come out first, followed by the
    // fresh zero input.
    line.setLength (3, 0.0, 1.0);
    EXPECT_EQ (passThrough (line, std::vector<double> (4, 0.0)), (std::vector<double> { 6, 7, 8, 0 }));
}

TEST (DelayLine, FeedWritesWithoutReadingAndClearSilences)
{
    DelayLine line;
    line.setLength (3, 0.0, 1.0);

    const auto fed = chunkOf ({ 7, 8, 9, 10 });
    // Feeding four samples into a three-sample line keeps only the last three, 8, 9 and 10,
    // without producing output.
    line.feed (fed);
    EXPECT_EQ (passThrough (line, { 0, 0, 0 }), (std::vector<double> { 8, 9, 10 }));

    // clear zeroes the held samples, so three zeros come out before the first 1 of the new input.
    line.clear();
    EXPECT_EQ (passThrough (line, { 1, 1, 1, 1 }), (std::vector<double> { 0, 0, 0, 1 }));
}

TEST (DelayLine, ZeroLengthPassesTheSignalUnchanged)
{
    DelayLine line;
    EXPECT_EQ (passThrough (line, ramp (40)), ramp (40));

    line.setLength (3, 0.0, 1.0);
    // Shrinking to 0 must bring back the pass-through of a fresh line.
    line.setLength (0, 0.0, 1.0);
    EXPECT_EQ (line.getLength(), 0u);
    EXPECT_EQ (passThrough (line, ramp (5)), ramp (5));
}

//==============================================================================
namespace
{
/** Wet weights of the ramp for n samples: dry = 0, wet = 1. */
std::vector<double> weights (FadeRamp& fade, int n)
{
    std::vector<double> result;

    // Works in chunk-sized pieces, so a ramp longer than a chunk is checked across chunk edges.
    while ((int) result.size() < n)
    {
        MonoChunk dry {}, wet {};
        dry.count = wet.count = std::min (maxChunkFrames, n - (int) result.size());
        // Dry holds 0 and wet holds 1, so each sample written back into wet equals the wet weight
        // at that sample.
        std::fill_n (wet.samples, wet.count, 1.0);
        MonoChunk drySide = dry, wetSide = wet;
        fade.process (dry, drySide, wet, wetSide);
        result.insert (result.end(), wet.samples, wet.samples + wet.count);
    }

    return result;
}
} // namespace

TEST (FadeRamp, SwitchedOnItStaysDryUntilStartThenCrossfades)
{
    FadeRamp fade { 10, 4, 0, false };
    const auto w = weights (fade, 12);
    // The counter rises from 0 by one per sample. Samples 0..4 stay dry, then sample i gets (i -
    // 4) / (10 - 4), reaching 1 at sample 10, where the counter stops at 10.
    const std::vector<double> expected { 0, 0, 0, 0, 0, 1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1, 1 };

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (w[i], expected[i], 1e-15) << i;

    EXPECT_EQ (fade.counter, 10u);
}

TEST (FadeRamp, SwitchedOffItCrossfadesBackThenRunsDownDry)
{
    FadeRamp fade { 10, 4, 10, true };
    const auto w = weights (fade, 12);
    // Counting down from 10, the weight falls by 1/6 per sample and is 0 from sample 6; the
    // remaining samples run the counter down to 0.
    const std::vector<double> expected { 1, 5.0 / 6, 4.0 / 6, 3.0 / 6, 2.0 / 6, 1.0 / 6, 0, 0, 0, 0, 0, 0 };

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (w[i], expected[i], 1e-15) << i;

    EXPECT_EQ (fade.counter, 0u);
}

TEST (FadeRamp, EndStatesGiveDryOrLeaveWet)
{
    FadeRamp off { 10, 4, 5, true };
    // moveToEnd jumps to the ramp's end. With the fourth argument true, the counter goes to 0 and
    // the output is dry; with false it goes to 10 and the output stays wet.
    off.moveToEnd();
    EXPECT_EQ (off.counter, 0u);
    EXPECT_EQ (weights (off, 3), std::vector<double> (3, 0.0));

    FadeRamp on { 10, 4, 5, false };
    on.moveToEnd();
    EXPECT_EQ (on.counter, 10u);
    EXPECT_EQ (weights (on, 3), std::vector<double> (3, 1.0));
}

TEST (FadeRamp, ARampWhoseLengthEqualsItsStartSwitchesWithoutCrossfade)
{
    FadeRamp fade { 5, 5, 0, false };
    // Even though the counter reaches 5 within the first call, all eight samples stay dry and the
    // next eight are all wet, with no partial weight in between.
    EXPECT_EQ (weights (fade, 8), std::vector<double> (8, 0.0));
    EXPECT_EQ (weights (fade, 8), std::vector<double> (8, 1.0));
}
