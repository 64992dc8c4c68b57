/*
 * Tests the analog prototype tables and the digital designs built from them. Rows 0, 42, 43 and
 * 100 are pinned to exact values. Every high-pass row must be at half power at the normalized
 * cutoff 1, follow its row's slope below the cutoff, stay near 0 dB above it, and be stable. The
 * all-pass rows must track the minimum-phase phase and rise with the slope. Linear-phase rows are
 * judged as run twice, so their dB values are doubled.
 */
#include <gtest/gtest.h>

#include "engine/dsp/PrototypeTables.h"
#include "engine/dsp/SideFilterDesign.h"
#include "tests/engine/dsp/FilterResponse.h"

namespace
{
double slopeOf (int row)
{
    // Target slope in dB per octave: row 0 gives 3 and row 100 gives 3 + 21 = 24.
    return 3.0 + 0.21 * row;
}

// Gives points log-spaced from low to high with both ends included; points must be at least 2,
// because the exponent divides by points - 1.
std::vector<double> logGrid (double low, double high, int points)
{
    std::vector<double> grid;
    for (int i = 0; i < points; ++i)
        grid.push_back (low * std::pow (high / low, i / (points - 1.0)));
    return grid;
}

/** Magnitude in dB of the row's sections, run once or twice. */
double gainDb (const double (&table)[slopeRowCount][10], int row, double x, int passes)
{
    std::complex<double> h = 1.0;
    for (const auto& section : highPassPrototype (table, row))
        h *= analogResponse (section, x);
    // Running the sections twice squares the magnitude, which doubles the dB.
    return passes * decibels (h);
}

/** Phase along descending frequencies, unwrapped from the top, where it is near 0. */
template <typename Response>
std::vector<double> unwrappedPhase (Response response, const std::vector<double>& descending)
{
    std::vector<double> phases;
    for (double x : descending)
    {
        const double raw = std::arg (response (x));
        if (phases.empty())
        {
            phases.push_back (raw);
            continue;
        }
        // remainder folds each step into [-pi, pi], so the phase stays continuous as long as
        // adjacent grid points differ by less than pi.
        const double step = std::remainder (raw - phases.back(), 2.0 * testPi);
        phases.push_back (phases.back() + step);
    }
    return phases;
}

struct HighPassTable
{
    const char* name;
    const double (&rows)[slopeRowCount][10];
    int passes;   // the linear-phase filter runs its sections forward and backward
};

const HighPassTable highPassTables[] = { { "minimum phase", minimumPhasePrototypes, 1 },
                                         { "linear phase", linearPhasePrototypes, 2 } };
} // namespace

TEST (PrototypeTables, KeepTheGivenRowsExactly)
{
    struct Row { const double (&table)[slopeRowCount][10]; int row; double values[10]; };
    const Row rows[] = {
        { minimumPhasePrototypes, 0, { 63.41611854, 1.18051904, 6.46529438, 0.27365193, 1.67207269, 0.14693674, 62.69114401, 13.79453218, 7.41130015, 2.90116196 } },
        { minimumPhasePrototypes, 42, { 1.43500229, -1.214e-05, 7.40891639, 1.38489755, 7.3991884, 1.31647227, 1.06626601, 0.03406055, 1.03880168, 0.03131412 } },
        { minimumPhasePrototypes, 43, { 1.41150312, 1.00052993, 0.39709706, 0.02665242, 0.39968872, 0.02700231, 1.34724478, 0.02719491, 1.35010134, 0.02748143 } },
        { minimumPhasePrototypes, 100, { 0.76536686, 1, 7.9752068, 0, 9.21664099, 9.90069441, 1.24143419, 0, 1.84775907, 1 } },
        { linearPhasePrototypes, 0, { 105.7881799, 105.1996807, 1.66857581, 0.35488909, 1.99343683, 0.57552283, 8.20022339, 0.39198706, 8.52647948, 0.60507237 } },
        { linearPhasePrototypes, 42, { 1.55715834, 0.03405978, 1.83740735, 0.99905759, 10.65003733, 0.35108313, 10.81829847, 2.11105672, 1.180759, 0.1914244 } },
        { linearPhasePrototypes, 43, { 1.45539825, 0.57672657, 1.50325602, 0.77843136, 1.44955782, 0.94092438, 0.73635259, 0.02976032, 0.04320525, 2.44e-06 } },
        { linearPhasePrototypes, 100, { 0.81644025, 1.00003949, 1.49815507, 1.00010155, 1.20936797, 1.00011777, 0.96830773, 1.00010039, 1.74720877, 1.00004492 } },
    };

    for (const auto& [table, row, values] : rows)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ (table[row][i], values[i]) << "row " << row << ", r" << i;

    // Each entry is {row, w, q}; the row is stored as a double and cast back to an index.
    const double allPass[][3] = { { 0, 0.11847421, 0 }, { 42, 0.97390241, 0 }, { 43, 0.19950176, 0.21705555 }, { 100, 1, 0.82866992 } };
    for (const auto& [row, w, q] : allPass)
    {
        EXPECT_EQ (allPassPrototypes[(int) row][0], w);
        EXPECT_EQ (allPassPrototypes[(int) row][1], q);
    }
}

