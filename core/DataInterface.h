#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <vector>

#include "core/LockFreeEvent.h"

/** The empty interface of a processing side that may sit behind a remote peer. */
class AudioProcessorRemoteDSP
{
public:
    virtual ~AudioProcessorRemoteDSP() = default;
};

//==============================================================================
/**
    Carries data items (meter readings, spectra, curves, flags) from the
    processing side to the editor.

    The editor asks for items on each tick; the audio thread fills them in
    between two chunks while the editor waits, or the editor fills them itself
    under the callback lock when the audio thread does not answer in time.

    Client calling order, once per tick on the message thread:
    processDataReplies(); read the items whose hasFreshValue() is true;
    requestItem() for the items wanted next; finishRequests().

    A small message protocol ('req0', 'rep0', 'ctr0' with a juce::var payload)
    lets the processing side sit behind a remote peer instead.
*/
class DataInterface : public AudioProcessorRemoteDSP
{
public:
    /** Four-character message tags, first character in the highest byte. */
    enum MessageTag : juce::int32
    {
        requestTag = 0x72657130, ///< 'req0': array of item indexes
        replyTag   = 0x72657030, ///< 'rep0': flat array of index, value pairs
        controlTag = 0x63747230  ///< 'ctr0': array of item index and value
    };

    /** The transport to a processing side that runs elsewhere. */
    class RemotePeer
    {
    public:
        virtual ~RemotePeer() = default;

        /** Sends one message; false when the peer refused it. */
        virtual bool sendMessage (juce::int32 tag, const juce::var& payload) = 0;

        /** Takes the next incoming message; false when there is none. */
        virtual bool receiveMessage (juce::int32& tag, juce::var& payload) = 0;
    };

    /** Builds the channel for a fixed number of items, served under the given
        lock (the processor's callback lock, held by the host for each block). */
    DataInterface (int numItems, const juce::CriticalSection& callbackLock);
    ~DataInterface() override;

    /** Attaches a peer that serves the items instead of the local processor
        (null detaches). The peer is not owned. */
    virtual void setRemotePeer (RemotePeer* peer);

    /** The processing side of the protocol: answers 'req0' with 'rep0' and
        applies 'ctr0'; false for anything it cannot handle. */
    virtual bool handleMessage (juce::int32& tag, juce::var& payload);

    /** The current value of item i; void when there is nothing to report.

        Runs on the audio thread while a client waits: the value must then be
        made without allocating, and must not hold the last reference to any
        memory, as the cache drops the value it replaces right there.
        DataItemReplySlots makes array values that way.
    */
    virtual juce::var getItemValue (int index);

    /** A control value for item i from the client. */
    virtual void setItemValue (int index, const juce::var& value);

    //==============================================================================
    /** Client: asks for item i in this round. */
    void requestItem (int index);

    /** Client: item i was delivered in this round. */
    bool hasFreshValue (int index) const;

    /** Client: the last value delivered for item i. */
    juce::var getCachedValue (int index) const;

    /** Client: gets the requested items into the cache, from the audio thread,
        from the processor itself, or from the peer's replies. */
    void processDataReplies();

    /** Client: ends the round; with a peer, sends the pending requests. */
    void finishRequests();

    /** Client: hands a control value for item i to the processing side. */
    void sendControl (int index, const juce::var& value);

    /** Audio thread, between chunks: serves the requests while a client waits. */
    void serviceRequests();

    bool hasRemotePeer() const noexcept { return remotePeer.load() != nullptr; }

    int getNumDataItems() const noexcept { return (int) cache.size(); }

    /** How long the client waits for the audio thread to reach its service,
        and then for the data. */
    static constexpr int serviceWaitMs = 10;
    static constexpr int dataWaitMs = 1000;

private:
    bool hasPendingRequest() const;
    bool isValidIndex (int index) const noexcept { return index >= 0 && index < getNumDataItems(); }

    /** The item a message element names: an integer of either width that is
        a valid index, else -1. */
    int toItemIndex (const juce::var& element) const;
    bool takeRequest (int index);
    void serveRequestedItems();
    void storeReplies (const juce::var& pairs);

    const juce::CriticalSection& callbackLock;
    std::vector<juce::var> cache;
    std::unique_ptr<std::atomic<juce::int32>[]> requests;
    std::vector<char> fresh;
    juce::CriticalSection cacheLock;
    std::atomic<RemotePeer*> remotePeer { nullptr };
    std::atomic<bool> waiting { false };
    LockFreeEvent blockDone, dataReady;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DataInterface)
};
