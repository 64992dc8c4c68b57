/*
 * Tests SplineCurve, which holds points with positive, rising x, works in ln x, and joins each
 * pair of neighbours with a Hermite cubic whose end slopes come from a chosen slope method. Points
 * takes ln x values and stores exp of them, so getLogX gives back the chosen numbers and slopes
 * are per unit of ln x. The tests check the slopes each method gives, how keepSlopes carries
 * slopes into new data, that monotone slopes do not overshoot, that peakOver sees points inside
 * its window, and which inputs isValid refuses.
 */
#include "plot/SplineCurve.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
    struct Points
    {
        std::vector<double> x, y;

        // x holds exp of each ln x so spacings can be chosen in log units.
        Points (std::vector<double> logX, std::vector<double> values)
            : y (std::move (values))
        {
            for (auto u : logX)
                x.push_back (std::exp (u));
        }

        void applyTo (SplineCurve& curve, int method) const
        {
            curve.setPoints (x.data(), y.data(), (int) x.size(), method);
        }
    };

    // Reads the slope table point by point through getSlope.
    std::vector<double> slopesOf (const SplineCurve& curve)
    {
        std::vector<double> slopes;

        for (int i = 0; i < curve.getNumPoints(); ++i)
            slopes.push_back (curve.getSlope (i));

        return slopes;
    }

    void expectSlopes (const SplineCurve& curve, const std::vector<double>& expected, int method)
    {
        const auto actual = slopesOf (curve);
        // A count mismatch stops the check here, so the loop below never reads past either vector.
        ASSERT_EQ (actual.size(), expected.size()) << "method " << method;

        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1.0e-9) << "method " << method << ", point " << i;
    }

    // ln x at 0, 1 and 3; the curve rises by 2, then stays flat.
    const Points riseThenFlat ({ 0.0, 1.0, 3.0 }, { 0.0, 2.0, 2.0 });
}

TEST (SplineCurve, SlopeMethods)
{
    struct Case { int method; std::vector<double> slopes; };

    // For riseThenFlat the secants are 2 (a rise of 2 over 1) and 0 (flat over 2). The central
    // difference at the middle is (2 - 0) / (3 - 0) = 2/3, the secant mean is (2 + 0) / 2 = 1, and
    // monotone takes 0 there because one neighbouring secant is flat. The parabola -2u²/3 + 8u/3
    // through the points has slope 8/3 at u = 0 and 4/3 at u = 1. The unknown method 99 leaves
    // every slope at 0.
    const Case cases[] =
    {
        { SplineCurve::centralDifference,       { 2.0, 2.0 / 3.0, 0.0 } },
        { 1,                                    { 2.0, 2.0 / 3.0, 0.0 } },
        { SplineCurve::secantMean,              { 2.0, 1.0, 0.0 } },
        { SplineCurve::threePoint,              { 8.0 / 3.0, 4.0 / 3.0, 0.0 } },  // exact for the parabola through the points
        { SplineCurve::monotone,                { 2.0, 0.0, 0.0 } },              // a flat interval has flat ends
        { SplineCurve::flat,                    { 0.0, 0.0, 0.0 } },
        { SplineCurve::dampedCentralDifference, { 2.0, 0.0, 0.0 } },              // the rise is 10 times the flat step
        { SplineCurve::keepSlopes,              { 0.0, 0.0, 0.0 } },              // new points start at 0
        { 99,                                   { 0.0, 0.0, 0.0 } },
    };

    for (const auto& c : cases)
    {
        SplineCurve curve;
        riseThenFlat.applyTo (curve, c.method);
        expectSlopes (curve, c.slopes, c.method);
    }
}

