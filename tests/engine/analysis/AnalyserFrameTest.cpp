#include <algorithm>
#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/FasterFFTAnalyzerProcessor.h"

namespace
{
using Analyser = FasterFFTAnalyzerProcessor<float>;

struct Entry
{
    double frequency;
    std::complex<double> value;
};

/** Drives an analyser sample by sample on the test thread; its own thread
    stays idle because nothing is queued.
*/
class AnalyserFrameTest : public ::testing::Test
{
protected:
    Analyser analyser;
    long long position = 0;

    /** Pushes `count` samples of signal(position) in chunks of 32. */
    void feed (const std::function<double (long long)>& signal, long long count)
    {
        while (count > 0)
        {
            AnalyserChunk chunk;
            chunk.count = (int) std::min<long long> (count, maxChunkFrames);

            for (int i = 0; i < chunk.count; ++i)
                chunk.samples[i] = (float) signal (position++);

            analyser.pushSamples (chunk);
            count -= chunk.count;
        }
    }

    /** Requests a frame and feeds one sample at a time until it is published;
        returns the number of samples that took, or -1 after `limit`.
    */
    long long feedUntilFrame (const std::function<double (long long)>& signal, long long limit)
    {
        const int before = analyser.frameCounter.load();
        analyser.frameRequested = true;

        for (long long fed = 1; fed <= limit; ++fed)
        {
            feed (signal, 1);

            if (analyser.frameCounter.load() != before)
                return fed;
        }

        return -1;
    }

    std::vector<Entry> frame()
    {
        const std::lock_guard<PriorityInheritanceMutex> lock (analyser.spectrumMutex);
        std::vector<Entry> entries;

        for (unsigned int i = 0; i < analyser.entryCount; ++i)
        {
            const auto* v = analyser.entryValues.data() + 4 * i;
            EXPECT_EQ (v[0], v[2]);
            EXPECT_EQ (v[1], v[3]);
            entries.push_back ({ analyser.entryFrequencies[i], { v[0], v[1] } });
        }

        return entries;
    }
};

std::function<double (long long)> sine (double frequency, double sampleRate, double amplitude)
{
    return [=] (long long n) { return amplitude * std::sin (2.0 * M_PI * frequency * (double) n / sampleRate); };
}

/** Equal sines on every third bin of the half-size transform, from DC to
    half the rate. With a periodic Hann window each bin then sees one line
    only, so its power is the same in every frame, wherever the frame starts.
*/
std::function<double (long long)> steadyComb (double sampleRate)
{
    const int period = Analyser::frameSizeForSampleRate (sampleRate) / 6;
    auto table = std::make_shared<std::vector<double>> ((size_t) period);
    uint32_t state = 12345;

    for (int line = 0; line <= period / 2; ++line)
    {
        state = state * 1664525u + 1013904223u;
        const double phase = 2.0 * M_PI * (double) (state >> 8) / (1 << 24);

        for (int n = 0; n < period; ++n)
            (*table)[(size_t) n] += 0.01 * std::cos (2.0 * M_PI * line * n / period + phase);
    }

    return [table, period] (long long n) { return (*table)[(size_t) (n % period)]; };
}

const Entry& loudest (const std::vector<Entry>& entries)
{
    return *std::max_element (entries.begin(), entries.end(),
                              [] (const Entry& a, const Entry& b) { return std::abs (a.value) < std::abs (b.value); });
}

/** Frequencies of the entries taken from the short transform: in a pair the
    second entry sits one long bin above the first.
*/
std::vector<double> singleEntryFrequencies (const std::vector<Entry>& entries, double binWidth)
{
    std::vector<double> singles;

    for (size_t i = 1; i < entries.size();)
    {
        const bool pair = i + 1 < entries.size()
                          && std::abs (entries[i + 1].frequency - entries[i].frequency - binWidth) < binWidth * 0.01;

        if (! pair)
            singles.push_back (entries[i].frequency);

        i += pair ? 2 : 1;
    }

    return singles;
}
}

