/*
 * Implements the per-item request flags, value cache and freshness marks behind the editor's data
 * rounds. A request is a flag that requestItem sets to 1 and one compare-exchange in takeRequest
 * clears, whoever delivers the value: the audio thread, the client under the callback lock, or a
 * peer's reply. Without a peer, the client hands off to serviceRequests through the waiting flag
 * and two events. With a peer, requests and controls travel as tagged messages that handleMessage
 * answers on the other side.
 */
#include "core/DataInterface.h"

namespace
{
// sendControl tries a refused send at most this many times, with a 1 ms sleep after each, so it
// gives up after roughly 100 ms.
constexpr int maxControlAttempts = 100;
} // namespace

DataInterface::DataInterface (int numItems, const juce::CriticalSection& lock)
    : callbackLock (lock),
      cache ((size_t) juce::jmax (0, numItems)),
      requests (new std::atomic<juce::int32>[cache.size()]),
      fresh (cache.size(), 0)
{
    // Array-new leaves the atomics default-initialised, so each flag is cleared here. A negative
    // numItems was clamped to zero items above.
    for (size_t i = 0; i < cache.size(); ++i)
        requests[i].store (0);
}

DataInterface::~DataInterface() = default;

void DataInterface::setRemotePeer (RemotePeer* peer)
{
    remotePeer = peer;
}

juce::var DataInterface::getItemValue (int) { return {}; }

void DataInterface::setItemValue (int, const juce::var&) {}

//==============================================================================
void DataInterface::requestItem (int index)
{
    if (! isValidIndex (index))
        return;

    // The mark is cleared before the flag is raised, so a value from an earlier round is not taken
    // as this round's delivery.
    fresh[(size_t) index] = 0;
    requests[(size_t) index].exchange (1);
}

bool DataInterface::hasFreshValue (int index) const
{
    return isValidIndex (index) && fresh[(size_t) index] != 0;
}

juce::var DataInterface::getCachedValue (int index) const
{
    return isValidIndex (index) ? cache[(size_t) index] : juce::var();
}

int DataInterface::toItemIndex (const juce::var& element) const
{
    if (! element.isInt() && ! element.isInt64())
        return -1;

    // Checked before narrowing: a cut to int would turn 2^32 + 3 into item 3.
    const auto wide = (juce::int64) element;
    return juce::isPositiveAndBelow (wide, (juce::int64) getNumDataItems()) ? (int) wide : -1;
}

bool DataInterface::hasPendingRequest() const
{
    for (size_t i = 0; i < cache.size(); ++i)
        if (requests[i].load() == 1)
            return true;

    return false;
}

bool DataInterface::takeRequest (int index)
{
    // Only one claimer can turn 1 into 0. A second delivery, or a reply for an item nobody asked
    // for, finds 0 and is dropped.
    juce::int32 expected = 1;
    return requests[(size_t) index].compare_exchange_strong (expected, 0);
}

void DataInterface::serveRequestedItems()
{
    for (int i = 0; i < getNumDataItems(); ++i)
    {
        if (! takeRequest (i))
            continue;

        // A void value keeps the old cache entry, and the item stays not fresh for this round.
        auto value = getItemValue (i);

        if (! value.isVoid())
        {
            cache[(size_t) i] = std::move (value);
            fresh[(size_t) i] = 1;
        }
    }
}

void DataInterface::storeReplies (const juce::var& pairs)
{
    const juce::ScopedLock sl (cacheLock);

    const auto* list = pairs.getArray();

    // Pairs are read two at a time, so a trailing odd element is ignored: with 5 elements, pairs
    // 0–1 and 2–3 are stored and element 4 is skipped.
    if (list == nullptr || list->size() < 2)
        return;

    for (int p = 0; p + 1 < list->size(); p += 2)
    {
        const auto index = toItemIndex (list->getReference (p));
        const auto& value = list->getReference (p + 1);

        if (index < 0 || value.isVoid())
            continue;

        if (takeRequest (index))
        {
            cache[(size_t) index] = value;
            fresh[(size_t) index] = 1;
        }
    }
}

void DataInterface::processDataReplies()
{
    // With a peer, each call takes at most one message. A message with another tag is consumed and
    // dropped.
    if (auto* peer = remotePeer.load())
    {
        juce::int32 tag = 0;
        juce::var payload;

        if (peer->receiveMessage (tag, payload) && tag == replyTag)
            storeReplies (payload);

        return;
    }

    if (! hasPendingRequest())
        return;

    {
        // When the callback lock is free, no block is running, so the client serves the requests
        // itself at once.
        const juce::ScopedTryLock stl (callbackLock);

        if (stl.isLocked())
        {
            serveRequestedItems();
            return;
        }
    }

    // Signals left over from a round that gave up waiting must not answer this one.
    blockDone.reset();
    dataReady.reset();

    // serviceRequests acts only while this is set. If the audio thread does not reach it within 10
    // ms, or the data does not come within 1000 ms, the client serves whatever is still requested
    // under the lock.
    waiting = true;
    const bool reachedService = blockDone.wait (serviceWaitMs);
    waiting = false;

    if (reachedService && dataReady.wait (dataWaitMs))
        return;

    const juce::ScopedLock sl (callbackLock);
    serveRequestedItems();
}

void DataInterface::finishRequests()
{
    // Requests left unanswered keep their flag. With a peer, they are sent again each round until
    // a reply claims them.
    std::fill (fresh.begin(), fresh.end(), 0);

    auto* peer = remotePeer.load();

    if (peer == nullptr || ! hasPendingRequest())
        return;

    juce::Array<juce::var> indexes;

    for (int i = 0; i < getNumDataItems(); ++i)
        if (requests[(size_t) i].load() == 1)
            indexes.add (i);

    peer->sendMessage (requestTag, indexes);
}

void DataInterface::sendControl (int index, const juce::var& value)
{
    auto* peer = remotePeer.load();

    if (peer == nullptr)
    {
        // Without a peer, the control is applied under the callback lock, so it never runs in the
        // middle of a block.
        const juce::ScopedLock sl (callbackLock);
        setItemValue (index, value);
        return;
    }

    const juce::var payload (juce::Array<juce::var> { index, value });

    for (int attempt = 0; attempt < maxControlAttempts; ++attempt)
    {
        if (peer->sendMessage (controlTag, payload))
            return;

        juce::Thread::sleep (1);
        processDataReplies();
    }
}

void DataInterface::serviceRequests()
{
    // Signalling blockDone first moves the waiting client on to its longer wait for dataReady
    // while the items are served.
    if (! waiting.load())
        return;

    blockDone.signal();
    serveRequestedItems();
    dataReady.signal();
}

//==============================================================================
bool DataInterface::handleMessage (juce::int32& tag, juce::var& payload)
{
    if (tag == requestTag)
    {
        const auto* list = payload.getArray();

        if (list == nullptr)
            return false;

        juce::Array<juce::var> reply;

        for (const auto& element : *list)
        {
            const auto index = toItemIndex (element);

            if (index < 0)
                continue;

            reply.add (index);
            // Void values are sent too; storeReplies on the client skips them.
            reply.add (getItemValue (index));
        }

        tag = replyTag;
        payload = reply;
        return true;
    }

    if (tag == controlTag)
    {
        const auto* list = payload.getArray();

        if (list == nullptr || list->size() != 2)
            return false;

        const auto index = toItemIndex (list->getReference (0));

        if (index < 0)
            return false;

        setItemValue (index, list->getReference (1));
        // A tag of 0 with an empty payload stands in for a reply.
        tag = 0;
        payload = juce::var();
        return true;
    }

    return false;
}