TEST (SplineCurve, KeptSlopesSurviveNewValuesAndNewPointsStartAtZero)
{
    SplineCurve curve;
    riseThenFlat.applyTo (curve, SplineCurve::secantMean);

    // Same ln x with new y: keepSlopes keeps the slopes secantMean gave and takes the new values.
    const Points newValues ({ 0.0, 1.0, 3.0 }, { 5.0, -1.0, 7.0 });
    newValues.applyTo (curve, SplineCurve::keepSlopes);
    expectSlopes (curve, { 2.0, 1.0, 0.0 }, SplineCurve::keepSlopes);
    EXPECT_EQ (curve.getY (0), 5.0);

    // A fourth point is added; the first three keep their slopes and the new one starts at 0.
    const Points morePoints ({ 0.0, 1.0, 3.0, 4.0 }, { 0.0, 2.0, 2.0, 3.0 });
    morePoints.applyTo (curve, SplineCurve::keepSlopes);
    expectSlopes (curve, { 2.0, 1.0, 0.0, 0.0 }, SplineCurve::keepSlopes);
}

TEST (SplineCurve, NewXWithTheSameYRecomputesTheSlopes)
{
    SplineCurve curve;
    riseThenFlat.applyTo (curve, SplineCurve::secantMean);

    // Doubling every ln x with the same y halves the secants to 1 and 0, so the secant mean at the
    // middle becomes 0.5.
    const Points stretched ({ 0.0, 2.0, 6.0 }, { 0.0, 2.0, 2.0 });
    stretched.applyTo (curve, SplineCurve::secantMean);
    expectSlopes (curve, { 1.0, 0.5, 0.0 }, SplineCurve::secantMean);
}

TEST (SplineCurve, MonotoneSlopesNeverOvershootBetweenPoints)
{
    // Steep steps next to gentle ones: the unlimited secant mean overshoots here.
    std::vector<double> logX, y;
    // A fixed seed gives the same points on every run.
    juce::Random random (12345);

    for (int i = 0; i < 60; ++i)
    {
        logX.push_back (i * 0.1 + random.nextDouble() * 0.05);
        // Every seventh point jumps to a random value up to 100 while the rest stay between 0 and
        // 3, the steep-next-to-gentle pattern that makes secant-mean cubics overshoot.
        y.push_back (i % 7 == 0 ? random.nextDouble() * 100.0 : std::round (random.nextDouble() * 3.0));
    }

    const Points points (logX, y);

    const auto largestOvershoot = [&points, &logX] (int method)
    {
        SplineCurve curve;
        points.applyTo (curve, method);
        auto overshoot = 0.0;

        for (int k = 0; k + 1 < curve.getNumPoints(); ++k)
        {
            const auto low = std::min (curve.getY (k), curve.getY (k + 1));
            const auto high = std::max (curve.getY (k), curve.getY (k + 1));

            // 51 samples per interval, both ends included, taken in ln x as valueAt expects.
            for (int step = 0; step <= 50; ++step)
            {
                const auto u = logX[(size_t) k] + (logX[(size_t) k + 1] - logX[(size_t) k]) * step / 50.0;
                const auto value = curve.valueAt (k, u);
                // Overshoot is how far a sample goes above the larger or below the smaller of the
                // interval's two end values.
                overshoot = std::max ({ overshoot, value - high, low - value });
            }
        }

        return overshoot;
    };

    // The bounds are far apart: secantMean must overshoot by more than 1 while monotone stays
    // within rounding.
    EXPECT_GT (largestOvershoot (SplineCurve::secantMean), 1.0);
    EXPECT_LT (largestOvershoot (SplineCurve::monotone), 1.0e-9);
}

