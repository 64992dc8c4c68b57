/*
 * Delays one channel by length samples in a ring where position always points at the oldest
 * sample. process swaps each input for that oldest sample, while feed writes without reading,
 * keeping the ring in step when its output is not needed.
 */
#include "engine/DelayLine.h"

#include <algorithm>
#include <cmath>

void DelayLine::setLength (uint32_t extra, double seconds, double rate)
{
    const auto newLength = (uint32_t) std::ceil (seconds * rate) + extra;

    if (newLength == length)
        return;

    // The kept samples go to the end, newest last: a b c d grown to 6 becomes 0 0 a b c d, so
    // silence plays first, and shrunk to 2 it becomes c d.
    std::vector<double> newData (newLength, 0.0);
    const uint32_t kept = std::min (length, newLength);

    for (uint32_t k = 0; k < kept; ++k)
    {
        const uint32_t newest = (position + length - 1 - k) % length;
        newData[newLength - 1 - k] = data[newest];
    }

    data.swap (newData);
    length = newLength;
    position = 0;
}

void DelayLine::process (MonoChunk& chunk) noexcept
{
    if (length == 0)
        return;

    for (int i = 0; i < chunk.count; ++i)
    {
        std::swap (data[position], chunk.samples[i]);

        if (++position == length)
            position = 0;
    }
}

void DelayLine::feed (const MonoChunk& chunk) noexcept
{
    if (length == 0)
        return;

    for (int i = 0; i < chunk.count; ++i)
    {
        data[position] = chunk.samples[i];

        if (++position == length)
            position = 0;
    }
}

void DelayLine::clear() noexcept
{
    std::fill (data.begin(), data.end(), 0.0);
    position = 0;
}
