/*
 * Tests WeightingCurve::update, which fills weights in decibels at the grid's frequencies from
 * kind, slope and referenceFrequency. It also tests resampleCurve, which maps a source curve,
 * given as frequency and value points, onto the grid's bands and writes the result into resampled.
 * Each band is a pair of low and high frequencies. In peak mode a band takes the largest source
 * value it holds, or interpolates at its centre when it holds none. In mean mode a band averages
 * the piecewise linear source over its width. Bands outside the source read 0, and fewer than two
 * source values leave resampled untouched.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/WeightingCurve.h"

namespace
{
// Presets weights and resampled to the marker 99, so a test can see whether a call overwrote them;
// bands are left empty for the caller to fill.
WeightingCurve gridAt (const std::vector<double>& frequencies)
{
    WeightingCurve grid;
    grid.frequencies = frequencies;
    grid.weights.assign (frequencies.size(), 99.0);
    grid.resampled.assign (frequencies.size(), 99.0);
    return grid;
}

/** A grid whose bands reach halfway to the neighbouring points. */
WeightingCurve gridWithBands (const std::vector<double>& frequencies, double halfWidth)
{
    // Each band spans f ± halfWidth; with points 100 apart and a halfWidth of 50, neighbouring
    // bands meet edge to edge.
    auto grid = gridAt (frequencies);
    for (auto f : frequencies)
        grid.bands.emplace_back (f - halfWidth, f + halfWidth);
    return grid;
}
}

TEST (WeightingCurve, TiltIsAStraightLineInDecibelsPerOctave)
{
    auto grid = gridAt ({ 250.0, 500.0, 1000.0, 2000.0 });
    // At 3 dB per octave around 1000 Hz, each halving of frequency drops 3 dB: 250 Hz is two
    // octaves down and gets -6.
    grid.kind = WeightingCurve::tilt;
    grid.slope = 3.0;
    grid.referenceFrequency = 1000.0;
    grid.update();

    const std::vector<double> expected { -6.0, -3.0, 0.0, 3.0 };
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (grid.weights[i], expected[i], 1e-12) << grid.frequencies[i];

    // A zero slope must give exactly 0 dB everywhere, not merely nearly.
    grid.slope = 0.0;
    grid.update();
    for (auto w : grid.weights)
        EXPECT_EQ (w, 0.0);
}

TEST (WeightingCurve, VerticalStylusFollowsTheRiaaExcursion)
{
    const struct { double frequency; double decibels; } cases[] = {
        { 6.0, 24.6 }, { 20.0, 14.7 }, { 100.0, 6.9 }, { 1000.0, 0.0 },
        { 2000.0, -3.4 }, { 10000.0, -6.3 }, { 20000.0, -6.4 },
    };

    auto grid = gridAt ({ 6.0, 20.0, 100.0, 1000.0, 2000.0, 10000.0, 20000.0 });
    grid.kind = WeightingCurve::verticalStylus;
    grid.update();

    for (size_t i = 0; i < std::size (cases); ++i)
        EXPECT_NEAR (grid.weights[i], cases[i].decibels, 0.05) << cases[i].frequency;

    // At 1000 Hz the weight must be 0 to within rounding, a far tighter check than the table's
    // 0.05 dB.
    EXPECT_NEAR (grid.weights[3], 0.0, 1e-12);
}

TEST (ResampleCurve, SourceThatStartsTheGridIsCopiedAndTheRestZeroed)
{
    auto grid = gridWithBands ({ 100.0, 200.0, 300.0, 400.0, 500.0 }, 50.0);
    // The three bands around 100, 200 and 300 take the source values directly; the bands at 400
    // and 500 lie beyond the source's last point and read 0.
    resampleCurve (grid, { 100.0, 200.0, 300.0 }, { -1.0, 2.0, 3.0 }, false);

    EXPECT_EQ (grid.resampled, (std::vector<double> { -1.0, 2.0, 3.0, 0.0, 0.0 }));
}