TEST (SplineCurve, EachIntervalIsTheHermiteCubicOfItsEnds)
{
    const Points points ({ 0.0, 0.5, 2.0 }, { 1.0, 4.0, -2.0 });
    SplineCurve curve;
    points.applyTo (curve, SplineCurve::centralDifference);

    for (int k = 0; k < 2; ++k)
    {
        // h is the interval width in ln x; the difference step is a millionth of it.
        const auto h = curve.getLogX (k + 1) - curve.getLogX (k);
        EXPECT_NEAR (curve.valueAt (k, curve.getLogX (k)), curve.getY (k), 1.0e-12);
        EXPECT_NEAR (curve.valueAt (k, curve.getLogX (k + 1)), curve.getY (k + 1), 1.0e-12);

        // The slope at both ends is the table's.
        const auto e = 1.0e-6 * h;
        // A forward difference from the left end and a backward one from the right end estimate
        // the cubic's slope at each end.
        EXPECT_NEAR ((curve.valueAt (k, curve.getLogX (k) + e) - curve.getY (k)) / e, curve.getSlope (k), 1.0e-4);
        EXPECT_NEAR ((curve.getY (k + 1) - curve.valueAt (k, curve.getLogX (k + 1) - e)) / e, curve.getSlope (k + 1), 1.0e-4);
    }
}

TEST (SplineCurve, PeakOverAWindowIncludesThePointsInsideIt)
{
    // A narrow spike between two low points; the cubics at the window's ends stay far below it.
    const Points spike ({ 0.0, 1.0, 1.01, 1.02, 2.0 }, { -100.0, -100.0, 0.0, -100.0, -100.0 });
    SplineCurve curve;
    spike.applyTo (curve, SplineCurve::monotone);

    // The 0.01 window at 1.005 reaches the spike at ln x 1.01, and the result is the spike's 0
    // exactly.
    EXPECT_DOUBLE_EQ (curve.peakOver (1, 1.005, 0.01), 0.0);
    EXPECT_LT (curve.peakOver (1, 1.005, 0.004), -1.0);     // the window ends before the spike
    EXPECT_DOUBLE_EQ (curve.peakOver (0, 0.5, 0.1), -100.0); // flat stretch: the ends' cubics
}

TEST (SplineCurve, RefusesPointsThatDescribeNoCurve)
{
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    const auto inf = std::numeric_limits<double>::infinity();

    struct Case { const char* what; std::vector<double> x, y; bool valid; };

    // x must be positive, strictly rising and below 1e7, y finite with magnitude below 200000, and
    // there must be at least two points; 9999999 and plus or minus 199999 sit just inside these
    // limits.
    const Case cases[] =
    {
        { "valid",               { 1.0, 2.0, 3.0 },         { 0.0, 1.0, 2.0 },           true },
        { "limits just inside",  { 1.0, 9999999.0 },        { -199999.0, 199999.0 },     true },
        { "one point",           { 1.0 },                   { 0.0 },                     false },
        { "x at 0",              { 0.0, 2.0 },              { 0.0, 1.0 },                false },
        { "negative x",          { -1.0, 2.0 },             { 0.0, 1.0 },                false },
        { "repeated x",          { 1.0, 2.0, 2.0 },         { 0.0, 1.0, 2.0 },           false },
        { "falling x",           { 1.0, 3.0, 2.0 },         { 0.0, 1.0, 2.0 },           false },
        { "NaN x",               { 1.0, nan },              { 0.0, 1.0 },                false },
        { "NaN y",               { 1.0, 2.0 },              { nan, 1.0 },                false },
        { "infinite y",          { 1.0, 2.0 },              { 0.0, -inf },               false },
        { "y at the limit",      { 1.0, 2.0 },              { 0.0, 200000.0 },           false },
        { "y at minus the limit",{ 1.0, 2.0 },              { -200000.0, 0.0 },          false },
        { "x at the limit",      { 1.0, 10000000.0 },       { 0.0, 1.0 },                false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SplineCurve::isValid (c.x.data(), c.y.data(), (int) c.x.size()), c.valid) << c.what;

    const double x[] = { 1.0, 2.0 };
    // A null array is refused whichever side it is on.
    EXPECT_FALSE (SplineCurve::isValid (nullptr, x, 2));
    EXPECT_FALSE (SplineCurve::isValid (x, nullptr, 2));
}
