/*
 * Hands out replies from four array values made once, choosing for each new reply a slot that is
 * not the newest, the one handed out last or the one before it. beginReply picks that slot,
 * publishReply makes it newest, and handOutNewest marks it handed out and shifts the previous one
 * into handedOutBefore.
 */
#include "core/DataItemReplySlots.h"

DataItemReplySlots::DataItemReplySlots (int arraySize)
{
    juce::Array<juce::var> elements;
    elements.resize (juce::jmax (0, arraySize));

    for (auto& slot : slots)
        slot = elements;   // each slot its own array
}

juce::Array<juce::var>& DataItemReplySlots::beginReply() noexcept
{
    next = 0;

    // At most three indices are excluded, so with four slots this stops at 3 at the latest: newest
    // 0, handedOut 1 and handedOutBefore 2 give next 3.
    while (next == newest || next == handedOut || next == handedOutBefore)
        ++next;

    return *slots[(size_t) next].getArray();
}

void DataItemReplySlots::publishReply() noexcept
{
    newest = next;
}

juce::var DataItemReplySlots::handOutNewest() noexcept
{
    if (newest < 0)
        return {};

    // Handing out the same reply again keeps the older one in handedOutBefore, so it is not
    // refilled yet.
    if (newest != handedOut)
    {
        handedOutBefore = handedOut;
        handedOut = newest;
    }

    return slots[(size_t) newest];
}

juce::var DataItemReplySlots::handOut (std::initializer_list<double> numbers) noexcept
{
    auto& reply = beginReply();
    jassert ((int) numbers.size() == reply.size());
    // This resize is the only step that may allocate, and only when the count differs from the
    // array's size.
    reply.resize ((int) numbers.size());

    int i = 0;

    for (const double number : numbers)
        reply.getReference (i++) = number;

    publishReply();
    return handOutNewest();
}
