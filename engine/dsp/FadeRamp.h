#pragma once

#include <cstdint>

#include "engine/dsp/Chunks.h"

/** A click-free switch between a dry and a processed ("wet") signal.

    Switched on from 0, the ramp gives the dry signal while its counter runs up
    to start, then crossfades linearly to the wet signal until the counter
    reaches length; switched off, it runs the same way back. The wet gain is
    w = (counter - start) / (length - start) while counter > start, else 0.
*/
struct FadeRamp
{
    uint32_t length = 0;
    uint32_t start = 0;
    uint32_t counter = 0;
    bool off = true;

    /** Mixes dry into wet in place, stepping the counter once per sample. */
    void process (const MonoChunk& dryMid, const MonoChunk& drySide, MonoChunk& wetMid, MonoChunk& wetSide) noexcept;

    /** Switched on and run to its end: the wet signal alone sounds. */
    bool isFullyOn() const noexcept { return ! off && counter == length; }

    /** Jumps to where a ramp ends in its current direction. */
    void moveToEnd() noexcept { counter = off ? 0 : length; }
};
