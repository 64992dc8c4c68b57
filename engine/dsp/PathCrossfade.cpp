#include "engine/dsp/PathCrossfade.h"

#include <cmath>

namespace
{
/** Rises from 0 to 1 as x goes from 0 to 1, along half a cosine: it starts
    and ends flat, so the fade puts no corner into the signal.
*/
double raisedCosine (double x) noexcept
{
    constexpr double pi = 3.141592653589793;
    return x <= 0.0 ? 0.0 : x >= 1.0 ? 1.0 : 0.5 - 0.5 * std::cos (pi * x);
}
} // namespace

void PathCrossfade::nextWeights (int count, MonoChunk& outgoingWeights, MonoChunk& incomingWeights) noexcept
{
    outgoingWeights.count = incomingWeights.count = count;

    for (int i = 0; i < count; ++i)
    {
        outgoingWeights.samples[i] = 1.0 - raisedCosine (double (counter) / length);
        incomingWeights.samples[i] = raisedCosine (double (counter - hold) / length);

        if (isRunning())
            ++counter;
    }
}
