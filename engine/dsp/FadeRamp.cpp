/*
 * Blends the dry and wet mid and side signals with one gain per sample, and takes shortcuts at
 * both ends of the ramp.
 */
#include "engine/dsp/FadeRamp.h"

void FadeRamp::process (const MonoChunk& dryMid, const MonoChunk& drySide, MonoChunk& wetMid, MonoChunk& wetSide) noexcept
{
    if (counter == 0 && off)
    {
        wetMid = dryMid;
        wetSide = drySide;
        return;
    }

    if (isFullyOn())
        return;

    for (int i = 0; i < dryMid.count; ++i)
    {
        // The gain uses the counter before this sample's step: start 10, length 20 and counter 15
        // give 0.5.
        const double w = counter > start ? double (counter - start) / double (length - start) : 0.0;
        wetMid.samples[i] = w * wetMid.samples[i] + (1.0 - w) * dryMid.samples[i];
        wetSide.samples[i] = w * wetSide.samples[i] + (1.0 - w) * drySide.samples[i];

        if (! off)
        {
            if (counter < length)
                ++counter;
        }
        else if (counter > 0)
        {
            --counter;
        }
    }
}
