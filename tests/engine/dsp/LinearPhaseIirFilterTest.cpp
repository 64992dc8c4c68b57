/*
 * Tests the block-based linear-phase IIR filter by running impulses and noise through it and
 * checking the output against closed-form expectations. Several tests use beforeForwardPass to
 * strip off the forward pass, so the backward pass and its run-out can be read directly. The other
 * tests cover latency, symmetry and squared magnitude, when a loaded design takes effect,
 * block-length changes, copying, feeding without filtering and resuming, and that processing
 * allocates nothing. Most set a filter up with prepare, which fixes the call order setBlockSize,
 * loadDesign, reset.
 */
#include <gtest/gtest.h>

#include "engine/dsp/LinearPhaseIirFilter.h"
#include "engine/dsp/SideFilterDesign.h"
#include "tests/engine/dsp/FilterResponse.h"
#include "tests/support/AllocationCounter.h"

namespace
{
// Runs the signal through filter.process chunk by chunk and returns the result. The filter keeps
// its state between calls, so two calls to run continue one stream.
std::vector<double> run (LinearPhaseIirFilter& filter, std::vector<double> signal)
{
    return processInChunks (std::move (signal), [&] (MonoChunk& c) { filter.process (c); });
}

// Gives uniform noise in [-0.5, 0.5) from a seeded generator, so equal seeds give identical inputs
// when two filters are compared.
std::vector<double> noise (size_t length, int seed)
{
    juce::Random random (seed);
    std::vector<double> signal (length);
    for (auto& x : signal)
        x = random.nextDouble() - 0.5;
    return signal;
}

// Builds a one-section cascade with only b0 and a1 set; every other coefficient stays as
// BiquadCascade (1) built it.
BiquadCascade singleSection (double b0, double a1)
{
    BiquadCascade cascade (1);
    cascade[0].coefficients.b0 = b0;
    cascade[0].coefficients.a1 = a1;
    return cascade;
}

/** A filter of block length n running the given sections from the start. */
void prepare (LinearPhaseIirFilter& filter, uint32_t n, const BiquadCascade& sections)
{
    filter.setBlockSize (n);
    filter.loadDesign (sections);
    // Reset comes after loadDesign so that the design is installed at once rather than at the next
    // block end.
    filter.reset();
}

/** Undoes the forward pass of a one-pole section y = b0 x + a1 y1, giving
    back what the backward pass wrote.
*/
std::vector<double> beforeForwardPass (const std::vector<double>& y, double b0, double a1)
{
    std::vector<double> u (y.size());
    for (size_t t = 0; t < y.size(); ++t)
        u[t] = (y[t] - a1 * (t > 0 ? y[t - 1] : 0.0)) / b0;
    return u;
}
} // namespace

TEST (LinearPhaseIirFilter, IdentityDesignDelaysByBlockPlusHalfABlock)
{
    struct Case { uint32_t n, latency; size_t at; };
    // The latency is n plus n / 2 with integer halving: 4410 gives 6615, 7 gives 7 + 3 = 10, and 1
    // gives 1 + 0 = 1. The impulse positions cover a block's first sample, its last sample and a
    // point inside it.
    const Case cases[] = { { 4410, 6615, 0 }, { 4800, 7200, 4799 }, { 4800, 7200, 2000 }, { 7, 10, 3 }, { 1, 1, 5 } };

    for (const auto& [n, latency, at] : cases)
    {
        LinearPhaseIirFilter filter;
        filter.setBlockSize (n);
        ASSERT_EQ (filter.getLatency(), latency);

        // The signal runs three blocks past the delayed impulse, so any stray output after it
        // would show up.
        const auto out = run (filter, impulse (at + latency + 3 * n, at));
        EXPECT_EQ (out[at + latency], 1.0) << n;
        EXPECT_EQ (std::count (out.begin(), out.end(), 0.0), (long) out.size() - 1) << n;
    }
}

