#pragma once

#include "engine/dsp/Chunks.h"
#include "engine/dsp/SideFilterStages.h"

/** The switch of the side filter from one path to another, when the phase
    mode or the fixed latency changes.

    The outgoing path fades out over length samples from the switch. The
    incoming one, started from a clean state, fades in over as many after hold
    samples, in which its delay lines fill when it had none running; so no
    path sounds with old content and none starts with a step.
*/
struct PathCrossfade
{
    int length = 0;
    int hold = 0;
    int counter = 0;   // samples since the switch
    SidePath outgoing = SidePath::minimum;

    void start (SidePath from, int holdSamples) noexcept
    {
        outgoing = from;
        hold = holdSamples;
        counter = 0;
    }

    bool isRunning() const noexcept        { return counter < hold + length; }
    bool outgoingSounds() const noexcept   { return counter < length; }
    void moveToEnd() noexcept              { counter = hold + length; }

    /** The weights of the outgoing and of the incoming path for the next
        count samples; moves the fade on by as many.
    */
    void nextWeights (int count, MonoChunk& outgoingWeights, MonoChunk& incomingWeights) noexcept;
};
