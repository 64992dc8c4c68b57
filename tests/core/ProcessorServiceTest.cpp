/*
 * Exercises how a prepared processor hands pending parameter changes to its DSP. Polled parameters
 * are applied after every chunk and others one at a time per 32 frames. Flushes from outside the
 * audio callback are bounded while blocks run. The tests also cover how audio blocks are sliced,
 * padded and passed through. The fixture prepares at 44100 Hz with 512-frame blocks and settles,
 * so every test starts with nothing pending. `processor.changes` and `processor.seenBlocks` record
 * which changes and blocks the DSP received.
 */
#include <gtest/gtest.h>

#include "core/BrisvaneLabsAudioProcessorParameter.h"
#include "tests/core/TestProcessor.h"
#include "tests/support/AllocationCounter.h"

#include <thread>

namespace
{
struct ProcessorService : public ::testing::Test
{
    ProcessorService()
    {
        processor.setRateAndBufferSizeDetails (44100.0, 512);
        processor.prepareToPlay (44100.0, 512);
        processor.settle();
    }

    // Marks each listed parameter as having a DSP change pending, as a host value change would.
    void raise (std::initializer_list<int> indexes)
    {
        for (int i : indexes)
            processor.param (i).setChangePending (Parameter::ChangeDsp);
    }

    TestProcessor processor;
};

/** Holds the callback lock on another thread, as the host's audio thread does during a block. */
class RunningBlock
{
public:
    // The constructor does not return until the thread holds the lock. This guarantees the test's
    // calls run against a held lock rather than racing the thread.
    explicit RunningBlock (const juce::CriticalSection& lock)
        : thread ([this, &lock]
          {
              const juce::ScopedLock sl (lock);
              entered = true;

              while (! finished)
                  std::this_thread::yield();
          })
    {
        while (! entered)
            std::this_thread::yield();
    }

    // Lets the thread leave its loop, which releases the lock, then waits for it to end.
    ~RunningBlock()
    {
        finished = true;
        thread.join();
    }

private:
    // Shared between the test thread and the holding thread, hence atomic.
    std::atomic<bool> entered { false }, finished { false };
    std::thread thread;
};
} // namespace

TEST_F (ProcessorService, PolledParametersAreAppliedAfterEveryChunk)
{
    EXPECT_EQ (processor.getPolledParameters(), std::vector<int> { TestProcessor::polled });

    // A polled parameter is applied on the very next chunk, and its pending bit is cleared.
    raise ({ TestProcessor::polled });
    processor.syncParametersOnAudioThread (32);
    EXPECT_EQ (processor.changes, std::vector<int> { TestProcessor::polled });
    EXPECT_FALSE (processor.param (TestProcessor::polled).isChangePending (Parameter::ChangeDsp));
}

TEST_F (ProcessorService, RoundRobinLooksAtOneParameterPer32Frames)
{
    raise ({ TestProcessor::level, TestProcessor::bypass, TestProcessor::choice, TestProcessor::frequency });

    // The counter advances before the index is taken: the first chunk looks at parameter 1.
    for (int chunk = 0; chunk < TestProcessor::numParameters; ++chunk)
        processor.syncParametersOnAudioThread (32);

    // Level is looked at last because the walk begins at 1 and reaches it only after wrapping
    // around.
    const std::vector<int> expected { TestProcessor::bypass, TestProcessor::choice,
                                      TestProcessor::frequency, TestProcessor::level };
    EXPECT_EQ (processor.changes, expected);
}

TEST_F (ProcessorService, ShortChunksAdvanceTheRoundRobinByTheirFrames)
{
    raise ({ TestProcessor::bypass });

    // 16 frames are half of the 32 needed for one step, so nothing is applied until the second
    // 16-frame chunk completes the step.
    processor.syncParametersOnAudioThread (16);
    EXPECT_TRUE (processor.changes.empty());

    processor.syncParametersOnAudioThread (16);
    EXPECT_EQ (processor.changes, std::vector<int> { TestProcessor::bypass });
}

TEST_F (ProcessorService, FrameCounterRestartsAboveOneBillion)
{
    // A single chunk of a billion frames pushes the frame counter past its limit. The next
    // 32-frame chunk is expected to reach level, so the counter restarts at a known point.
    processor.syncParametersOnAudioThread (1000000000);
    raise ({ TestProcessor::level });

    processor.syncParametersOnAudioThread (32);
    EXPECT_EQ (processor.changes, std::vector<int> { TestProcessor::level });
}

