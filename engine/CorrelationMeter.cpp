/*
 * Measures left/right correlation from mid and side chunks: process rebuilds each frame's left and
 * right and feeds three window sums, and getCorrelation divides their means. setWindow sizes all
 * three sums alike, and until it has been called every reading is 0.
 */
#include "engine/CorrelationMeter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// With W = 3 fed 1, 2, 3, fresh reaches 6 and old 0, so old becomes 6. Adding 4 then gives fresh 4
// and old 6 - 1 = 5, a sum of 9 = 2 + 3 + 4.
void CorrelationMeter::WindowSum::add (double value) noexcept
{
    if (ring.empty())
        return;

    fresh += value;
    old -= ring[index];
    ring[index] = value;

    if (++index == ring.size())
        index = 0;

    // After every W adds, fresh holds the ring's sum built from scratch, and it replaces old with
    // whatever rounding old had gathered.
    if (++counter == ring.size())
    {
        counter = 0;
        old = fresh;
        fresh = 0.0;
    }
}

void CorrelationMeter::WindowSum::resize (uint32_t w)
{
    ring.resize (w, 0.0);

    if (index >= w)
        index = 0;

    // The sums restart from what the ring now holds: a counter left beyond a
    // smaller window would never trigger the refresh again.
    old = std::accumulate (ring.begin(), ring.end(), 0.0);
    fresh = 0.0;
    counter = 0;
}

void CorrelationMeter::WindowSum::clear() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0);
    index = counter = 0;
    fresh = old = 0.0;
}

void CorrelationMeter::process (const MonoChunk& mid, const MonoChunk& side) noexcept
{
    for (int i = 0; i < mid.count; ++i)
    {
        const double left = mid.samples[i] + side.samples[i];
        const double right = mid.samples[i] - side.samples[i];
        products.add (left * right);
        leftPowers.add (left * left);
        rightPowers.add (right * right);
    }
}

void CorrelationMeter::setWindow (uint32_t w)
{
    products.resize (w);
    leftPowers.resize (w);
    rightPowers.resize (w);
    // With w = 0 the sums never leave zero, so this value only keeps the division defined.
    reciprocalWindow = w > 0 ? 1.0 / w : 1.0;
}

void CorrelationMeter::clear() noexcept
{
    products.clear();
    leftPowers.clear();
    rightPowers.clear();
}

double CorrelationMeter::getCorrelation() const noexcept
{
    // Equal channels give +1 and opposite ones -1. Silence leaves the product at 0 over the
    // floored powers, so the reading is 0.
    const double product = products.get() * reciprocalWindow;
    const double powers = (leftPowers.get() * reciprocalWindow) * (rightPowers.get() * reciprocalWindow);
    return product / std::sqrt (std::max (powerFloor, powers));
}
