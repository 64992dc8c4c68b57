/*
 * Keeps a ring of length samples in which position is both the next write and the oldest entry.
 * Reading at position before writing there therefore delays by exactly length samples.
 */
#include "engine/dsp/DelayLine.h"

#include <algorithm>
#include <cmath>

void DelayLine::setLength (uint32_t extra, double seconds, double rate)
{
    // 0.01 s at 44100 Hz with extra 2 gives 441 + 2 = 443 samples.
    const auto newLength = (uint32_t) std::ceil (seconds * rate) + extra;

    if (newLength == length)
        return;

    std::vector<double> newData (newLength, 0.0);
    // kept is 0 when the old line was empty, so the modulo below never divides by zero.
    const uint32_t kept = std::min (length, newLength);

    for (uint32_t k = 0; k < kept; ++k)
    {
        // position - 1 holds the newest sample. The kept samples go to the end of the new line, so
        // position 0 is the oldest entry and any added silence plays first.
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

    // In at most two runs: up to the ring's end, then from its start.
    for (int done = 0; done < chunk.count;)
    {
        // Length 5, position 3, count 4: a run of 2 up to the end, then a run of 2 from the start.
        const int run = (int) std::min ((uint32_t) (chunk.count - done), length - position);
        std::swap_ranges (chunk.samples + done, chunk.samples + done + run, data.begin() + position);
        done += run;
        position = (position + (uint32_t) run) % length;
    }
}

void DelayLine::process (const MonoChunk& input, MonoChunk& delayed) noexcept
{
    delayed.count = input.count;

    if (length == 0)
    {
        std::copy_n (input.samples, input.count, delayed.samples);
        return;
    }

    for (int done = 0; done < input.count;)
    {
        const int run = (int) std::min ((uint32_t) (input.count - done), length - position);
        std::copy_n (data.begin() + position, run, delayed.samples + done);
        std::copy_n (input.samples + done, run, data.begin() + position);
        done += run;
        position = (position + (uint32_t) run) % length;
    }
}

void DelayLine::feed (const MonoChunk& chunk) noexcept
{
    if (length == 0)
        return;

    for (int done = 0; done < chunk.count;)
    {
        const int run = (int) std::min ((uint32_t) (chunk.count - done), length - position);
        std::copy_n (chunk.samples + done, run, data.begin() + position);
        done += run;
        position = (position + (uint32_t) run) % length;
    }
}

void DelayLine::fill (double value) noexcept
{
    std::fill (data.begin(), data.end(), value);
    position = 0;
}