TEST_F (ProcessorService, ChangeArrivingDuringParameterChangedIsKept)
{
    bool hostSetsAgain = true;
    // `std::exchange` makes the host set the value only on the first callback.
    processor.onParameterChanged = [&] (int index)
    {
        if (index == TestProcessor::polled && std::exchange (hostSetsAgain, false))
            processor.getHostParameter (TestProcessor::polled)->setValue (0.75f);
    };

    raise ({ TestProcessor::polled });
    processor.syncParametersOnAudioThread (32);
    // The value set from inside the callback must keep the bit pending, so the second sync applies
    // the parameter again.
    EXPECT_TRUE (processor.param (TestProcessor::polled).isChangePending (Parameter::ChangeDsp));

    processor.syncParametersOnAudioThread (32);
    EXPECT_EQ (processor.changes, (std::vector<int> { TestProcessor::polled, TestProcessor::polled }));
}

TEST_F (ProcessorService, FlushWhileBlocksRunIsLimitedByTheBlockSize)
{
    // At 64-frame blocks with the host prepared, the first flush applies only level and bypass of
    // the four raised.
    processor.setRateAndBufferSizeDetails (44100.0, 64);
    raise ({ TestProcessor::level, TestProcessor::bypass, TestProcessor::choice, TestProcessor::frequency });

    processor.flushParameterChanges();
    EXPECT_EQ (processor.changes, (std::vector<int> { TestProcessor::level, TestProcessor::bypass }));

    // After `releaseResources`, no limit applies and the remaining two are applied too.
    processor.releaseResources();
    processor.flushParameterChanges();
    EXPECT_EQ (processor.changes.size(), 4u) << "with the host stopped everything pending is applied";
}

TEST_F (ProcessorService, FlushPicksUpBitsRaisedAgainByParameterChanged)
{
    processor.releaseResources();
    // The callback raises level while frequency is being applied. The flush must loop until that
    // new bit is applied as well.
    processor.onParameterChanged = [&] (int index)
    {
        if (index == TestProcessor::frequency)
            processor.param (TestProcessor::level).setChangePending (Parameter::ChangeDsp);
    };

    raise ({ TestProcessor::frequency });
    processor.flushParameterChanges();

    EXPECT_EQ (processor.changes, (std::vector<int> { TestProcessor::frequency, TestProcessor::level }));
}

TEST_F (ProcessorService, FlushEndsTheEditedInEditorMarkUnlessTheDspIsRemote)
{
    processor.getController().editedInEditor = true;
    processor.flushParameterChanges();
    EXPECT_FALSE (processor.getController().editedInEditor);

    // A peer that accepts every message and never returns one.
    struct NullPeer : DataInterface::RemotePeer
    {
        bool sendMessage (juce::int32, const juce::var&) override { return true; }
        bool receiveMessage (juce::int32&, juce::var&) override { return false; }
    } peer;

    // With a remote peer, the flush leaves the editor mark set and applies nothing locally.
    processor.setRemotePeer (&peer);
    processor.getController().editedInEditor = true;
    raise ({ TestProcessor::level });
    processor.flushParameterChanges();

    EXPECT_TRUE (processor.getController().editedInEditor);
    EXPECT_TRUE (processor.changes.empty());
    // Detaches the peer before it goes out of scope at the end of the test body, while the
    // fixture's processor lives on.
    processor.setRemotePeer (nullptr);
}

TEST_F (ProcessorService, TryFlushLeavesChangesToARunningBlock)
{
    raise ({ TestProcessor::level });

    {
        // While another thread holds the callback lock, `tryFlushParameterChanges` gives up
        // instead of waiting and leaves the change pending.
        RunningBlock block (processor.getCallbackLock());
        EXPECT_FALSE (processor.tryFlushParameterChanges());
    }

    EXPECT_TRUE (processor.changes.empty());
    EXPECT_TRUE (processor.tryFlushParameterChanges());
    EXPECT_EQ (processor.changes, std::vector<int> { TestProcessor::level });
}