TEST (ResampleCurve, PeakModeTakesTheBandsMaximumOrInterpolates)
{
    const std::vector<double> x { 0.0, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0 };
    const std::vector<double> y { 0.0, 1.0, 5.0, 2.0, -3.0, -4.0, 6.0 };

    WeightingCurve grid = gridAt ({ 20.0, 45.0, 47.0, 55.0, 100.0 });
    grid.bands = {
        { 5.0, 35.0 },    // holds 10, 20 and 30: their maximum
        { 35.0, 45.0 },   // holds 40 alone, a negative value: 0
        { 46.0, 48.0 },   // between 40 and 50: interpolated at 47
        { 52.0, 58.0 },   // between 50 and 60: interpolated at 55
        { 90.0, 110.0 },  // above the source
    };

    resampleCurve (grid, x, y, false);

    EXPECT_DOUBLE_EQ (grid.resampled[0], 5.0);
    EXPECT_DOUBLE_EQ (grid.resampled[1], 0.0);
    // 47 lies 7/10 of the way from 40 (value -3) to 50 (value -4): -3 + 0.7 × (-1) = -3.7.
    EXPECT_DOUBLE_EQ (grid.resampled[2], -3.7);
    // 55 is halfway from 50 (value -4) to 60 (value 6): (-4 + 6) / 2 = 1.
    EXPECT_DOUBLE_EQ (grid.resampled[3], 1.0);
    // The band 90..110 lies above the source's last point at 60, so it reads 0.
    EXPECT_DOUBLE_EQ (grid.resampled[4], 0.0);
}

TEST (ResampleCurve, PeakModeSkipsValuesThatAreNotNumbers)
{
    auto grid = gridAt ({ 25.0 });
    grid.bands = { { 5.0, 45.0 } };

    // The band 5..45 holds the points at 10, 20, 30 and 40; the NaN at 20 is passed over, so the
    // maximum of 2, 3 and 1 is 3.
    resampleCurve (grid, { 0.0, 10.0, 20.0, 30.0, 40.0 },
                   { 0.0, 2.0, std::numeric_limits<double>::quiet_NaN(), 3.0, 1.0 }, false);

    EXPECT_DOUBLE_EQ (grid.resampled[0], 3.0);
}

TEST (ResampleCurve, MeanModeIntegratesThePiecewiseLinearSource)
{
    // A linear source gives its value at each band's centre, whether a band
    // holds source points or lies between two.
    const std::vector<double> x { 0.0, 10.0, 20.0, 30.0, 40.0, 50.0 };
    std::vector<double> linear;
    for (auto f : x)
        linear.push_back (2.0 * f + 1.0);

    // Band 3..25 averages to the line's value at its centre 14, giving 2 × 14 + 1 = 29. Band
    // 21..21.5 lies between two source points and uses its centre 21.25. Band 34..36 is taken at
    // 35, not at its grid frequency 33.
    WeightingCurve grid = gridAt ({ 14.0, 21.0, 27.0, 33.0 });
    grid.bands = { { 3.0, 25.0 }, { 21.0, 21.5 }, { 22.0, 32.0 }, { 34.0, 36.0 } };

    resampleCurve (grid, x, linear, true);

    EXPECT_DOUBLE_EQ (grid.resampled[0], 2.0 * 14.0 + 1.0);
    EXPECT_DOUBLE_EQ (grid.resampled[1], 2.0 * 21.25 + 1.0);
    EXPECT_DOUBLE_EQ (grid.resampled[2], 2.0 * 27.0 + 1.0);
    EXPECT_DOUBLE_EQ (grid.resampled[3], 2.0 * 35.0 + 1.0);

    // A constant source must come back exactly, even after the averaging division.
    const std::vector<double> constant (x.size(), -7.5);
    resampleCurve (grid, x, constant, true);
    for (auto v : grid.resampled)
        EXPECT_DOUBLE_EQ (v, -7.5);
}

TEST (ResampleCurve, BandsOutsideTheSourceGetZero)
{
    auto grid = gridAt ({ 5.0, 100.0 });
    // Band 2..8 lies below the source's first point at 10 and band 90..110 above its last at 30,
    // so both modes give 0.
    grid.bands = { { 2.0, 8.0 }, { 90.0, 110.0 } };

    for (bool average : { false, true })
    {
        resampleCurve (grid, { 10.0, 20.0, 30.0 }, { 4.0, 5.0, 6.0 }, average);
        EXPECT_EQ (grid.resampled, (std::vector<double> { 0.0, 0.0 })) << average;
    }
}

TEST (ResampleCurve, FewerThanTwoSourceValuesLeaveTheCurveAlone)
{
    auto grid = gridWithBands ({ 10.0, 20.0 }, 5.0);

    resampleCurve (grid, {}, {}, false);
    // A single source point is too few in mean mode as well.
    resampleCurve (grid, { 10.0 }, { 1.0 }, true);
    // More frequencies than values: only the values count.
    resampleCurve (grid, { 10.0, 20.0 }, { 1.0 }, false);

    // Both entries still hold the 99 marker from gridAt, so none of the three calls wrote to
    // resampled.
    EXPECT_EQ (grid.resampled, (std::vector<double> { 99.0, 99.0 }));
}