TEST (LinearPhaseIirFilter, ResponseIsSymmetricAboutTheLatencyWithTheSquaredMagnitude)
{
    const double fs = 48000.0, cutoff = 1000.0;
    BiquadCascade sections;
    designLinearPhaseHighPass (100, cutoff / fs, sections);

    LinearPhaseIirFilter filter;
    prepare (filter, 4800, sections);

    // With n = 4800 the latency is 7200, so the impulse at 3000 should peak at 10200.
    const size_t at = 3000, centre = at + 7200;
    const auto y = run (filter, impulse (centre + 6000, at));

    const double peak = y[centre];
    for (size_t k = 1; k < 2400; ++k)
        ASSERT_NEAR (y[centre + k], y[centre - k], 1e-6 * peak) << k;

    for (double f : { 250.0, 700.0, 1000.0, 2000.0, 10000.0 })
    {
        std::complex<double> sum = 0.0;
        // Phase is measured from the centre, so a response that is symmetric about it sums to a
        // real number. The expected magnitude is doubled in dB because the sections run both
        // forward and backward.
        for (size_t t = centre - 2400; t < centre + 4000; ++t)
            sum += y[t] * std::polar (1.0, -2.0 * testPi * f / fs * ((double) t - (double) centre));

        EXPECT_NEAR (decibels (sum), 2.0 * decibels (responseAt (sections, f / fs)), 0.01) << f;
        EXPECT_NEAR (sum.imag(), 0.0, 1e-6) << f;   // linear phase: real about the centre
    }
}

TEST (LinearPhaseIirFilter, SlowRunOutIsFadedOverHalfABlock)
{
    const double b0 = 0.01, a1 = 0.99;
    const uint32_t n = 64, h = 32;
    LinearPhaseIirFilter filter;
    prepare (filter, n, singleSection (b0, a1));

    const auto u = beforeForwardPass (run (filter, impulse (3 * n)), b0, a1);

    // The impulse at sample 0 comes out of the backward pass at n + h, the latency. Its run-out
    // lies before that in time, at n + h - 1 down to n.
    EXPECT_NEAR (u[n + h], b0, 1e-12);
    for (uint32_t m = 0; m < h; ++m)
    {
        // The window is 1 next to the block and falls toward 0. At n = 64, m = 16 it is (1 + cos
        // (pi / 2)) / 2 = 0.5, so the expected value is 0.01 * 0.99^17 * 0.5.
        const double window = (1.0 + std::cos (2.0 * testPi * m / n)) / 2.0;
        EXPECT_NEAR (u[n + h - 1 - m], b0 * std::pow (a1, m + 1) * window, 1e-12) << m;
    }
    // The run-out is at most h samples long, so the sample before it is untouched.
    EXPECT_NEAR (u[n - 1], 0.0, 1e-12);
}

TEST (LinearPhaseIirFilter, RunOutThatDiesAwayIsCutAtAZeroCrossingUnwindowed)
{
    // The response alternates in sign on every sample and falls below -120 dB
    // after 20 samples, well inside half a block.
    const double a1 = -0.5;
    const uint32_t n = 64, h = 32;
    LinearPhaseIirFilter filter;
    prepare (filter, n, singleSection (1.0, a1));

    const auto u = beforeForwardPass (run (filter, impulse (3 * n)), 1.0, a1);

    for (uint32_t m = 0; m < h; ++m)
    {
        // No window factor is applied here, unlike the slow case. Terms up to m = 20 stay whole,
        // and every later sample is exactly zero.
        const double expected = m <= 20 ? std::pow (a1, m + 1) : 0.0;
        EXPECT_NEAR (u[n + h - 1 - m], expected, 1e-15) << m;
    }
}

