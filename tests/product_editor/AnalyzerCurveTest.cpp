/*
 * Tests the analyzer curve and its helpers. These cover the fixed frequency grid, per-tick
 * one-pole smoothing of spectrum power, smoothing across frequency, tilt, a DC level averaged over
 * the last replies, and the skipping of malformed replies. They also test computeFilterCurve,
 * computeOutputCurve, resetCurve and RunningMeanRing on their own. spectrumReply builds replies in
 * the layout that addSpectrum reads: all frequencies first, then four values per bin.
 */
#include "product_editor/AnalyzerCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace
{
    // At 100 ticks per second one advance() is 10 ms, so five ticks make the 50 ms time constant.
    constexpr double ticksPerSecond = 100.0;

    /** A spectrum reply with bins every 2 Hz up to 4 kHz, each of the given
        power, and a DC bin (frequency 0) at the end when `dc` is given.
    */
    juce::var spectrumReply (double binPower, std::optional<double> dc = {})
    {
        juce::Array<juce::var> frequencies, data;
        // The square root makes the bin's power equal binPower, so 1.0e-4 reads as -40 dB.
        const auto magnitude = std::sqrt (binPower);

        for (int k = 1; k <= 2000; ++k)
        {
            frequencies.add (2.0 * k);
            data.addArray ({ magnitude, 0.0, 0.0, 0.0 });
        }

        if (dc)
        {
            frequencies.add (0.0);
            // The DC bin carries its level in both of its first two values.
            data.addArray ({ *dc, *dc, 0.0, 0.0 });
        }

        frequencies.addArray (data);
        return frequencies;
    }

    // The nearest grid point, with ties kept at the lower index.
    size_t indexOf (const std::vector<double>& grid, double frequency)
    {
        size_t best = 0;

        for (size_t i = 0; i < grid.size(); ++i)
            if (std::abs (grid[i] - frequency) < std::abs (grid[best] - frequency))
                best = i;

        return best;
    }

    AnalyzerCurve builtCurve (int smoothing = 0)
    {
        AnalyzerCurve curve;
        curve.rebuild (48000.0, smoothing, ticksPerSecond);
        return curve;
    }
}

TEST (AnalyzerCurve, GridIsLinearThenLogarithmicAndIndependentOfTheSampleRate)
{
    auto curve = builtCurve();
    const auto grid = curve.getGrid();

    // 173 linear points from 6 to 350 Hz in 2 Hz steps, then logarithmic points up to 2000 Hz, 480
    // in all.
    ASSERT_EQ (grid.size(), 480u);
    EXPECT_EQ (grid[0], 6.0);
    EXPECT_EQ (grid[172], 350.0);
    EXPECT_NEAR (grid[173], 351.873, 0.001);
    EXPECT_NEAR (grid.back(), 2000.0, 1.0e-9);

    for (size_t i = 1; i < grid.size(); ++i)
        ASSERT_GT (grid[i], grid[i - 1]);

    curve.rebuild (96000.0, 0, ticksPerSecond);
    EXPECT_EQ (curve.getGrid(), grid);
    EXPECT_EQ (curve.getLastSampleRate(), 96000.0);
}

TEST (AnalyzerCurve, OnePoleCoefficientsFollowTheCutoffFraction)
{
    struct Case { double fraction, b0, a1; };

    // Fractions of 0.5 and above give the pass-through filter, with b0 = 1 and a1 = 0.
    for (const auto& c : { Case { (10.0 / M_PI) / 100.0, 0.0911856, 0.8176288 },
                           Case { (1.0 / M_PI) / 100.0, 0.0099013, 0.9801974 },
                           Case { 0.5, 1.0, 0.0 },
                           Case { 3.0, 1.0, 0.0 } })
    {
        OnePoleLowPass filter;
        filter.setCutoff (c.fraction);
        EXPECT_NEAR (filter.b0, c.b0, 1.0e-7) << c.fraction;
        EXPECT_NEAR (filter.a1, c.a1, 1.0e-7) << c.fraction;
        // The DC gain (b0 + b1) / (1 - a1) stays 1 for every cutoff.
        EXPECT_NEAR ((filter.b0 + filter.b1) / (1.0 - filter.a1), 1.0, 1.0e-12) << "unity gain at 0 Hz";
    }
}

TEST (AnalyzerCurve, ConstantSpectrumSettlesOnItsLevelWithThe50msTimeConstant)
{
    auto curve = builtCurve();
    curve.addSpectrum (spectrumReply (1.0e-4));

    curve.advance();
    const auto at160 = indexOf (curve.getGrid(), 160.0);
    // One tick after the step, the smoothed power is still far below its level.
    EXPECT_LT (curve.getInputCurveDb()[at160], -50.0);

    for (int tick = 1; tick < 5; ++tick)
        curve.advance();

    // After 50 ms the smoothed power has covered about 1 - 1/e of the step.
    EXPECT_NEAR (std::pow (10.0, curve.getInputCurveDb()[at160] / 10.0) / 1.0e-4, 1.0 - std::exp (-1.0), 0.05);

    for (int tick = 0; tick < 200; ++tick)
        curve.advance();

    // After 205 ticks every point has settled at 10 log10 (1.0e-4) = -40 dB.
    for (const auto db : curve.getInputCurveDb())
        EXPECT_NEAR (db, -40.0, 1.0e-6);
}

