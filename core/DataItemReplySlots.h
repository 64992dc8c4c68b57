#pragma once

#include <array>
#include <initializer_list>

#include <juce_core/juce_core.h>

//==============================================================================
/**
    The array values that one data item hands out as its replies, made once and
    refilled in place, so that the audio thread can serve the item without
    allocating memory and the data channel can drop a reply there without
    freeing it.

    The slots keep their own reference to every array for their whole life, so
    dropping a reply never releases its memory. A reply is refilled only after
    two newer ones were handed out: the data channel's cache, which keeps the
    latest delivery, and a client still reading the one before never see their
    values change.

    A reply is filled and published in one go (handOut) or, when it is made
    ahead of the request, filled between beginReply() and publishReply() and
    handed out later by handOutNewest().

    Not thread-safe: the caller serialises every call.
*/
class DataItemReplySlots
{
public:
    /** Makes the arrays, each with the given number of void elements. */
    explicit DataItemReplySlots (int arraySize = 0);

    /** The array of the next reply, held by nobody else; resizing it may
        allocate, refilling elements of the same size does not. */
    juce::Array<juce::var>& beginReply() noexcept;

    /** Makes the array filled since beginReply() the newest reply. */
    void publishReply() noexcept;

    /** The newest reply (void before the first), marked as handed out.
        Never allocates or frees. */
    juce::var handOutNewest() noexcept;

    /** Fills the next reply with the given numbers, publishes it and hands it
        out. Never allocates or frees while the count matches the array size. */
    juce::var handOut (std::initializer_list<double> numbers) noexcept;

private:
    // The newest reply, the one handed out last and the one before it may all
    // be in use; a fourth slot is always free for the next reply.
    std::array<juce::var, 4> slots;
    int next = 0, newest = -1, handedOut = -1, handedOutBefore = -1;

    JUCE_DECLARE_NON_COPYABLE (DataItemReplySlots)
};
