/*
 * Tests DataInterface, which serves item values and controls between a client thread and an audio
 * thread holding a callback lock, and which can exchange the same requests and controls as tagged
 * messages with a remote peer. TestChannel supplies values and records which thread served them.
 * AudioThread holds the lock like a host's audio block, optionally calling serviceRequests between
 * chunks. A round is made of requestItem calls, then processDataReplies to obtain values, then
 * finishRequests to end it. The remote tests put a second TestChannel behind a LoopbackPeer, so
 * messages are answered by real message handling.
 */
#include <gtest/gtest.h>

#include "core/DataInterface.h"

#include <atomic>
#include <deque>
#include <thread>

namespace
{
/** Indexes that a cut to 32 bits would turn into items 3 and 1. */
const juce::var wideIndex ((juce::int64) (((juce::int64) 1 << 32) + 3));
// The remote reply test pairs this index with 99 and item 1 with 11, and item 1 must still read
// 11.
const juce::var wideIndexOfItem1 ((juce::int64) (((juce::int64) 1 << 32) + 1));

/** Items report their index times ten and who served them; item 2 has no
    value, and reading slowItem takes slowItemMs. */
class TestChannel : public DataInterface
{
public:
    // getItemValue returns a void var for this index, so tests can see how an empty value is
    // treated.
    static constexpr int voidItem = 2;

    // The lock passed in is the one AudioThread holds; the fixture owns it.
    explicit TestChannel (const juce::CriticalSection& lock) : DataInterface (7, lock) {}

    juce::var getItemValue (int index) override
    {
        // slowItem starts at -1, an index no test requests, so nothing sleeps unless a test sets
        // it.
        if (index == slowItem)
            juce::Thread::sleep (slowItemMs);

        // Counted after any sleep; tests use valueCalls to tell whether the local side read a
        // value at all.
        ++valueCalls;
        lastServingThread = std::this_thread::get_id();
        // Item 3 yields 30, item 5 yields 50, item 2 a void var.
        return index == voidItem ? juce::var() : juce::var (index * 10);
    }

    void setItemValue (int index, const juce::var& value) override
    {
        // Recorded so tests can tell which thread applied the control.
        controlThread = std::this_thread::get_id();
        controls.push_back ({ index, value });
    }

    std::atomic<int> valueCalls { 0 };
    // Atomic because whichever thread serves requests reads them.
    std::atomic<int> slowItem { -1 }, slowItemMs { 0 };
    std::thread::id lastServingThread, controlThread;
    std::vector<std::pair<int, juce::var>> controls;
};

/** Plays the host's audio thread: holds the callback lock for one long block,
    optionally calling the service after every short chunk. */
class AudioThread
{
public:
    AudioThread (const juce::CriticalSection& lockToHold, DataInterface& channelToServe, bool serviceEachChunk, int blockMs)
        : lock (lockToHold), channel (channelToServe)
    {
        // The lock is held for the whole block; each chunk is a 1 ms sleep, optionally followed by
        // servicing.
        thread = std::thread ([this, serviceEachChunk, blockMs]
        {
            const juce::ScopedLock sl (lock);
            entered = true;

            const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) blockMs;

            while (juce::Time::getMillisecondCounter() < end)
            {
                juce::Thread::sleep (1);

                // Servicing after each chunk is how a running block answers requests without the
                // client taking the lock.
                if (serviceEachChunk)
                    channel.serviceRequests();
            }
        });

        // Spins until the lock is held, so the test's next call surely meets a running block and
        // not a free lock.
        while (! entered)
            std::this_thread::yield();
    }

    // Joining makes leaving the scope wait for the block to end, so results are checked only after
    // the audio thread is done.
    ~AudioThread() { thread.join(); }

    std::thread::id getId() const { return thread.get_id(); }

private:
    const juce::CriticalSection& lock;
    DataInterface& channel;
    std::atomic<bool> entered { false };
    std::thread thread;
};

// channel is declared after callbackLock because it keeps a reference to it.
struct DataInterfaceTest : public ::testing::Test
{
    juce::CriticalSection callbackLock;
    TestChannel channel { callbackLock };
};
} // namespace

