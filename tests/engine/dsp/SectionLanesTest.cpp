/*
 * Each test keeps two copies of the same biquad sections, runs one copy through a SectionLanes
 * entry point and the other through BiquadSection::process one sample at a time, and requires
 * every output sample to match exactly. Afterwards every section must hold the same x1, x2, y1 and
 * y2 in both copies. State carries over from one run to the next within a test, so a runner that
 * saves its state badly also breaks the runs after it.
 */
#include <gtest/gtest.h>

#include <vector>
#include <juce_core/juce_core.h>

#include "engine/dsp/SectionLanes.h"
#include "engine/dsp/SideFilterDesign.h"
#include "tests/engine/dsp/RunnableInstructionSets.h"

// Sections run side by side, some of them behind the others. Whatever the
// length of a run and the instruction set, they must give what the sections
// give one after another, sample by sample, bit for bit, and leave them in
// the same states.

namespace
{
// Compares the filter history alone; both copies were built from the same coefficients.
void expectSameState (const BiquadSection& actual, const BiquadSection& expected)
{
    EXPECT_EQ (actual.x1, expected.x1);
    EXPECT_EQ (actual.x2, expected.x2);
    EXPECT_EQ (actual.y1, expected.y1);
    EXPECT_EQ (actual.y2, expected.y2);
}
} // namespace

TEST (SectionLanes, SideFilterGivesTheSectionsRunOneAfterAnotherBitForBit)
{
    juce::Random random (5);

    // A count of 0 leaves only the two all-pass sections to run, so the cascade part has nothing
    // to do.
    for (const int count : { 0, 1, 2, 3 })
    {
        SCOPED_TRACE (testing::Message() << count << " sections");

        // Sections with poles near the unit circle, so that any slip shows.
        BiquadCascade design;
        designMinimumPhaseHighPass (60, 0.0025, design);
        BiquadSection sideAllPass, midAllPass;
        sideAllPass.coefficients = midAllPass.coefficients = designMatchingAllPass (60, 0.0025);

        // Both copies take the design before setCount, so lanes and plain hold the same
        // coefficients for each count.
        BiquadCascade lanes = design, plain = design;
        lanes.setCount (count);
        plain.setCount (count);
        BiquadSection lanesSide = sideAllPass, lanesMid = midAllPass, plainSide = sideAllPass, plainMid = midAllPass;

        // Runs of every length a chunk can have, then random ones.
        for (int run = 0; run < 200; ++run)
        {
            // Runs 0 to maxChunkFrames take each length in turn, the empty run included; the rest
            // of the 200 runs draw lengths from 0 to maxChunkFrames inclusive.
            const int n = run <= maxChunkFrames ? run : random.nextInt (maxChunkFrames + 1);
            MonoChunk side {}, mid {}, allPassedSide {};

            for (int i = 0; i < n; ++i)
            {
                side.samples[i] = random.nextDouble() - 0.5;
                mid.samples[i] = random.nextDouble() - 0.5;
            }

            MonoChunk expectedSide = side, expectedAllPassed = side, expectedMid = mid;

            // The side input goes through every cascade section in order. The all-passed output
            // takes the unfiltered side input through its own all-pass, and mid goes through the
            // mid all-pass.
            for (int i = 0; i < n; ++i)
            {
                for (int k = 0; k < count; ++k)
                    expectedSide.samples[i] = plain[k].process (expectedSide.samples[i]);

                expectedAllPassed.samples[i] = plainSide.process (expectedAllPassed.samples[i]);
                expectedMid.samples[i] = plainMid.process (expectedMid.samples[i]);
            }

            // In place, as the signal chain runs it.
            const SectionLanes::SideFilterSignals signals { side.samples, mid.samples, side.samples, allPassedSide.samples, mid.samples };
            // The outputs overwrite side and mid in place, which is why the checks below read
            // those buffers.
            SectionLanes::runSideFilter (&lanes[0], count, lanesSide, lanesMid, signals, n);

            for (int i = 0; i < n; ++i)
            {
                ASSERT_EQ (side.samples[i], expectedSide.samples[i]) << "run " << run << ", sample " << i;
                ASSERT_EQ (allPassedSide.samples[i], expectedAllPassed.samples[i]) << "run " << run << ", sample " << i;
                ASSERT_EQ (mid.samples[i], expectedMid.samples[i]) << "run " << run << ", sample " << i;
            }
        }

        // Checked once after all 200 runs, so saved state must stay equal across every run
        // boundary.
        for (int k = 0; k < count; ++k)
            expectSameState (lanes[k], plain[k]);

        expectSameState (lanesSide, plainSide);
        expectSameState (lanesMid, plainMid);
    }
}

