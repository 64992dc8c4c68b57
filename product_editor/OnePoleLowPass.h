#pragma once

/** A first-order low-pass made by the bilinear transform, run once per call
    (the display runs it once per tick, so its "sample rate" is the tick rate).
*/
struct OnePoleLowPass
{
    double b0 = 1.0, b1 = 0.0, a1 = 0.0;
    double x1 = 0.0, y1 = 0.0;

    /** Sets the coefficients for a cut-off of `fraction` = fc / fs; from 0.5
        on the filter passes its input.
    */
    void setCutoff (double fraction);

    /** Sets the previous input and output, the steady state for a constant `value`. */
    void reset (double value) noexcept      { x1 = y1 = value; }

    double process (double x) noexcept
    {
        const auto y = b0 * x + b1 * x1 + a1 * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};
