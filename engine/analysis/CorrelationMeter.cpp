/*
 * Keeps three running window sums, of L x R, L^2 and R^2, each split into a fresh part built since
 * the last refresh and an old part that shrinks as its entries are overwritten. process feeds each
 * chunk in runs that stop at the ring's end and at every refresh, and getCorrelation divides the
 * averaged cross term by the root of the averaged powers.
 */
#include "engine/analysis/CorrelationMeter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
/** The sum of count values, in two partial sums: short, independent
    additions instead of one long chain.
*/
double sumOf (const double* values, uint32_t count) noexcept
{
    // Two accumulators; an odd count adds its last value to the first.
    double partial[2] = {};
    uint32_t i = 0;

    for (; i + 1 < count; i += 2)
    {
        partial[0] += values[i];
        partial[1] += values[i + 1];
    }

    if (i < count)
        partial[0] += values[i];

    return partial[0] + partial[1];
}
} // namespace

void CorrelationMeter::WindowSum::addRun (const double* values, uint32_t first, uint32_t count, bool replacesStale) noexcept
{
    double* entries = ring.data() + first;

    if (! replacesStale)
        old -= sumOf (entries, count);

    fresh += sumOf (values, count);
    std::copy_n (values, count, entries);
}

void CorrelationMeter::process (const MonoChunk& mid, const MonoChunk& side) noexcept
{
    const auto window = (uint32_t) sums[0].ring.size();

    if (window == 0)
        return;

    double terms[3][maxChunkFrames];
    const auto count = (uint32_t) mid.count;

    for (uint32_t i = 0; i < count; ++i)
    {
        const double left = mid.samples[i] + side.samples[i];
        const double right = mid.samples[i] - side.samples[i];
        terms[0][i] = left * right;
        terms[1][i] = left * left;
        terms[2][i] = right * right;
    }

    for (uint32_t done = 0; done < count;)
    {
        // A run stops at the ring's end, so its entries are contiguous, and at the refresh, so
        // fresh covers exactly one window; e.g. window 100, index 90, counter 95 and 32 new values
        // give a run of 5.
        const uint32_t run = std::min ({ count - done, window - index, window - counter });

        for (size_t k = 0; k < sums.size(); ++k)
            sums[k].addRun (terms[k] + done, index, run, filled < window);

        filled = std::min (filled + run, window);
        done += run;
        index = (index + run) % window;
        counter += run;

        // After a full window, fresh alone holds the whole window, so it becomes old and the
        // drifted result of the subtractions is dropped.
        if (counter == window)
        {
            counter = 0;

            for (auto& sum : sums)
            {
                sum.old = sum.fresh;
                sum.fresh = 0.0;
            }
        }
    }
}

void CorrelationMeter::setWindow (uint32_t w)
{
    // The sums restart from what the rings now hold: a counter left beyond a
    // smaller window would never trigger the refresh again. Stale entries
    // become the zeros they stand for, so that the whole ring counts.
    for (auto& sum : sums)
    {
        std::fill (sum.ring.begin() + std::min<size_t> (filled, sum.ring.size()), sum.ring.end(), 0.0);
        sum.ring.resize (w, 0.0);
        sum.old = std::accumulate (sum.ring.begin(), sum.ring.end(), 0.0);
        sum.fresh = 0.0;
    }

    if (index >= w)
        index = 0;

    counter = 0;
    filled = w;
    reciprocalWindow = w > 0 ? 1.0 / w : 1.0;
}

void CorrelationMeter::clear() noexcept
{
    for (auto& sum : sums)
        sum.fresh = sum.old = 0.0;

    // The rings keep their values; filled at 0 marks every entry stale, so none is subtracted
    // until it is rewritten.
    index = counter = filled = 0;
}

double CorrelationMeter::getCorrelation() const noexcept
{
    const double product = sums[0].get() * reciprocalWindow;
    const double powers = (sums[1].get() * reciprocalWindow) * (sums[2].get() * reciprocalWindow);
    // With silence the product is 0 and the floor keeps the divisor at sqrt(1e-20), giving 0.
    return product / std::sqrt (std::max (powerFloor, powers));
}
