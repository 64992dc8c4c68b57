// Counts every heap allocation and release made on the thread that plays the
// host's audio thread, through the test support's replaced C allocation
// functions, and the locks it waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/LockCounter.h"
#include "tests/support/ReportedLatency.h"

namespace
{
// Everything the audio thread allocates or releases while it processes,
// and the number of locks it waits for.
HeapTraffic audioThreadTraffic;
int audioThreadLocks = 0;

thread_local bool onAudioThread = false;

/** While it exists, the current thread plays the audio thread and its heap traffic and locks are counted. */
struct AudioThreadScope
{
    AudioThreadScope() { onAudioThread = true; }
    ~AudioThreadScope() { onAudioThread = false; }

    AllocationCounter counter { audioThreadTraffic };
    LockCounter locks { audioThreadLocks };
};

void resetCounts()
{
    audioThreadTraffic = {};
    audioThreadLocks = 0;
}

namespace P = ProductParameters;

/** An instance with its editor open, so that the analyser is fed too. */
struct InstanceWithEditor
{
    InstanceWithEditor() { editor.reset (processor.createEditorIfNeeded()); }
    ~InstanceWithEditor() { processor.editorBeingDeleted (editor.get()); }

    BvrSilvaranAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** Every parameter but the phase switches and the bypass set to a new value,
    as a host automating them all would.
*/
void changeParameters (BvrSilvaranAudioProcessor& processor, juce::Random& random)
{
    auto& parameters = processor.getParamManager();

    for (int i = 0; i < parameters.getNumParameters(); ++i)
        if (i != P::phase && i != P::fixedLatency && i != P::bypass)
            parameters.getParameter (i).setValueNormalised (false, Parameter::ChangeAll, random.nextFloat());
}

template <typename Sample>
void fill (juce::AudioBuffer<Sample>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, (Sample) (random.nextDouble() - 0.5));
}

/** Blocks as the plug-in wrapper delivers them: under the callback lock, some
    through the host's bypassed entry point.
*/
template <typename Sample>
void processCounted (BvrSilvaranAudioProcessor& processor, juce::AudioBuffer<Sample>& buffer, bool hostBypassed)
{
    juce::MidiBuffer midi;
    const juce::ScopedLock sl (processor.getCallbackLock());
    const AudioThreadScope audioThread;

    if (hostBypassed)
        processor.processBlockBypassed (buffer, midi);
    else
        processor.processBlock (buffer, midi);
}

struct Mode
{
    const char* name;
    bool linearPhase, fixedLatency, bypass;
};

const Mode modes[] = {
    { "minimum phase", false, false, false },
    { "linear phase", true, false, false },
    { "fixed latency", false, true, false },
    { "linear phase with fixed latency", true, true, false },
    { "bypassed", false, false, true },
    { "bypassed in linear phase", true, false, true },
};
} // namespace

// Globals the allocations escape to, so the compiler cannot drop them.
std::vector<int> escapingVector;
double* volatile escapingBlock = nullptr;

TEST (AudioThread, TheCountsSeeAllocationsAndLocks)
{
    juce::CriticalSection criticalSection;
    std::mutex mutex;
    resetCounts();

    {
        const AudioThreadScope audioThread;
        const juce::HeapBlock<double> block (16);   // malloc
        escapingBlock = block.get();
        escapingVector.assign (100, 1);               // operator new
        std::vector<int>().swap (escapingVector);

        const juce::ScopedLock sl (criticalSection);
        const std::lock_guard<std::mutex> lock (mutex);
        const juce::ScopedTryLock notCounted (criticalSection);
    }

    EXPECT_EQ (audioThreadTraffic.allocations, 2);
    EXPECT_EQ (audioThreadTraffic.releases, 2);
    EXPECT_EQ (audioThreadLocks, 2);
}

TEST (AudioThread, ProcessingAllocatesNothingInAnyModeWhileEveryParameterChanges)
{
    InstanceWithEditor instance;
    auto& processor = instance.processor;
    auto& parameters = processor.getParamManager();
    juce::Random random (1);

    juce::AudioBuffer<float> floatBlock (2, 512);
    juce::AudioBuffer<double> doubleBlock (2, 333);

    for (const auto& mode : modes)
    {
        SCOPED_TRACE (mode.name);
        resetCounts();

        // The mode is switched while blocks run, as an automated host does.
        parameters.getParameter (P::phase).setValue (true, mode.linearPhase ? 1.0 : 0.0);
        parameters.getParameter (P::fixedLatency).setValue (true, mode.fixedLatency ? 1.0 : 0.0);
        parameters.getParameter (P::bypass).setValue (true, mode.bypass ? 1.0 : 0.0);

        for (int block = 0; block < 200; ++block)
        {
            changeParameters (processor, random);
            fill (floatBlock, random);
            fill (doubleBlock, random);

            processCounted (processor, floatBlock, block % 9 == 8);
            processCounted (processor, doubleBlock, false);
        }

        EXPECT_EQ (audioThreadTraffic.allocations, 0);
        EXPECT_EQ (audioThreadTraffic.releases, 0);
    }
}