TEST (PrototypeTables, EveryHighPassRowMeetsTheDesignTargets)
{
    // The band from 1/64 to 1/4 of the cutoff lies 2 to 6 octaves below it. For example, row 0 at
    // x = 1/64 should sit at -3 * 6 = -18 dB, within 1.01 dB.
    const auto band = logGrid (1.0 / 64.0, 0.25, 400);
    const auto high = logGrid (2.0, 65536.0, 400);

    for (const auto& table : highPassTables)
    {
        for (int row = 0; row < slopeRowCount; ++row)
        {
            SCOPED_TRACE (std::string (table.name) + " row " + std::to_string (row));

            // -3.0103 dB is 10 log10 (0.5), that is, half power.
            EXPECT_NEAR (gainDb (table.rows, row, 1.0, table.passes), -3.0103, 1e-4);

            for (double x : band)
                ASSERT_NEAR (gainDb (table.rows, row, x, table.passes), -slopeOf (row) * std::log2 (1.0 / x), 1.01) << x;

            for (double x : high)
                ASSERT_NEAR (gainDb (table.rows, row, x, table.passes), 0.0, 1.8) << x;
        }
    }
}

TEST (PrototypeTables, EveryHighPassRowIsStable)
{
    for (const auto& table : highPassTables)
    {
        for (int row = 0; row < slopeRowCount; ++row)
        {
            for (const auto& s : highPassPrototype (table.rows, row))
            {
                ASSERT_GT (s.d1, 0.0) << table.name << " row " << row;
                ASSERT_GT (s.d0, 0.0) << table.name << " row " << row;

                // No pole so close to s = 0 that a digital section would turn into an integrator.
                const double discriminant = s.d1 * s.d1 - 4.0 * s.d0;
                // Treats the denominator as s^2 + d1 s + d0. Complex poles have magnitude sqrt
                // (d0). For real poles, the smaller root (d1 - sqrt (disc)) / 2 is rewritten as 2
                // d0 / (d1 + sqrt (disc)) to avoid cancellation.
                const double smallestPole = discriminant < 0.0 ? std::sqrt (s.d0) : 2.0 * s.d0 / (s.d1 + std::sqrt (discriminant));
                ASSERT_GE (smallestPole, 1e-5) << table.name << " row " << row;
            }
        }
    }
}

TEST (PrototypeTables, EveryAllPassRowFollowsTheMinimumPhaseFromTheCutoffUp)
{
    auto descending = logGrid (1.0, 65536.0, 1200);
    std::reverse (descending.begin(), descending.end());

    for (int row = 0; row < slopeRowCount; ++row)
    {
        const auto prototype = highPassPrototype (minimumPhasePrototypes, row);
        const double w = allPassPrototypes[row][0], q = allPassPrototypes[row][1];
        // Below firstSecondOrderRow the all-pass is first order, (s - w) / (s + w). From that row
        // on it is (s^2 - (w/q) s + w^2) / (s^2 + (w/q) s + w^2), which has unit magnitude in both
        // forms.
        const auto allPass = row < firstSecondOrderRow ? AnalogSection { 0.0, 1.0, -w, 0.0, 1.0, w }
                                                       : AnalogSection { 1.0, -w / q, w * w, 1.0, w / q, w * w };

        const auto target = unwrappedPhase ([&] (double x) {
            std::complex<double> h = 1.0;
            for (const auto& section : prototype)
                h *= analogResponse (section, x);
            return h;
        }, descending);
        const auto actual = unwrappedPhase ([&] (double x) { return analogResponse (allPass, x); }, descending);

        for (size_t i = 0; i < descending.size(); ++i)
            ASSERT_NEAR (actual[i] * 180.0 / testPi, target[i] * 180.0 / testPi, 12.0) << "row " << row << ", x " << descending[i];
    }
}

