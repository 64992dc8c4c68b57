#pragma once

#include <array>
#include <vector>

#include <juce_core/juce_core.h>

/** The replies of the spectrum data item, built as the analyser publishes its
    frames, so that serving the item never allocates or frees memory on the
    audio thread.

    A reply is an array of 5 x m doubles: the m entry frequencies, then the m
    entries' four values each. It is made on the analyser thread; the thread
    that serves the item only copies a reference. The data channel's cache
    keeps the reply delivered last and drops the one delivered before it when
    it stores a new one; both stay referenced here until later frames replace
    them on the analyser thread, so the last reference never goes on the audio
    thread.

    Not thread-safe by itself: every call is made under the analyser's spectrum
    mutex.
*/
class SpectrumReplyCache
{
public:
    /** Analyser thread: makes the reply of the frame just published. */
    void framePublished (const std::vector<double>& frequencies, const std::vector<double>& values,
                         unsigned int entryCount);

    /** The reply of the newest frame (void before the first), marked as
        delivered. Never allocates or frees.
    */
    juce::var deliverNewest() noexcept;

private:
    // The newest reply, the one delivered last and the one delivered before
    // it may all be in use; a fourth slot is always free for the next frame.
    std::array<juce::var, 4> slots;
    int newest = -1, delivered = -1, deliveredBefore = -1;
};