TEST_F (DataInterfaceTest, WithoutRequestsTheLockIsNeverTouched)
{
    std::atomic<bool> done { false }, releasedEarly { false };

    // Holds the callback lock until the client returns or five seconds pass.
    std::thread holder ([&]
    {
        const juce::ScopedLock sl (callbackLock);
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;

        while (! done && juce::Time::getMillisecondCounter() < deadline)
            juce::Thread::sleep (1);

        // True only if the deadline came first, which happens when processDataReplies blocked on
        // the lock.
        releasedEarly = ! done;
    });

    // Gives the holder time to take the lock before the client runs.
    juce::Thread::sleep (20);
    channel.processDataReplies();
    done = true;
    holder.join();

    EXPECT_FALSE (releasedEarly);
    EXPECT_EQ (channel.valueCalls.load(), 0);
}

TEST_F (DataInterfaceTest, IdleAudioThreadLetsTheClientServeAtOnce)
{
    channel.requestItem (0);
    channel.requestItem (3);
    // The lock is free, so the client serves both requests itself on the test thread.
    channel.processDataReplies();

    EXPECT_TRUE (channel.hasFreshValue (0));
    EXPECT_TRUE (channel.hasFreshValue (3));
    EXPECT_FALSE (channel.hasFreshValue (1));
    EXPECT_EQ ((int) channel.getCachedValue (3), 30);
    EXPECT_EQ (channel.lastServingThread, std::this_thread::get_id());
}

TEST_F (DataInterfaceTest, RunningBlockServesTheRequestsAfterItsNextChunk)
{
    channel.requestItem (4);

    // The block lasts 300 ms and services after each 1 ms chunk, so the reply comes from the audio
    // thread well before the block ends.
    AudioThread audio (callbackLock, channel, true, 300);
    channel.processDataReplies();

    EXPECT_TRUE (channel.hasFreshValue (4));
    EXPECT_EQ ((int) channel.getCachedValue (4), 40);
    EXPECT_EQ (channel.lastServingThread, audio.getId());
}

TEST_F (DataInterfaceTest, BlockWithoutServiceMakesTheClientWaitForTheLockAndServe)
{
    channel.requestItem (5);

    {
        // For 100 ms nobody services, so the client waits until the lock is free and serves item 5
        // itself.
        AudioThread audio (callbackLock, channel, false, 100);
        channel.processDataReplies();
    }

    EXPECT_TRUE (channel.hasFreshValue (5));
    EXPECT_EQ (channel.lastServingThread, std::this_thread::get_id());
}

TEST_F (DataInterfaceTest, LateSignalOfARoundThatGaveUpCannotAnswerTheNext)
{
    // The audio thread reaches its service but reads the item for longer than
    // the client waits for the data: its signal comes after the client gave up.
    channel.slowItem = 1;
    // The read outlasts dataWaitMs by 200 ms, so the client stops waiting before the audio thread
    // signals.
    channel.slowItemMs = DataInterface::dataWaitMs + 200;
    channel.requestItem (1);

    {
        AudioThread audio (callbackLock, channel, true, 20);
        channel.processDataReplies();
    }

    channel.finishRequests();

    // The next round must wait for its own data, not return on the old signal.
    channel.slowItem = 3;
    channel.slowItemMs = 100;
    channel.requestItem (3);

    // The first round's late signal must not end this wait; item 3 is ready only after 100 ms, on
    // the audio thread.
    AudioThread audio (callbackLock, channel, true, 300);
    channel.processDataReplies();

    EXPECT_TRUE (channel.hasFreshValue (3));
    EXPECT_EQ ((int) channel.getCachedValue (3), 30);
    EXPECT_EQ (channel.lastServingThread, audio.getId());
}

TEST_F (DataInterfaceTest, VoidValueKeepsTheCacheAndConsumesTheRequest)
{
    channel.requestItem (TestChannel::voidItem);
    channel.processDataReplies();

    EXPECT_FALSE (channel.hasFreshValue (TestChannel::voidItem));
    EXPECT_TRUE (channel.getCachedValue (TestChannel::voidItem).isVoid());
    EXPECT_EQ (channel.valueCalls.load(), 1);

    // A second pass reads nothing: the request was used up even though no value was cached.
    channel.processDataReplies();
    EXPECT_EQ (channel.valueCalls.load(), 1);
}