TEST (AnalyzerCurve, FrequencySmoothingSpreadsAPeakSymmetricallyAndKeepsWideLowBands)
{
    auto curve = builtCurve (2);
    // Setting 2 gives a third of an octave in natural-log units: ln 2 / 3.
    ASSERT_NEAR (curve.getSmoothingWidth(), std::log (2.0) / 3.0, 1.0e-12);

    std::vector<double> values (curve.getGrid().size(), 1.0);
    values[0] = 7.0;
    values[1] = 5.0;
    const size_t peak = 400;
    values[peak] = 1000.0;

    AnalyzerCurve::smoothAcrossFrequency (values, curve.getLogWidths(), curve.getSmoothingWidth());

    // The two lowest grid points come back unchanged.
    EXPECT_EQ (values[0], 7.0);
    EXPECT_EQ (values[1], 5.0);

    size_t raisedBelow = 0, raisedAbove = 0;

    for (size_t i = peak - 60; i < peak; ++i)
        raisedBelow += values[i] > 1.0 + 1.0e-9;

    for (size_t i = peak + 1; i < peak + 60; ++i)
        raisedAbove += values[i] > 1.0 + 1.0e-9;

    // The peak at index 400 raises about 40 points on each side.
    EXPECT_NEAR ((double) raisedBelow, 40.0, 2.0);
    EXPECT_NEAR ((double) raisedAbove, 40.0, 2.0);
    EXPECT_LT (values[peak], 1000.0);
}

TEST (AnalyzerCurve, RawSmoothingLeavesTheTimeSmoothedValues)
{
    auto raw = builtCurve (0), third = builtCurve (2);

    for (auto* curve : { &raw, &third })
    {
        curve->addSpectrum (spectrumReply (1.0e-6));

        for (int tick = 0; tick < 300; ++tick)
            curve->advance();
    }

    // A flat spectrum is flat whatever the smoothing.
    for (size_t i = 0; i < raw.getInputCurveDb().size(); ++i)
        EXPECT_NEAR (raw.getInputCurveDb()[i], third.getInputCurveDb()[i], 1.0e-6);
}

TEST (AnalyzerCurve, TiltRaisesLowFrequenciesAndKeepsSilence)
{
    auto curve = builtCurve();
    curve.setTilt (true);
    ASSERT_TRUE (curve.isTiltEnabled());

    curve.addSpectrum (spectrumReply (1.0e-4));

    for (int tick = 0; tick < 300; ++tick)
        curve.advance();

    const auto& grid = curve.getGrid();
    const auto& db = curve.getInputCurveDb();
    // Tilt adds 14.7 dB at 20 Hz and 6.9 dB at 100 Hz, and leaves 1 kHz at its level.
    EXPECT_NEAR (db[indexOf (grid, 20.0)], -40.0 + 14.7, 0.1);
    EXPECT_NEAR (db[indexOf (grid, 100.0)], -40.0 + 6.9, 0.1);
    EXPECT_NEAR (db[indexOf (grid, 1000.0)], -40.0, 0.05);

    auto silent = builtCurve();
    silent.setTilt (true);
    silent.advance();

    for (const auto value : silent.getInputCurveDb())
        EXPECT_EQ (value, AnalyzerCurve::silenceDb);

    curve.setTilt (false);
    EXPECT_FALSE (curve.isTiltEnabled());
}

TEST (AnalyzerCurve, DcLevelWaitsForThreeValuesThenSettlesOnTheMean)
{
    auto curve = builtCurve();
    // 20 log10 (0.01) = -40 dB.
    const double dc = 0.01;   // -40 dB

    for (int spectrum = 1; spectrum <= 2; ++spectrum)
    {
        curve.addSpectrum (spectrumReply (0.0, dc));
        curve.advance();
        // With fewer than three DC values the level reports silence.
        EXPECT_EQ (curve.dcLevelDb(), AnalyzerCurve::silenceDb);
    }

    curve.addSpectrum (spectrumReply (0.0, dc));

    // Three of four slots filled: the level heads for 3/4 of the value.
    for (int tick = 0; tick < 1000; ++tick)
        curve.advance();

    // The ring divides by its 4 slots, so three values of 0.01 give 0.0075, about -42.5 dB.
    EXPECT_NEAR (curve.dcLevelDb(), 20.0 * std::log10 (0.75 * dc), 0.01);

    curve.addSpectrum (spectrumReply (0.0, dc));

    for (int tick = 0; tick < 1000; ++tick)
        curve.advance();

    EXPECT_NEAR (curve.dcLevelDb(), -40.0, 0.01);

    curve.rebuild (48000.0, 0, ticksPerSecond);
    // rebuild discards the DC history.
    EXPECT_EQ (curve.dcLevelDb(), AnalyzerCurve::silenceDb);
}

