/*
 * Moves the value towards its target by a factor that depends only on elapsed time, and snaps to
 * the target once within the threshold.
 */
#include "plot/AnimatedValue.h"

#include <cmath>

void AnimatedValue::step (double dt) noexcept
{
    constexpr double referenceFrame = 0.01;

    if (hasArrived())
    {
        current = target;
        return;
    }

    // Example: with rate 100, half the distance remains after 10 ms and a quarter after 20 ms,
    // whether in one step or two.
    const auto remainingAfterReferenceFrame = 1.0 - std::exp2 (-rate * referenceFrame);
    current = target - (target - current) * std::pow (remainingAfterReferenceFrame, dt / referenceFrame);
}

bool AnimatedValue::hasArrived() const noexcept
{
    return std::abs (target - current) <= threshold;
}