TEST_F (DataInterfaceTest, FinishingARoundClearsEveryFreshMark)
{
    channel.requestItem (1);
    channel.processDataReplies();
    ASSERT_TRUE (channel.hasFreshValue (1));

    channel.finishRequests();

    EXPECT_FALSE (channel.hasFreshValue (1));
    EXPECT_EQ ((int) channel.getCachedValue (1), 10);
}

TEST_F (DataInterfaceTest, ControlWaitsForTheRunningBlockAndIsAppliedOnTheCallersThread)
{
    {
        // The block holds the lock for 50 ms without servicing, so sendControl waits and then
        // calls setItemValue itself.
        AudioThread audio (callbackLock, channel, false, 50);
        channel.sendControl (6, 1.5);
        EXPECT_EQ (channel.controlThread, std::this_thread::get_id());
    }

    ASSERT_EQ (channel.controls.size(), 1u);
    EXPECT_EQ (channel.controls[0].first, 6);
    EXPECT_EQ ((double) channel.controls[0].second, 1.5);
}

TEST_F (DataInterfaceTest, RequestMessageIsAnsweredWithIndexValuePairs)
{
    // handleMessage rewrites tag and payload in place to form its answer.
    juce::int32 tag = DataInterface::requestTag;
    // The string and the wide index are dropped; 3 and 5 become the pairs 3, 30 and 5, 50.
    juce::var payload (juce::Array<juce::var> { 3, "text", wideIndex, 5 });

    ASSERT_TRUE (channel.handleMessage (tag, payload));

    EXPECT_EQ (tag, (juce::int32) DataInterface::replyTag);
    EXPECT_EQ (payload, juce::var (juce::Array<juce::var> { 3, 30, 5, 50 }));
}

TEST_F (DataInterfaceTest, MalformedMessagesChangeNothing)
{
    struct Case { juce::int32 tag; juce::var payload; };

    // A control payload must be exactly an index and a value with an int index in range, a request
    // payload must be an array, and an unknown tag is refused.
    const Case cases[] = {
        { DataInterface::controlTag, juce::Array<juce::var> { 1, 2, 3 } },
        { DataInterface::controlTag, juce::Array<juce::var> { "1", 2 } },
        { DataInterface::controlTag, juce::Array<juce::var> { 99, 2 } },
        { DataInterface::controlTag, juce::Array<juce::var> { wideIndex, 2 } },
        { DataInterface::requestTag, juce::var (3) },
        { 0x41424344, juce::Array<juce::var> { 1, 2 } },
    };

    for (const auto& c : cases)
    {
        auto tag = c.tag;
        auto payload = c.payload;

        // A refused message keeps its tag and payload, so the caller still has what it sent.
        EXPECT_FALSE (channel.handleMessage (tag, payload));
        EXPECT_EQ (tag, c.tag);
        EXPECT_EQ (payload, c.payload);
    }

    EXPECT_TRUE (channel.controls.empty());
}

TEST_F (DataInterfaceTest, ControlMessageSetsTheItemAndClearsTheMessage)
{
    juce::int32 tag = DataInterface::controlTag;
    juce::var payload (juce::Array<juce::var> { 2, "on" });

    ASSERT_TRUE (channel.handleMessage (tag, payload));

    // Tag 0 and a void payload mean there is nothing to answer; LoopbackPeer relies on this to
    // queue no reply for controls.
    EXPECT_EQ (tag, 0);
    EXPECT_TRUE (payload.isVoid());
    ASSERT_EQ (channel.controls.size(), 1u);
    EXPECT_EQ (channel.controls[0].second, juce::var ("on"));
}

//==============================================================================
namespace
{
/** A peer that answers through a second channel, as a remote processing side would. */
class LoopbackPeer : public DataInterface::RemotePeer
{
public:
    explicit LoopbackPeer (DataInterface& remoteSide) : remote (remoteSide) {}