TEST (SectionLanes, CascadeGivesTheSectionsRunOneAfterAnotherBitForBitInBothDirections)
{
    juce::Random random (11);

    for (const auto instructions : runnableInstructionSets())
    for (const int stride : { 1, -1 })
    for (const int count : { 1, 3 })
    {
        SCOPED_TRACE (testing::Message() << count << " sections, stride " << stride << ", "
                                         << nameOf (instructions));
        BiquadCascade design;
        designMinimumPhaseHighPass (60, 0.0025, design);
        design.setCount (count);
        BiquadCascade lanes = design, plain = design;

        // Runs shorter and longer than the pipeline, up to a linear-phase block.
        for (const int n : { 1, 2, 5, 7, 8, 33, 4800 })
        {
            std::vector<double> signal ((size_t) n);

            for (auto& x : signal)
                x = random.nextDouble() - 0.5;

            auto expected = signal;

            for (int k = 0; k < n; ++k)
            {
                // With a negative stride the reference walks from the last index back to the
                // first, so index n - 1 is the first sample the sections see.
                auto& x = expected[(size_t) (stride > 0 ? k : n - 1 - k)];

                for (int s = 0; s < count; ++s)
                    x = plain[s].process (x);
            }

            // For stride -1 the runner is handed the last element and steps backwards through the
            // n samples.
            double* first = stride > 0 ? signal.data() : signal.data() + n - 1;
            SectionLanes::runCascade (&lanes[0], count, first, n, stride, instructions);

            for (int i = 0; i < n; ++i)
                ASSERT_EQ (signal[(size_t) i], expected[(size_t) i]) << "length " << n << ", sample " << i;
        }

        for (int s = 0; s < count; ++s)
            expectSameState (lanes[s], plain[s]);
    }
}

TEST (SectionLanes, HarmonicsInputGivesItsFourSectionsRunApartBitForBit)
{
    juce::Random random (13);
    BiquadSection lowPass, allPass;
    lowPass.coefficients = designMatchingAllPass (30, 0.01);
    allPass.coefficients = designMatchingAllPass (60, 0.0025);
    lowPass.coefficients.b1 = 0.25;   // any section: not an all-pass

    for (const auto instructions : runnableInstructionSets())
    {
        SCOPED_TRACE (nameOf (instructions));
        // The sections are in the order runHarmonicsInput takes them: the two low-passes, then the
        // two all-passes.
        BiquadSection lanes[] = { lowPass, lowPass, allPass, allPass };
        BiquadSection plain[] = { lowPass, lowPass, allPass, allPass };
        constexpr double drive = 256.0;

        // Includes 0, and 32 twice in a row, so a full run follows a full run with the state
        // carried over.
        for (const int n : { 0, 1, 7, 32, 32, 13 })
        {
            MonoChunk mid {}, side {};
            // Two interleaved phase values per frame.
            double phases[2 * maxChunkFrames] {};

            for (int i = 0; i < n; ++i)
            {
                mid.samples[i] = random.nextDouble() - 0.5;
                side.samples[i] = random.nextDouble() - 0.5;
            }

            const MonoChunk midIn = mid, sideIn = side;
            const SectionLanes::HarmonicsInputSignals signals { mid.samples, side.samples, phases, mid.samples, side.samples, drive };
            SectionLanes::runHarmonicsInput (lanes[0], lanes[1], lanes[2], lanes[3], signals, n, instructions);

            for (int i = 0; i < n; ++i)
            {
                const double m = midIn.samples[i], s = sideIn.samples[i];
                // phases[2i] must be drive times the first low-pass of m + s, and phases[2i + 1]
                // drive times the second of m - s; with drive 256 a filtered value of 0.001
                // becomes 0.256. Mid and side are replaced in place by their all-passed values.
                ASSERT_EQ (phases[2 * i], drive * plain[0].process (m + s)) << "sample " << i;
                ASSERT_EQ (phases[2 * i + 1], drive * plain[1].process (m - s)) << "sample " << i;
                ASSERT_EQ (mid.samples[i], plain[2].process (m)) << "sample " << i;
                ASSERT_EQ (side.samples[i], plain[3].process (s)) << "sample " << i;
            }
        }

        for (int k = 0; k < 4; ++k)
            expectSameState (lanes[k], plain[k]);
    }
}