TEST (AnalyzerCurve, RepliesThatCarryNoBinsChangeNothing)
{
    auto curve = builtCurve();
    curve.addSpectrum (spectrumReply (1.0e-4));

    // A null var, a string and an array too short to hold bins are each ignored.
    for (const auto& reply : { juce::var(), juce::var ("text"), juce::var (juce::Array<juce::var> { 1.0, 2.0, 3.0 }) })
        curve.addSpectrum (reply);

    for (int tick = 0; tick < 300; ++tick)
        curve.advance();

    for (const auto db : curve.getInputCurveDb())
        EXPECT_NEAR (db, -40.0, 1.0e-6);
}

TEST (AnalyzerCurve, NoDataCurvesAreMarkedOnlyWhenTheirSizeChanges)
{
    std::vector<double> curveDb;
    resetCurve (curveDb, 480);
    ASSERT_EQ (curveDb.size(), 480u);
    EXPECT_EQ (curveDb.front(), AnalyzerCurve::noDataDb);

    curveDb[3] = -12.0;
    resetCurve (curveDb, 480);
    // An unchanged size keeps the existing values.
    EXPECT_EQ (curveDb[3], -12.0);
}

TEST (FilterCurve, HighPassOfTheGivenOrderBlendedWithMixAndScaledByWidth)
{
    const auto grid = builtCurve().getGrid();
    const auto at = [&] (const std::vector<double>& curve, double f) { return curve[indexOf (grid, f)]; };
    std::vector<double> curve;

    computeFilterCurve (juce::Array<juce::var> { 160.0, 4.0, 0.0, 1.0 }, grid, curve);
    ASSERT_EQ (curve.size(), grid.size());
    // Half power at the cutoff: 10 log10 (0.5) ≈ -3.0103 dB.
    EXPECT_NEAR (at (curve, 160.0), -3.0103, 0.001);
    // Order 4 falls by 80 log10 2 ≈ 24.08 dB per octave.
    EXPECT_NEAR (at (curve, 20.0) - at (curve, 40.0), -80.0 * std::log10 (2.0), 0.01);   // 24 dB per octave
    EXPECT_NEAR (at (curve, 2000.0), 0.0, 0.01);

    computeFilterCurve (juce::Array<juce::var> { 160.0, 4.0, 1.0, 0.5 }, grid, curve);

    // With third element 1 the high-pass drops out, and the curve is the fourth element as a gain:
    // 20 log10 (0.5) ≈ -6.02 dB.
    for (const auto db : curve)
        EXPECT_NEAR (db, 20.0 * std::log10 (0.5), 1.0e-9);

    // Missing elements read as 0: a width gain of 0 floors the curve; nothing is NaN.
    for (const auto& reply : { juce::Array<juce::var> { 160.0 }, juce::Array<juce::var> { 0.0, 2.0, 0.0, 1.0 } })
    {
        computeFilterCurve (reply, grid, curve);

        for (const auto db : curve)
            ASSERT_TRUE (std::isfinite (db) && db >= -200.0 && db <= 0.0);
    }

    const auto before = curve;
    computeFilterCurve (juce::var ("not an array"), grid, curve);
    // A reply that is not an array leaves the curve as it was.
    EXPECT_EQ (curve, before);
}

TEST (FilterCurve, OutputIsInputShapedByTheFilter)
{
    std::vector<double> output { 9.0 };
    computeOutputCurve ({ -40.0, -50.0 }, { -3.0, 0.0 }, output);
    // Each output point is input plus filter in dB, and the output is resized to the input's
    // length: -40 + -3 = -43.
    EXPECT_EQ (output, (std::vector<double> { -43.0, -50.0 }));
}

TEST (RunningMeanRing, KeepsTheExactMeanOfTheLastValuesWithoutDrift)
{
    // Two channels and four slots.
    RunningMeanRing<2> ring (4);
    ring.add ({ 4.0, -8.0 });
    // 4 / 4 = 1 and -8 / 4 = -2, because the divisor is the ring size even before the ring is
    // full.
    EXPECT_EQ (ring.mean (0), 1.0);    // divides by the size before the ring is full
    EXPECT_EQ (ring.mean (1), -2.0);

    // Values that do not add up exactly in binary would drift in a plain running sum.
    for (int i = 0; i < 1000003; ++i)
        ring.add ({ 0.1 * (i % 7), 0.3 });

    // The last four added values, newest first.
    const double last[] = { 0.1 * (1000002 % 7), 0.1 * (1000001 % 7), 0.1 * (1000000 % 7), 0.1 * (999999 % 7) };
    EXPECT_NEAR (ring.mean (0), (last[0] + last[1] + last[2] + last[3]) / 4.0, 1.0e-12);
    EXPECT_NEAR (ring.mean (1), 0.3, 1.0e-12);
}
