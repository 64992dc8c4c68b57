/*
 * Builds a cubic Hermite spline over ln x and evaluates it. setPoints caches x and its logarithms,
 * copies y, then calls computeSlopes, which may clamp with limitToMonotone, and then updateCubics,
 * which turns each interval's end values and slopes into t² and t³ coefficients. The slopes must
 * be computed before updateCubics. valueAt evaluates one interval's cubic, and peakOver locates
 * the intervals holding a window's ends and takes the maximum over them and the points between.
 */
#include "plot/SplineCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

SplineCurve::SplineCurve()
    : logX (1, 0.0), y (1, 0.0), slopes (1, 0.0)
{
}

bool SplineCurve::isValid (const double* xs, const double* ys, int count) noexcept
{
    if (xs == nullptr || ys == nullptr || count < 2)
        return false;

    for (int i = 0; i < count; ++i)
    {
        // The negated comparisons also refuse NaN.
        if (! (xs[i] > 0.0 && xs[i] < xLimit && std::abs (ys[i]) < yLimit))
            return false;

        // Strictly increasing x keeps every ln x step positive, so secant and updateCubics never
        // divide by zero.
        if (i > 0 && ! (xs[i] > xs[i - 1]))
            return false;
    }

    return true;
}

void SplineCurve::setPoints (const double* xs, const double* ys, int count, int slopeMethod)
{
    const auto n = (size_t) count;
    // The size test comes first, so std::equal never reads past the end of rawX. rawX starts
    // empty, so the first call always takes this branch.
    const auto xChanged = rawX.size() != n || ! std::equal (xs, xs + count, rawX.begin());

    if (xChanged)
    {
        rawX.assign (xs, xs + count);
        logX.resize (n);
        y.resize (n, 0.0);
        slopes.resize (n, 0.0);

        for (size_t i = 0; i < n; ++i)
            logX[i] = std::log (rawX[i]);
    }
    else if (std::memcmp (y.data(), ys, n * sizeof (double)) == 0)
    {
        return;
    }

    std::copy (ys, ys + count, y.begin());
    // The cubics are built from the slopes, so this order is required.
    computeSlopes (slopeMethod);
    updateCubics();
}

void SplineCurve::updateCubics()
{
    const auto numIntervals = y.size() - 1;
    squareTerms.resize (numIntervals);
    cubeTerms.resize (numIntervals);

    for (size_t k = 0; k < numIntervals; ++k)
    {
        const auto h = logX[k + 1] - logX[k];
        const auto delta = (y[k + 1] - y[k]) / h;
        const auto m0 = slopes[k], m1 = slopes[k + 1];
        // With t = u - logX[k], the cubic y[k] + m0·t + c2·t² + c3·t³ matches both end values and
        // both end slopes. For example, h = 1, y from 0 to 1 and m0 = m1 = 1 give c2 = c3 = 0,
        // which is a straight line.
        squareTerms[k] = (3.0 * delta - 2.0 * m0 - m1) / h;
        cubeTerms[k] = (m0 + m1 - 2.0 * delta) / (h * h);
    }
}

double SplineCurve::secant (int k) const noexcept
{
    const auto i = (size_t) k;
    return (y[i + 1] - y[i]) / (logX[i + 1] - logX[i]);
}