    // Every attempt is logged in sent, whether refused or not.
    bool sendMessage (juce::int32 tag, const juce::var& payload) override
    {
        sent.push_back ({ tag, payload });

        // Refuses the next refusals attempts, counting down, so tests can see retrying.
        if (refusals > 0)
        {
            --refusals;
            return false;
        }

        auto replyTag = tag;
        auto reply = payload;

        // The remote channel turns the copy into its reply; only a handled message with a non-zero
        // tag is queued back.
        if (remote.handleMessage (replyTag, reply) && replyTag != 0)
            inbox.push_back ({ replyTag, reply });

        return true;
    }

    // Returns queued replies in the order they were made, or false when none is waiting.
    bool receiveMessage (juce::int32& tag, juce::var& payload) override
    {
        if (inbox.empty())
            return false;

        tag = inbox.front().first;
        payload = inbox.front().second;
        inbox.pop_front();
        return true;
    }

    DataInterface& remote;
    int refusals = 0;
    std::vector<std::pair<juce::int32, juce::var>> sent;
    std::deque<std::pair<juce::int32, juce::var>> inbox;
};

// remoteLock, remoteSide and peer are declared in the order they depend on each other; the base's
// channel is wired to the peer once all three exist.
struct RemoteDataInterfaceTest : public DataInterfaceTest
{
    juce::CriticalSection remoteLock;
    TestChannel remoteSide { remoteLock };
    LoopbackPeer peer { remoteSide };

    RemoteDataInterfaceTest() { channel.setRemotePeer (&peer); }
};
} // namespace

TEST_F (RemoteDataInterfaceTest, RequestsTravelToThePeerAndRepliesFillTheCache)
{
    channel.requestItem (5);
    channel.requestItem (1);
    // The collected requests go out here, as a single message.
    channel.finishRequests();

    ASSERT_EQ (peer.sent.size(), 1u);
    EXPECT_EQ (peer.sent[0].first, (juce::int32) DataInterface::requestTag);
    // Requested as 5 then 1, sent as 1, 5.
    EXPECT_EQ (peer.sent[0].second, juce::var (juce::Array<juce::var> { 1, 5 }));

    // The reply waits in the peer's inbox and is read here; valueCalls stays 0 because the local
    // side never reads an item.
    channel.processDataReplies();

    EXPECT_TRUE (channel.hasFreshValue (1));
    EXPECT_TRUE (channel.hasFreshValue (5));
    EXPECT_EQ ((int) channel.getCachedValue (5), 50);
    EXPECT_EQ (channel.valueCalls.load(), 0);
}

TEST_F (RemoteDataInterfaceTest, RepliesForItemsNotRequestedAreIgnored)
{
    channel.requestItem (1);
    // The pairs are the wide index with 99, item 1 with 11, unrequested item 3 with 33 and
    // out-of-range 42 with 0, followed by a lone 4 with no value.
    peer.inbox.push_back ({ DataInterface::replyTag, juce::Array<juce::var> { wideIndexOfItem1, 99, 1, 11, 3, 33, 42, 0, 4 } });

    channel.processDataReplies();

    EXPECT_TRUE (channel.hasFreshValue (1));
    EXPECT_EQ ((int) channel.getCachedValue (1), 11);
    EXPECT_FALSE (channel.hasFreshValue (3));
    EXPECT_TRUE (channel.getCachedValue (3).isVoid());
}

TEST_F (RemoteDataInterfaceTest, RefusedControlIsRetriedThenDropped)
{
    peer.refusals = 2;
    // Two refusals, then success: three attempts and one control applied on the far side.
    channel.sendControl (3, 7);

    EXPECT_EQ (peer.sent.size(), 3u);
    ASSERT_EQ (remoteSide.controls.size(), 1u);
    EXPECT_EQ (remoteSide.controls[0].first, 3);

    peer.sent.clear();
    peer.refusals = 1000;
    // With every attempt refused, sendControl stops after 100 tries and the control is applied
    // nowhere, not even locally.
    channel.sendControl (3, 8);

    EXPECT_EQ (peer.sent.size(), 100u);
    EXPECT_EQ (remoteSide.controls.size(), 1u);
    EXPECT_TRUE (channel.controls.empty());
}
