/*
 * Fills the two per-point curves of a WeightingCurve. update writes weights in dB as a tilt or a
 * stylus response. resampleCurve maps an ascending source curve onto the grid's bands. Both stop
 * at the shortest vector involved. resampleCurve carries its search start from band to band, so it
 * relies on the bands ascending.
 */
#include "engine/analysis/WeightingCurve.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "engine/dsp/Decibels.h"

namespace
{
    constexpr double twoPi = 6.283185307179586;

    // Levels are floored at -420 dB of power, drawn as -210 dB.
    constexpr double powerFloorDecibels = -420.0;

    // log2(f / ref) x slope: 4 kHz against a 1 kHz reference is 2 octaves, so a slope of 3 gives 6
    // dB.
    double tiltDecibels (double frequency, double slope, double referenceFrequency)
    {
        return (std::log (frequency) - std::log (referenceFrequency)) * slope / std::log (2.0);
    }

    /** RIAA recording pre-emphasis divided by j 2 pi f: recorded velocity
        turned into stylus excursion, relative to 1 kHz.
    */
    class StylusResponse
    {
    public:
        StylusResponse() : gain (1.0 / std::abs (ratio (twoPi * 1000.0))) {}

        double decibels (double frequency) const
        {
            static const double floorPower = decibelsToGain (powerFloorDecibels);

            const auto z = gain * ratio (twoPi * frequency);
            const double power = std::isinf (z.real()) || std::isinf (z.imag())
                                     ? HUGE_VAL
                                     : std::norm (z);

            // decibelsToGain(-420) is 1e-21, read here as a power. Below it the level is pinned to
            // -210 dB, which is the value the formula below would give at the floor.
            if (power < floorPower)
                return 0.5 * powerFloorDecibels;

            return 0.5 * std::log (power) * 20.0 / std::log (10.0);
        }

    private:
        static constexpr double t1 = 3180.0e-6, t2 = 318.0e-6, t3 = 75.0e-6;

        double gain;

        // (1 + s T1)(1 + s T3) / (s (1 + s T2)) at s = j w
        static std::complex<double> ratio (double w)
        {
            // Multiplied out, (1 + s T1)(1 + s T3) is T1 T3 s^2 + (T1 + T3) s + 1, and s (1 + s
            // T2) is T2 s^2 + s.
            const std::complex<double> s (0.0, w);
            const auto numerator = t1 * t3 * s * s + (t1 + t3) * s + 1.0;
            const auto denominator = t2 * s * s + s;
            return numerator / denominator;
        }
    };

    double interpolate (const std::vector<double>& x, const std::vector<double>& y,
                        size_t from, size_t to, double at)
    {
        const double span = x[to] - x[from];

        if (span == 0.0)
            return y[from];

        return y[from] + (y[to] - y[from]) * (at - x[from]) / span;
    }

    double trapezoid (double x0, double y0, double x1, double y1)
    {
        return (x1 - x0) * (y0 + y1) * 0.5;
    }
}

void WeightingCurve::update()
{
    const auto count = std::min (frequencies.size(), weights.size());

    if (kind == verticalStylus)
    {
        const StylusResponse stylus;

        for (size_t i = 0; i < count; ++i)
            weights[i] = stylus.decibels (frequencies[i]);

        return;
    }

    for (size_t i = 0; i < count; ++i)
        weights[i] = tiltDecibels (frequencies[i], slope, referenceFrequency);
}

void resampleCurve (WeightingCurve& grid,
                    const std::vector<double>& sourceX,
                    const std::vector<double>& sourceY,
                    bool average)
{
    const auto& frequencies = grid.frequencies;
    auto& out = grid.resampled;

    const size_t m = std::min ({ frequencies.size(), grid.bands.size(), out.size() });
    const size_t n = std::min (sourceX.size(), sourceY.size());

    if (n < 2)
        return;

    // A grid that starts with the source points takes them as they are.
    if (n <= m && sourceX[0] == frequencies[0] && sourceX[n - 1] == frequencies[n - 1])
    {
        // Only the two end points are compared. The first n values of sourceY land on the first n
        // grid points, and the rest up to m become 0.
        std::copy (sourceY.begin(), sourceY.begin() + (std::ptrdiff_t) n, out.begin());
        std::fill (out.begin() + (std::ptrdiff_t) n, out.begin() + (std::ptrdiff_t) m, 0.0);
        return;
    }

    size_t p = 0;

    for (size_t j = 0; j < m; ++j)
    {
        const auto [lo, hi] = grid.bands[j];

        // A band ending at or below the current source point has no source under it and gets 0, as
        // the bands below the source's first point do.
        if (hi <= sourceX[p])
        {
            out[j] = 0.0;
            continue;
        }

        // a: the last source point below the band (or the last point);
        // b: the last source point not above it.
        size_t a = p;
        while (a < n - 1 && sourceX[a + 1] < lo)
            ++a;

        size_t b = a;
        while (b < n - 1 && sourceX[b + 1] <= hi)
            ++b;

        // pointsInBand means points a+1 to b lie within [lo, hi]; pointAbove means a point beyond
        // hi bounds the band's last segment.
        const bool pointsInBand = b > a;
        const bool pointAbove = b + 1 < n;

        // With no point inside, one straight segment spans the band, and its mean over the band
        // equals the mean of its values at lo and hi.
        if (! pointsInBand)
        {
            if (! pointAbove)
                out[j] = 0.0;
            else if (average)
                out[j] = 0.5 * (interpolate (sourceX, sourceY, a, b + 1, lo)
                                + interpolate (sourceX, sourceY, a, b + 1, hi));
            else
                out[j] = interpolate (sourceX, sourceY, a, b + 1, frequencies[j]);
        }
        else if (average)
        {
            // Band [100, 200] over points (50, 0), (150, 10), (250, 0): a = 0 and b = 1. The span
            // 100 to 150 adds 50 x 7.5 and the span 150 to 200 adds 50 x 7.5, so the mean is 750 /
            // 100 = 7.5.
            double integral = trapezoid (lo, interpolate (sourceX, sourceY, a, a + 1, lo),
                                         sourceX[a + 1], sourceY[a + 1]);

            for (size_t k = a + 1; k < b; ++k)
                integral += trapezoid (sourceX[k], sourceY[k], sourceX[k + 1], sourceY[k + 1]);

            if (pointAbove)
                integral += trapezoid (sourceX[b], sourceY[b],
                                       hi, interpolate (sourceX, sourceY, b, b + 1, hi));

            // Without a point above, the integral ends at the last source point while the width
            // stays hi - lo, so the uncovered part counts as 0.
            out[j] = integral / (hi - lo);
        }
        else
        {
            double peak = 0.0;

            for (size_t k = a + 1; k <= b; ++k)
                if (sourceY[k] > peak)     // a value that is not a number never is
                    peak = sourceY[k];

            out[j] = peak;
        }

        // The next band searches on from this band's last point, which keeps the whole pass
        // linear.
        p = b;
    }
}