TEST (LinearPhaseIirFilter, LoadedDesignSwitchesOnceAtTheNextBlockEnd)
{
    LinearPhaseIirFilter filter;
    filter.setBlockSize (100);

    // Chunks of 32 from sample 0: the block ends at samples 99 and 199 fall in
    // chunks 3 and 6.
    std::vector<int> switchingChunks;
    for (int chunkIndex = 0; chunkIndex < 10; ++chunkIndex)
    {
        // Designs are loaded in chunks 1 and 4. Each one waits until the next block end, and
        // process reports true only in the chunk containing that end.
        if (chunkIndex == 1 || chunkIndex == 4)
            filter.loadDesign (singleSection (0.5, 0.0));

        MonoChunk chunk {};
        chunk.count = 32;
        if (filter.process (chunk))
            switchingChunks.push_back (chunkIndex);
    }

    EXPECT_EQ (switchingChunks, (std::vector<int> { 3, 6 }));
    EXPECT_EQ (filter.getRunningSections()[0].coefficients.b0, 0.5);

    // reset installs a waiting design at once.
    filter.loadDesign (singleSection (0.25, 0.0));
    // reset installs the waiting design at once. After that nothing is waiting, so the following
    // chunks never report a switch.
    filter.reset();
    EXPECT_EQ (filter.getRunningSections()[0].coefficients.b0, 0.25);
    MonoChunk chunk {};
    chunk.count = 32;
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE (filter.process (chunk));
}

TEST (LinearPhaseIirFilter, NewBlockLengthSilencesTheNextBlockAndTheSameLengthChangesNothing)
{
    LinearPhaseIirFilter filter, untouched;
    filter.setBlockSize (100);
    untouched.setBlockSize (100);
    run (filter, noise (500, 1));
    // Both filters get the same noise, so their states match before the block sizes are touched.
    run (untouched, noise (500, 1));

    // Setting the current length again must leave the state alone, so both filters keep giving
    // identical output.
    filter.setBlockSize (100);
    EXPECT_EQ (run (filter, noise (300, 2)), run (untouched, noise (300, 2)));

    filter.setBlockSize (150);
    const auto out = run (filter, noise (300, 3));
    EXPECT_TRUE (std::all_of (out.begin(), out.begin() + 150, [] (double x) { return x == 0.0; }));
    // With no design loaded, the new latency is 150 + 75 = 225, so the first new input sample
    // reaches the output there.
    EXPECT_NE (out[150 + 75], 0.0);
}

TEST (LinearPhaseIirFilter, ACopyContinuesExactlyLikeTheOriginal)
{
    BiquadCascade sections;
    designLinearPhaseHighPass (60, 200.0 / 44100.0, sections);

    LinearPhaseIirFilter original, copy;
    prepare (original, 441, sections);
    // A different block size before copyFrom shows that the block size is copied as well.
    copy.setBlockSize (7);
    run (original, noise (1000, 4));

    copy.copyFrom (original);
    EXPECT_EQ (copy.getBlockSize(), 441u);
    EXPECT_EQ (run (copy, noise (2000, 5)), run (original, noise (2000, 5)));
}

TEST (LinearPhaseIirFilter, FeedingWithoutFilteringKeepsTheHistoryCurrent)
{
    LinearPhaseIirFilter fed, processed;
    fed.setBlockSize (100);
    processed.setBlockSize (100);

    const auto input = noise (800, 6);
    const std::vector<double> head (input.begin(), input.begin() + 500), tail (input.begin() + 500, input.end());

    // The fed filter only takes in history. Its later output must still match a filter that
    // processed the whole head.
    processInChunks (head, [&] (MonoChunk& c) { fed.feedWithoutFiltering (c); });
    run (processed, head);
    EXPECT_EQ (run (fed, tail), run (processed, tail));
}

