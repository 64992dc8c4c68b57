#pragma once

#include "engine/dsp/Chunks.h"

/** The coefficients of a first-order section H(z) = (b0 + b1 z^-1) / (1 - a1 z^-1);
    a1 is stored negated. The default set is the identity.
*/
struct FirstOrderCoefficients
{
    double b0 = 1.0, b1 = 0.0, a1 = 0.0;
};

/** A first-order IIR section. */
struct FirstOrderSection
{
    FirstOrderCoefficients coefficients;
    double x1 = 0.0, y1 = 0.0;

    double process (double x) noexcept
    {
        const auto& c = coefficients;
        const double y = c.b0 * x + c.b1 * x1 + c.a1 * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    void process (MonoChunk& chunk) noexcept { processInPlace (*this, chunk); }

    void clear() noexcept { x1 = y1 = 0.0; }
};
