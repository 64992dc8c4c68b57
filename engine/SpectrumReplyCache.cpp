/*
 * Packs each published frame into a reply array in one of four slots and serves the newest by
 * reference, never reusing a slot that may still be held.
 */
#include "engine/SpectrumReplyCache.h"

void SpectrumReplyCache::framePublished (const std::vector<double>& frequencies, const std::vector<double>& values,
                                         unsigned int entryCount)
{
    const auto count = (size_t) entryCount;
    jassert (count <= frequencies.size() && 4 * count <= values.size());

    juce::Array<juce::var> reply;
    reply.ensureStorageAllocated ((int) (5 * count));

    for (size_t i = 0; i < count; ++i)
        reply.add (frequencies[i]);

    for (size_t i = 0; i < 4 * count; ++i)
        reply.add (values[i]);

    int free = 0;

    // At most three slots are marked, so this stops by index 3; e.g. newest 0, delivered 1 and
    // before 2 pick slot 3.
    while (free == newest || free == delivered || free == deliveredBefore)
        ++free;

    // Replacing the slot's old reply frees it here, on the analyser thread.
    slots[(size_t) free] = std::move (reply);
    newest = free;
}

juce::var SpectrumReplyCache::deliverNewest() noexcept
{
    if (newest < 0)
        return {};

    deliveredBefore = delivered;
    delivered = newest;
    return slots[(size_t) newest];
}
