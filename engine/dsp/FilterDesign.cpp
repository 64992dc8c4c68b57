/*
 * Designs first- and second-order coefficient sets from a cut-off c in cycles per sample, mostly
 * by the bilinear transform with k = 1 / tan(pi c). The results use the BiquadCoefficients layout,
 * with a1 and a2 stored negated.
 */
#include "engine/dsp/FilterDesign.h"

#include <cmath>

namespace
{
constexpr double pi = 3.141592653589793;
}

double prewarpingFactor (double c) noexcept
{
    // Also 0 for a cut-off that is not a number, so no coefficient can become one.
    return c < 0.5 ? 1.0 / std::tan (pi * c) : 0.0;
}

// Substitutes s = k (1 - z^-1) / (1 + z^-1) and divides by d, the new a0. With c = 0.25, k is 1.
BiquadCoefficients bilinearTransform (const AnalogSection& s, double k) noexcept
{
    const double k2 = k * k;
    const double d = s.d2 * k2 + s.d1 * k + s.d0;

    BiquadCoefficients c;
    c.b0 = (s.n2 * k2 + s.n1 * k + s.n0) / d;
    c.b1 = 2.0 * (s.n0 - s.n2 * k2) / d;
    c.b2 = (s.n2 * k2 - s.n1 * k + s.n0) / d;
    c.a1 = -2.0 * (s.d0 - s.d2 * k2) / d;
    c.a2 = -(s.d2 * k2 - s.d1 * k + s.d0) / d;
    return c;
}

BiquadCoefficients firstOrderAllPass (double w, double k) noexcept
{
    const double ratio = k / w;

    if (ratio == 1.0)
        return {};

    // A k / w of 3 gives a pole of 0.5, so H = (0.5 - z^-1) / (1 - 0.5 z^-1).
    const double pole = (ratio - 1.0) / (ratio + 1.0);

    BiquadCoefficients c;
    c.b0 = pole;
    c.b1 = -1.0;
    c.a1 = pole;
    return c;
}

BiquadCoefficients secondOrderAllPass (double w, double q, double k) noexcept
{
    const double kw2 = k * k / (w * w);
    const double r = k / (q * w);
    const double d = kw2 + r + 1.0;

    BiquadCoefficients c;
    c.b0 = (kw2 - r + 1.0) / d;
    c.b1 = 2.0 * (1.0 - kw2) / d;
    c.b2 = 1.0;
    c.a1 = -c.b1;
    // The numerator mirrors the denominator, which gives unit magnitude at every frequency.
    c.a2 = -c.b0;
    return c;
}

FirstOrderCoefficients firstOrderLowPass (double c) noexcept
{
    // Cut-offs at or above 0.5, or ones that are not a number, fail this test and return a
    // default-constructed set.
    if (! (c < 0.5))
        return {};

    const double k = prewarpingFactor (c);

    FirstOrderCoefficients f;
    f.b0 = f.b1 = 1.0 / (1.0 + k);
    f.a1 = (k - 1.0) / (k + 1.0);
    return f;
}

BiquadCoefficients secondOrderLowPass (double c, double q) noexcept
{
    if (! (c < 0.5))
        return {};

    const double k = prewarpingFactor (c);
    const double k2 = k * k;
    // With c = 0.25 and q = 0.7071: d = 3.414, b0 = 0.293, b1 = 0.586, a1 = 0 and a2 = -0.172,
    // giving a DC gain of 1.
    const double d = k2 + k / q + 1.0;

    BiquadCoefficients f;
    f.b0 = f.b2 = 1.0 / d;
    f.b1 = 2.0 / d;
    f.a1 = -2.0 * (1.0 - k2) / d;
    f.a2 = -(k2 - k / q + 1.0) / d;
    return f;
}

BiquadCoefficients butterworthAllPass (double c) noexcept
{
    if (! (c < 0.5))
        return {};

    const double w0 = 2.0 * pi * c;
    const double alpha = std::sin (w0) / 1.4142135623730951;
    const double cosine = std::cos (w0);

    BiquadCoefficients f;
    f.b0 = (1.0 - alpha) / (1.0 + alpha);
    f.b1 = -2.0 * cosine / (1.0 + alpha);
    f.b2 = 1.0;
    f.a1 = -f.b1;
    f.a2 = -f.b0;
    return f;
}

BiquadCoefficients criticallyDampedHighPass (double c) noexcept
{
    BiquadCoefficients f;

    // Above 0.5, or for a cut-off that is not a number, b0 = 0 together with the zero defaults of
    // the other coefficients gives silence.
    if (! (c <= 0.5))
    {
        f.b0 = 0.0;
        return f;
    }

    const double w0 = 2.0 * pi * c;
    const double alpha = std::sin (w0);
    const double cosine = std::cos (w0);

    f.b0 = f.b2 = (1.0 + cosine) / 2.0 / (1.0 + alpha);
    f.b1 = -(1.0 + cosine) / (1.0 + alpha);
    f.a1 = 2.0 * cosine / (1.0 + alpha);
    f.a2 = -(1.0 - alpha) / (1.0 + alpha);
    return f;
}

double movingAverageCutoff (double n) noexcept
{
    // n must exceed 1, because n = 1 divides by zero. n = 10 gives 0.442947 / 9.95, about 0.0445.
    return 0.442947 / std::sqrt (n * n - 1.0);
}

double criticallyDampedAverageCutoff (double n) noexcept
{
    return 0.68824 / std::sqrt (n * n - 1.0);
}