TEST_F (ProcessorService, SampleRateChangeRenotifiesRateDependentParameters)
{
    // Preparing again at the same rate marks nothing. A new rate marks only the rate-dependent
    // frequency parameter, not level.
    processor.prepareToPlay (44100.0, 512);
    EXPECT_FALSE (processor.param (TestProcessor::frequency).isChangePending (Parameter::ChangeAll));

    processor.prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor.param (TestProcessor::frequency).isChangePending (Parameter::ChangeAll));
    EXPECT_FALSE (processor.param (TestProcessor::level).isChangePending (Parameter::ChangeAll));
    EXPECT_EQ (processor.getPreparedSampleRate(), 48000.0);
}

//==============================================================================
namespace
{
// Each sample is 0.001 × (i + 1) + c; for example, channel 1 sample 0 is 1.001. No sample is zero,
// so a cleared or altered sample shows up in a memcmp.
juce::AudioBuffer<float> makeRamp (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, 0.001f * (float) (i + 1) + (float) c);

    return buffer;
}
} // namespace

TEST_F (ProcessorService, FloatBlocksPassThroughBitIdentical)
{
    // Sizes around the prepared 512 frames. For example, 513 must arrive as 512 + 1, and 4096 as
    // slices of at most 512 that add up to 4096.
    for (const int samples : { 1, 511, 512, 513, 4096 })
    {
        auto buffer = makeRamp (2, samples);
        const auto original = buffer;
        juce::MidiBuffer midi;

        processor.seenBlocks.clear();
        processor.processBlock (buffer, midi);

        int carried = 0;

        for (const auto& seen : processor.seenBlocks)
        {
            EXPECT_EQ (seen.channels, 2);
            EXPECT_LE (seen.samples, 512) << "a block longer than announced is carried in slices";
            EXPECT_FALSE (seen.hostBypassed);
            carried += seen.samples;
        }

        EXPECT_EQ (carried, samples);

        for (int c = 0; c < 2; ++c)
            EXPECT_EQ (std::memcmp (buffer.getReadPointer (c), original.getReadPointer (c), sizeof (float) * (size_t) samples), 0);
    }
}

TEST_F (ProcessorService, FloatBlocksAllocateNothing)
{
    {
        // Proves that the counter sees JUCE buffer allocations, so the zero count below means
        // something.
        const AllocationCounter probe;
        const juce::AudioBuffer<double> perBlockScratch (2, 64);
        ASSERT_GT (probe.getCount(), 0) << "the count sees JUCE's buffers";
    }

    // Reserving the record's capacity up front keeps the test processor's own bookkeeping out of
    // the count.
    processor.seenBlocks.reserve (32);   // the test processor's own record of the blocks
    juce::MidiBuffer midi;

    for (const int samples : { 1, 512, 513, 4096 })
    {
        auto stereo = makeRamp (2, samples);
        auto mono = makeRamp (1, samples);
        processor.seenBlocks.clear();

        const AllocationCounter allocations;
        processor.processBlock (stereo, midi);
        // A mono block on the bypass path covers the channel padding as well.
        processor.processBlockBypassed (mono, midi);

        EXPECT_EQ (allocations.getCount(), 0) << samples << " frames";
    }
}

TEST_F (ProcessorService, MissingInputChannelsReachTheDspCleared)
{
    auto mono = makeRamp (1, 64);
    const auto original = mono;
    juce::MidiBuffer midi;

    // A mono block reaches the DSP as two channels marked host-bypassed. The added channel is
    // cleared (0.0, not a ramp value), and the caller's mono buffer is left unchanged.
    processor.processBlockBypassed (mono, midi);

    ASSERT_EQ (processor.seenBlocks.size(), 1u);
    EXPECT_EQ (processor.seenBlocks[0].channels, 2);
    EXPECT_TRUE (processor.seenBlocks[0].hostBypassed);
    EXPECT_EQ (processor.firstSampleOfLastChannel, 0.0);
    EXPECT_EQ (std::memcmp (mono.getReadPointer (0), original.getReadPointer (0), sizeof (float) * 64), 0);
}

TEST_F (ProcessorService, DoubleBlocksGoStraightToTheDsp)
{
    juce::AudioBuffer<double> buffer (2, 2048);
    buffer.clear();
    juce::MidiBuffer midi;

    // Double-precision blocks are not sliced: a 2048-frame block arrives whole even though 512 was
    // announced.
    processor.processBlock (buffer, midi);

    ASSERT_EQ (processor.seenBlocks.size(), 1u);
    EXPECT_EQ (processor.seenBlocks[0].samples, 2048);
}