TEST (AudioThread, ServingEveryItemToAWaitingEditorAllocatesNothingAndWaitsForNoLock)
{
    using Item = BvrSilvaranAudioProcessor::DataItem;
    constexpr int numItems = Item::correlationItem + 1;

    /** Counts the values that the audio thread hands to the data channel. */
    struct ServedCounting : BvrSilvaranAudioProcessor
    {
        juce::var getItemValue (int index) override
        {
            auto value = BvrSilvaranAudioProcessor::getItemValue (index);

            if (onAudioThread && ! value.isVoid())
                ++servedOnAudioThread[(size_t) index];

            return value;
        }

        bool everyItemServedOften() const
        {
            return std::all_of (servedOnAudioThread.begin(), servedOnAudioThread.end(),
                                [] (const auto& count) { return count.load() >= 3; });
        }

        std::array<std::atomic<int>, numItems> servedOnAudioThread {};
    } processor;

    processor.prepareToPlay (44100.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    // The editor's data channel asks for every item on every tick.
    std::atomic<bool> editorOpen { true };
    std::thread editorTicks ([&]
    {
        while (editorOpen)
        {
            processor.processDataReplies();

            for (int item = 0; item < numItems; ++item)
                processor.requestItem (item);

            processor.finishRequests();
            juce::Thread::sleep (2);
        }
    });

    // Long stretches under the callback lock, as long host blocks hold it,
    // make the editor wait, so that the audio thread serves it between
    // chunks; the curve changes now and then, so its item carries values.
    juce::Random random (2);
    juce::AudioBuffer<double> block (2, 512);
    resetCounts();

    for (int stretch = 0; stretch < 100 && ! processor.everyItemServedOften(); ++stretch)
    {
        const juce::ScopedLock sl (processor.getCallbackLock());
        const auto end = juce::Time::getMillisecondCounter() + 100;

        while (juce::Time::getMillisecondCounter() < end)
        {
            processor.getParamManager().getParameter (P::width).setValueNormalised (false, Parameter::ChangeAll,
                                                                                     random.nextFloat());
            fill (block, random);
            processCounted (processor, block, false);
            juce::Thread::sleep (1);
        }
    }

    editorOpen = false;
    editorTicks.join();
    processor.editorBeingDeleted (editor.get());

    for (int item = 0; item < numItems; ++item)
        EXPECT_GE (processor.servedOnAudioThread[(size_t) item].load(), 3) << "item " << item;

    EXPECT_EQ (audioThreadTraffic.allocations, 0);
    EXPECT_EQ (audioThreadTraffic.releases, 0);
    EXPECT_EQ (audioThreadLocks, 0) << "waking the waiting editor must not take a lock";
}

// A phase switch that a host automates is applied between two chunks of a
// block. JUCE's VST3 wrapper listens to the processor and passes a latency
// on to the host, which may wait for its audio thread meanwhile; so the
// audio thread only notes the latency, and the listeners hear of it from the
// message thread.
TEST (AudioThread, APhaseSwitchInABlockTellsNoListenerThereAndWaitsForNoLock)
{
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
                ++(onAudioThread ? onTheAudioThread : elsewhere);
        }

        std::atomic<int> onTheAudioThread { 0 }, elsewhere { 0 };
    } listener;

    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    processor.addListener (&listener);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    auto& phase = processor.getParamManager().getParameter (P::phase);
    juce::AudioBuffer<float> block (2, 512);
    juce::Random random (3);

    for (const bool linear : { true, false, true })
    {
        SCOPED_TRACE (linear ? "to linear phase" : "to minimum phase");
        resetCounts();
        phase.setValueNormalised (false, Parameter::ChangeAll, linear ? 1.0f : 0.0f);

        // Seventeen parameters looked at one per 32 frames: two blocks reach them all.
        for (int i = 0; i < 2; ++i)
        {
            fill (block, random);
            processCounted (processor, block, false);
        }

        EXPECT_EQ (audioThreadTraffic.allocations, 0);
        EXPECT_EQ (audioThreadLocks, 0);

        const int expected = linear ? 6615 : 0;
        const int heardBefore = listener.elsewhere.load();

        EXPECT_EQ (latencyOnceReported (processor, expected), expected);
        EXPECT_EQ (listener.elsewhere.load(), heardBefore + 1);
    }

    EXPECT_EQ (listener.onTheAudioThread.load(), 0);
    processor.removeListener (&listener);
}