void SplineCurve::computeSlopes (int method)
{
    const auto n = getNumPoints();
    const auto last = (size_t) n - 1;

    const auto innerSlope = [this, method] (int k) -> double
    {
        const auto i = (size_t) k;

        switch (method)
        {
            case secantMean:
                return (secant (k - 1) + secant (k)) * 0.5;

            case threePoint:
            {
                const auto a = logX[i - 1] - logX[i];
                const auto b = logX[i + 1] - logX[i];
                // This is the slope at the middle point of the parabola through the three points,
                // with a and b the offsets in ln x to its neighbours.
                return (a * a * (y[i + 1] - y[i]) - b * b * (y[i - 1] - y[i])) / ((a - b) * a * b);
            }

            case monotone:
            {
                const auto left = secant (k - 1), right = secant (k);
                // Secants of opposite sign mark a local extremum, so the slope there is 0.
                return left * right < 0.0 ? 0.0 : (left + right) * 0.5;
            }

            case dampedCentralDifference:
            {
                const auto a = y[i] - y[i - 1], b = y[i + 1] - y[i];
                const auto span = logX[i + 1] - logX[i - 1];

                // When one side's step exceeds ten times the other, only the smaller step is
                // spread over the full span. For example, steps of 20 and 1 over a span of 2 give
                // 0.5 instead of 10.5.
                if (std::abs (a) > 10.0 * std::abs (b))  return b / span;
                if (std::abs (b) > 10.0 * std::abs (a))  return a / span;
                return (y[i + 1] - y[i - 1]) / span;
            }

            default:
                return (y[i + 1] - y[i - 1]) / (logX[i + 1] - logX[i - 1]);
        }
    };

    switch (method)
    {
        case centralDifference:
        case 1:
        case secantMean:
        case threePoint:
        case monotone:
        case dampedCentralDifference:
            for (int k = 1; k < n - 1; ++k)
                slopes[(size_t) k] = innerSlope (k);

            slopes[last] = secant (n - 2);
            // The three-point method ends on the parabola through the first two
            // points with the second point's slope.
            slopes[0] = method == threePoint ? 2.0 * secant (0) - slopes[1] : secant (0);

            if (method == monotone)
                limitToMonotone();
            break;

        case flat:
            std::fill (slopes.begin(), slopes.end(), 0.0);
            break;

        // keepSlopes and any unknown method leave the table untouched. After a change of x,
        // entries added by the resize are 0.
        default:
            break;
    }
}

void SplineCurve::limitToMonotone()
{
    for (int k = 0; k < getNumPoints() - 1; ++k)
    {
        const auto i = (size_t) k;
        const auto d = secant (k);

        if (d == 0.0)
        {
            // A flat chord forces both end slopes to 0, so the interval stays exactly flat.
            slopes[i] = slopes[i + 1] = 0.0;
            continue;
        }

        const auto alpha = slopes[i] / d;
        const auto beta = slopes[i + 1] / d;
        const auto radiusSquared = alpha * alpha + beta * beta;

        // Slopes whose ratios to the chord lie outside the circle of radius 3 are scaled back onto
        // it. For example, α = β = 3 gives τ ≈ 0.707, and both slopes become about 2.12·d. A later
        // interval can only shrink slopes[i + 1] further, which keeps the earlier interval inside
        // the circle.
        if (radiusSquared > 9.0)
        {
            const auto tau = 3.0 / std::sqrt (radiusSquared);
            slopes[i] = tau * alpha * d;
            slopes[i + 1] = tau * beta * d;
        }
    }
}

double SplineCurve::valueAt (int interval, double u) const noexcept
{
    const auto k = (size_t) interval;
    const auto t = u - logX[k];
    // Horner form in t, measured from the interval's left point. A u outside the interval
    // extrapolates the same cubic.
    return y[k] + t * (slopes[k] + t * (squareTerms[k] + t * cubeTerms[k]));
}

double SplineCurve::peakOver (int j, double u, double w) const noexcept
{
    const auto n = getNumPoints();
    const auto low = u - w, high = u + w;

    auto a = j;

    // When low lies left of point j, the interval containing low is searched downwards. If there
    // is none (low is before the first point), a stays 0.
    if (low < logX[(size_t) j])
    {
        a = 0;

        for (int k = j - 1; k >= 0; --k)
        {
            if (logX[(size_t) k] <= low && low < logX[(size_t) k + 1])
            {
                a = k;
                break;
            }
        }
    }

    auto b = j;

    // When high lies right of point j, the interval containing high is searched from j upwards. If
    // there is none, b becomes n − 1, and the clamp below evaluates the last interval.
    if (logX[(size_t) j] <= high)
    {
        b = n - 1;

        for (int k = j; k < n - 1; ++k)
        {
            if (logX[(size_t) k] <= high && high < logX[(size_t) k + 1])
            {
                b = k;
                break;
            }
        }
    }

    auto peak = 0.0;

    if (n >= 2)
        peak = std::max (valueAt (std::min (a, n - 2), low), valueAt (std::min (b, n - 2), high));

    for (int k = a + 1; k <= b; ++k)
        peak = std::max (peak, y[(size_t) k]);

    return peak;
}