TEST (AnalyserFrameSize, IsTheSmallestTransformableLengthNotBelowHalfTheRate)
{
    const struct { double sampleRate; int frameSize; } cases[] = {
        { 44100.0, 23040 }, { 48000.0, 24000 }, { 88200.0, 46080 }, { 96000.0, 48000 },
        { 176400.0, 92160 }, { 192000.0, 96000 }, { 8000.0, 4000 }, { 352800.0, 180000 },
        { 22050.0, 11520 },
        // round(rate / 2) itself when it has the form; powers of two below 32
        { 64.0, 32 }, { 66.0, 64 }, { 62.0, 32 }, { 20.0, 16 }, { 3.0, 4 }, { 1.0, 2 }, { 0.4, 1 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (Analyser::frameSizeForSampleRate (c.sampleRate), c.frameSize) << c.sampleRate << " Hz";
}

TEST_F (AnalyserFrameTest, FirstFrameAt44100ComesAfterOneLongFrameAndUsesTheShortTransformOnly)
{
    analyser.prepare (44100.0);
    const auto comb = steadyComb (44100.0);

    EXPECT_EQ (feedUntilFrame (comb, 100000), 23040);

    const auto entries = frame();
    ASSERT_EQ (entries.size(), 5760u);
    EXPECT_EQ (entries[0].frequency, 0.0);
    EXPECT_EQ (entries[0].value.imag(), 0.0);

    // Every entry but the first is a single one from the short transform, at
    // the odd long bins.
    const double binWidth = 44100.0 / 23040;
    for (size_t i = 1; i < entries.size(); ++i)
        EXPECT_NEAR (entries[i].frequency, (2.0 * (double) i - 1.0) * binWidth, 1e-9);
}

TEST_F (AnalyserFrameTest, SteadySignalGivesAllPairsOneHopLater)
{
    const struct { double sampleRate; int hop; unsigned int entries; } cases[] = {
        { 44100.0, 2304, 11519 },
        { 48000.0, 2400, 11999 },
    };

    for (const auto& c : cases)
    {
        // A new rate starts both framers afresh.
        analyser.prepare (c.sampleRate);

        const auto comb = steadyComb (c.sampleRate);
        feedUntilFrame (comb, 200000);

        EXPECT_EQ (feedUntilFrame (comb, 200000), c.hop) << c.sampleRate;
        EXPECT_EQ (frame().size(), c.entries) << c.sampleRate;
    }
}

TEST_F (AnalyserFrameTest, SineShowsItsPeakInItsBinWithTheSameMagnitudeInBothTransforms)
{
    analyser.prepare (48000.0);
    const double amplitude = 0.5;
    const auto tone = sine (1000.0, 48000.0, amplitude);

    // A periodic Hann window scaled by 1 / ((N/2) sqrt(E/N)) shows a sine
    // centred on a bin at amplitude / (2 sqrt(3/8)).
    const double expected = amplitude / (2.0 * std::sqrt (3.0 / 8.0));

    feedUntilFrame (tone, 100000);
    const auto shortPeak = loudest (frame());
    EXPECT_NEAR (shortPeak.frequency, 1000.0, 48000.0 / 24000);
    EXPECT_NEAR (std::abs (shortPeak.value), expected, 1e-3);

    feedUntilFrame (tone, 100000);
    const auto longPeak = loudest (frame());
    EXPECT_DOUBLE_EQ (longPeak.frequency, 1000.0);
    EXPECT_NEAR (std::abs (longPeak.value), expected, 1e-3);
}

TEST_F (AnalyserFrameTest, ToneOnsetTurnsOnlyItsBinsIntoShortEntriesForOneFrame)
{
    analyser.prepare (48000.0);
    const auto comb = steadyComb (48000.0);
    feedUntilFrame (comb, 100000);
    feedUntilFrame (comb, 100000);
    ASSERT_EQ (frame().size(), 11999u);

    // A tone on a bin of the half-size transform (4 Hz apart) starts while no
    // frame is requested; its transform window is full when the next one is.
    const auto toneOverComb = [comb] (long long n) { return comb (n) + 0.5 * std::sin (2.0 * M_PI * 3004.0 * (double) n / 48000.0); };
    feed (toneOverComb, 24000);
    feedUntilFrame (toneOverComb, 100000);

    const auto singles = singleEntryFrequencies (frame(), 2.0);
    // Half-size bins 750 to 752, each labelled with the odd long bin below it.
    EXPECT_EQ (singles, (std::vector<double> { 2998.0, 3002.0, 3006.0 }));

    feedUntilFrame (toneOverComb, 100000);
    EXPECT_EQ (frame().size(), 11999u);
}

TEST_F (AnalyserFrameTest, OneRequestYieldsOneFrameAndNoRequestNone)
{
    analyser.prepare (48000.0);
    const auto noise = steadyComb (48000.0);

    feed (noise, 100000);
    EXPECT_EQ (analyser.frameCounter.load(), 0);

    analyser.frameRequested = true;
    feed (noise, 100000);
    EXPECT_EQ (analyser.frameCounter.load(), 1);
    EXPECT_FALSE (analyser.frameRequested.load());
}

TEST_F (AnalyserFrameTest, AChunkAfterAPauseInTheFeedSilencesWhatCameBefore)
{
    analyser.prepare (48000.0);
    const auto tone = sine (1000.0, 48000.0, 0.5);
    const auto silence = [] (long long) { return 0.0; };

    // Silence that simply continues the stream still shows the tone before it ...
    feed (tone, 30000);
    ASSERT_GT (feedUntilFrame (silence, 100000), 0);
    EXPECT_GT (std::abs (loudest (frame()).value), 0.1);

    // ... silence after a pause shows nothing, on the usual schedule.
    feed (tone, 30000);
    AnalyserChunk afterPause;
    afterPause.count = maxChunkFrames;
    afterPause.followsGap = true;
    analyser.pushSamples (afterPause);

    const auto took = feedUntilFrame (silence, 100000);
    EXPECT_GT (took, 0);
    EXPECT_LE (took, 2400);
    EXPECT_EQ (std::abs (loudest (frame()).value), 0.0);
}

TEST_F (AnalyserFrameTest, PreparingAgainAtTheSameRateKeepsTheFramers)
{
    analyser.prepare (48000.0);
    const auto noise = steadyComb (48000.0);
    analyser.frameRequested = true;
    feed (noise, 20000);

    analyser.prepare (48000.0);

    EXPECT_EQ (feedUntilFrame (noise, 100000), 4000);
}

TEST_F (AnalyserFrameTest, UnusableRatesKeepTheLastPreparation)
{
    analyser.prepare (48000.0);

    for (double rate : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::infinity(), 2.0 * Analyser::maximumSampleRate })
    {
        analyser.prepare (rate);
        EXPECT_EQ (analyser.getFrameSize(), 24000) << rate;
    }
}

TEST_F (AnalyserFrameTest, HalfSizeWithoutTransformShowsTheLongTransformAlone)
{
    // N has exactly 2^5 here, so PFFFT has no transform of length N/2.
    const struct { double sampleRate; int frameSize; } cases[] = { { 8000.0, 4000 }, { 352800.0, 180000 } };

    for (const auto& c : cases)
    {
        analyser.prepare (c.sampleRate);
        const double binWidth = c.sampleRate / c.frameSize;
        const double toneFrequency = 250.0 * binWidth;

        ASSERT_NE (feedUntilFrame (sine (toneFrequency, c.sampleRate, 0.5), 1000000), -1) << c.sampleRate;

        const auto entries = frame();
        EXPECT_EQ (entries.size(), (size_t) c.frameSize / 2 - 1) << c.sampleRate;
        EXPECT_NEAR (loudest (entries).frequency, toneFrequency, 1e-6) << c.sampleRate;
    }
}

TEST_F (AnalyserFrameTest, FrameSizesWithoutTransformPublishNothing)
{
    // N = 16, 2 and 1: below PFFFT's smallest real transform.
    for (double rate : { 20.0, 1.0, 0.4 })
    {
        analyser.prepare (rate);
        EXPECT_EQ (feedUntilFrame (sine (1.0, 20.0, 0.5), 1000), -1) << rate;
        EXPECT_EQ (analyser.entryCount, 0u);
    }
}
