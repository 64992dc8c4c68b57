#pragma once

#include "core/UndoHistory.h"

/**
    Records the undo step of one value change made in the editor, merging
    bursts of edits into the newest step instead of filling the ring:
    any parameter edited within mergeWindowMs of that step joins it, and the
    parameter the step already covers extends it within continuationWindowMs.
*/
struct EditUndoRecorder
{
    static constexpr juce::uint32 mergeWindowMs = 49;
    static constexpr juce::uint32 continuationWindowMs = 999;

    /** Records the edit of a parameter whose normalised value was
        previousValue, at the millisecond counter value now. Returns true when
        a new step was added, false when an existing step absorbed it. */
    static bool record (UndoHistory& history, int parameterIndex, float previousValue, juce::uint32 now);
};