TEST (PrototypeTables, AllPassFrequencyAndQualityRiseWithTheSlope)
{
    for (int row = 1; row < slopeRowCount; ++row)
    {
        // The comparison is skipped where the rows change from first-order to second-order
        // sections.
        if (row == firstSecondOrderRow)
            continue;

        EXPECT_GE (allPassPrototypes[row][0], allPassPrototypes[row - 1][0]) << row;
        EXPECT_GE (allPassPrototypes[row][1], allPassPrototypes[row - 1][1]) << row;
    }
}

TEST (SideFilterDesign, EveryRowIsAtHalfPowerAtTheDigitalCutoff)
{
    for (const auto& [cutoff, fs] : { std::pair { 500.0, 48000.0 }, std::pair { 40.0, 192000.0 }, std::pair { 120.0, 44100.0 } })
    {
        const double c = cutoff / fs;

        for (int row = 0; row < slopeRowCount; ++row)
        {
            BiquadCascade minimumPhase, linearPhase;
            designMinimumPhaseHighPass (row, c, minimumPhase);
            designLinearPhaseHighPass (row, c, linearPhase);

            EXPECT_NEAR (decibels (responseAt (minimumPhase, c)), -3.0103, 1e-3) << row << " at " << cutoff;
            // The linear-phase design runs forward and backward, so half power at the cutoff needs
            // doubled dB.
            EXPECT_NEAR (2.0 * decibels (responseAt (linearPhase, c)), -3.0103, 1e-3) << row << " at " << cutoff;

            const auto allPass = designMatchingAllPass (row, c);
            // The matching all-pass must have unit magnitude a decade below the cutoff, at it, and
            // a decade above.
            for (double f : { 0.1 * c, c, 10.0 * c })
                EXPECT_NEAR (std::abs (responseAt (allPass, f)), 1.0, 1e-9) << row;
        }
    }
}

TEST (SideFilterDesign, SteepestMinimumPhaseRowIsTheFourthOrderButterworth)
{
    const double fs = 48000.0, c = 500.0 / fs;
    BiquadCascade highPass;
    designMinimumPhaseHighPass (100, c, highPass);

    for (double f : { 50.0, 250.0, 500.0, 1000.0, 5000.0 })
    {
        const double x8 = std::pow (analogFrequencyOf (f / fs, c), 8.0);
        // A fourth-order Butterworth high-pass has power x^8 / (1 + x^8) at normalized analog
        // frequency x.
        EXPECT_NEAR (decibels (responseAt (highPass, f / fs)), 10.0 * std::log10 (x8 / (1.0 + x8)), 1e-5) << f;
    }
}

TEST (SideFilterDesign, CutoffAtHalfTheRatePassesNothing)
{
    for (int row : { 0, 42, 43, 100 })
    {
        BiquadCascade highPass;
        designMinimumPhaseHighPass (row, 0.5, highPass);
        for (double f : { 0.0, 0.1, 0.4 })
            EXPECT_NEAR (std::abs (responseAt (highPass, f)), 0.0, 1e-12) << row;
    }
}

TEST (SideFilterDesign, SlopeRowsAndOrders)
{
    // Percentages round to the nearest row and are clamped to 0 to 100. For example, 0.4 gives 0,
    // 0.5 gives 1, 42.6 gives 43, 250 gives 100, and NaN gives 0.
    const std::pair<double, int> rows[] = { { 0.0, 0 }, { 0.4, 0 }, { 0.5, 1 }, { 42.0, 42 }, { 42.6, 43 }, { 100.0, 100 },
                                            { -3.0, 0 }, { 250.0, 100 }, { std::numeric_limits<double>::quiet_NaN(), 0 } };
    for (const auto& [percent, row] : rows)
        EXPECT_EQ (slopeRow (percent), row) << percent;

    EXPECT_EQ (designOrder (0), 0.5);
    EXPECT_EQ (designOrder (100), 4.0);
    // The order rises linearly from 0.5 to 4, so row 50 gives 0.5 + 3.5 * 0.5 = 2.25. At 6 dB per
    // octave per order, that matches slopeOf (50) = 13.5.
    EXPECT_NEAR (designOrder (50), 2.25, 1e-15);
}
