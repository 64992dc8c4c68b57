#pragma once

#include <cstdint>
#include <vector>

#include "engine/dsp/Chunks.h"

/** A fixed delay of a whole number of samples, kept as a ring.

    The position is both the oldest sample and the next write. Only setLength
    allocates; passing and feeding chunks does not.
*/
class DelayLine
{
public:
    /** Sets the length to ceil(seconds x rate) + extra samples. The newest
        samples are kept (as many as fit), so a running signal continues
        without a gap; the rest of the new line is silent.
    */
    void setLength (uint32_t extra, double seconds, double rate);

    uint32_t getLength() const noexcept { return length; }

    /** Delays the chunk in place by exactly the line's length. */
    void process (MonoChunk& chunk) noexcept;

    /** Puts input delayed by exactly the line's length into delayed, which
        must not be input.
    */
    void process (const MonoChunk& input, MonoChunk& delayed) noexcept;

    /** Writes the chunk into the line without reading, keeping its history current. */
    void feed (const MonoChunk& chunk) noexcept;

    /** Silences the line and sets the position to 0. */
    void clear() noexcept { fill (0.0); }

    /** Sets every entry to value and the position to 0. */
    void fill (double value) noexcept;

private:
    // std::vector's storage is 16-byte aligned on the supported platform.
    std::vector<double> data;
    uint32_t length = 0;
    uint32_t position = 0;
};