TEST (LinearPhaseIirFilter, ResumingAfterFeedingContinuesLikeAFilterThatNeverStopped)
{
    // A section without feedback forgets its history after two samples, so
    // from then on the resumed output must be exactly the filtered signal:
    // the fed blocks still to be read are filtered on resuming.
    BiquadCascade fir (1);
    auto& c = fir[0].coefficients;
    c.b0 = 0.5, c.b1 = -0.3, c.b2 = 0.1;

    // Block length 480 (half 240), feeding from position 96 of a block:
    // resumed with no block end fed, with one, and with several, where the
    // block before still overlaps the output (position below 240) and where not.
    const uint32_t n = 480;
    // Feeding starts at 1536, which is position 96 of block 3. Feeding 416 samples ends at 512,
    // which is position 32 (below 240) and so overlapped. Feeding 640 ends at position 256.
    // Feeding 2432 ends at 2528, position 128, after five block ends. Feeding 2592 ends at
    // position 288.
    const size_t feedFrom = 3 * n + 96, length = 12 * n;
    struct Case { size_t fedLength; const char* name; };
    const Case cases[] = {
        { 64, "within a block" },
        { 416, "one block end, overlapped" },
        { 640, "one block end" },
        { 2432, "several block ends, overlapped" },
        { 2592, "several block ends" },
    };

    const auto input = noise (length, 8);

    for (const auto& [fedLength, name] : cases)
    {
        LinearPhaseIirFilter resumed, continuous;
        prepare (resumed, n, fir);
        prepare (continuous, n, fir);

        size_t start = 0;
        const auto out = processInChunks (input, [&] (MonoChunk& chunk)
        {
            if (start >= feedFrom && start < feedFrom + fedLength)
                resumed.feedWithoutFiltering (chunk);
            else
                resumed.process (chunk);

            start += (size_t) chunk.count;
        });
        const auto expected = run (continuous, input);

        // The first two samples after resuming still depend on the unfiltered history of the
        // two-tap section, so they are skipped.
        for (size_t i = feedFrom + fedLength + 2; i < length; ++i)
            ASSERT_NEAR (out[i], expected[i], 1e-12) << name << ", sample " << i;
    }
}

TEST (LinearPhaseIirFilter, ResumingInstallsAWaitingDesignAtOnce)
{
    // Fed long enough that every block still to be read is filtered again.
    LinearPhaseIirFilter filter;
    prepare (filter, 100, singleSection (1.0, 0.0));
    // 400 samples, four whole blocks, are fed without filtering before the design is loaded.
    processInChunks (noise (400, 9), [&] (MonoChunk& chunk) { filter.feedWithoutFiltering (chunk); });

    filter.loadDesign (singleSection (0.5, 0.0));
    MonoChunk chunk {};
    chunk.count = 1;
    // Here the design switches on the very first processed sample, not at a block end.
    EXPECT_TRUE (filter.process (chunk));
    EXPECT_EQ (filter.getRunningSections()[0].coefficients.b0, 0.5);
}

TEST (LinearPhaseIirFilter, ProcessingAllocatesNothing)
{
    BiquadCascade sections;
    designLinearPhaseHighPass (80, 100.0 / 48000.0, sections);

    LinearPhaseIirFilter filter, fading;
    prepare (filter, 4800, sections);
    // fading has no design and is only fed, which exercises the feeding path alongside filtering.
    fading.setBlockSize (4800);

    MonoChunk chunk {};
    chunk.count = maxChunkFrames;
    juce::Random random (7);

    // Counting starts here, so allocations made while setting up the filters are excluded.
    const AllocationCounter allocations;

    // About six blocks, with a design switch and a copy on the way.
    for (int i = 0; i < 1000; ++i)
    {
        for (int k = 0; k < chunk.count; ++k)
            chunk.samples[k] = random.nextDouble() - 0.5;

        if (i == 300)
        {
            filter.loadDesign (sections);
            fading.copyFrom (filter);
        }

        filter.process (chunk);
        fading.feedWithoutFiltering (chunk);
    }

    EXPECT_EQ (allocations.getCount(), 0);
}
