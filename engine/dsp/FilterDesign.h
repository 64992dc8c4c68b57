#pragma once

#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/FirstOrderSection.h"

/** Design formulas of the engine's filter sections.

    c is always a normalised frequency (Hz / sample rate). The bilinear designs
    take the prewarping factor K = 1 / tan(pi c), which maps an analog
    prototype's 1 rad/s exactly onto c; at or above half the sample rate K is 0
    and a section takes its analog value at s = 0.
*/

/** H(s) = (n2 s^2 + n1 s + n0) / (d2 s^2 + d1 s + d0), cut-off at 1 rad/s. */
struct AnalogSection
{
    double n2 = 1.0, n1 = 0.0, n0 = 0.0;
    double d2 = 1.0, d1 = 0.0, d0 = 0.0;
};

/** K = 1 / tan(pi c), or 0 when c is not below 0.5. */
double prewarpingFactor (double c) noexcept;

/** Bilinear transform of an analog section with s = K (1 - z^-1) / (1 + z^-1). */
BiquadCoefficients bilinearTransform (const AnalogSection& section, double k) noexcept;

/** The first-order all-pass (s - w) / (s + w), transformed with K; the identity
    when K / w is exactly 1.
*/
BiquadCoefficients firstOrderAllPass (double w, double k) noexcept;

/** The second-order all-pass (s^2 - (w/q) s + w^2) / (s^2 + (w/q) s + w^2),
    transformed with K.
*/
BiquadCoefficients secondOrderAllPass (double w, double q, double k) noexcept;

/** First-order low-pass at c; the identity when c is not below 0.5. */
FirstOrderCoefficients firstOrderLowPass (double c) noexcept;

/** Second-order low-pass at c with quality q; the identity when c is not below 0.5. */
BiquadCoefficients secondOrderLowPass (double c, double q) noexcept;

/** Second-order all-pass at c with Q = 1/sqrt 2; the identity when c is not below 0.5. */
BiquadCoefficients butterworthAllPass (double c) noexcept;

/** Second-order high-pass at c with Q = 0.5; every coefficient but a0 is 0 when c
    exceeds 0.5.
*/
BiquadCoefficients criticallyDampedHighPass (double c) noexcept;

/** The -3 dB frequency (normalised) of an n-sample moving average, the cut-off
    of a first-order smoother that follows like that average.
*/
double movingAverageCutoff (double n) noexcept;

/** The cut-off of a second-order Q 0.5 smoother that follows like an n-sample
    moving average.
*/
double criticallyDampedAverageCutoff (double n) noexcept;

/** Q of the Butterworth sections. */
constexpr double butterworthQ = 0.7071067811865476;
