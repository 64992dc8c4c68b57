#pragma once

#include <cmath>

/** ln(10) / 20: the factor that turns decibels into the exponent of a gain. */
constexpr double decibelExponentFactor = 0.1151292546497023;

/** The linear gain of a level in dB, formed as exp(dB x ln(10) / 20). */
inline double decibelsToGain (double decibels) noexcept
{
    return std::exp (decibels * decibelExponentFactor);
}
