/*
 * Tests the plugin processor as a host sees it: the parameter bridges it exposes, programs backed
 * by preset records, saved and restored state, undo merging of editor edits, and which changes
 * reach the host, the DSP and the editor. HostEar records every value and gesture notification
 * from the host parameters. The ProcessorHostInterface fixture prepares a TestProcessor and points
 * its edit clock at the fixture's now field, so tests move time by adding to now. Tests drive the
 * processor through host parameters or setParameterFromEditor, then check change bits, the undo
 * history and what the ear heard.
 */
#include <gtest/gtest.h>

#include "core/BrisvaneLabsAudioProcessorParameter.h"
#include "core/HostState.h"
#include "tests/core/TestProcessor.h"

#include <limits>
#include <thread>

namespace
{
/** What the host hears: value changes and gestures of every host parameter. */
struct HostEar : public juce::AudioProcessorParameter::Listener
{
    // Registers on every host parameter at construction and unregisters in the destructor, so an
    // ear must not outlive the processor it holds a reference to.
    explicit HostEar (BrisvaneLabsAudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~HostEar() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    // Indexes are recorded as the callback passes them; in the reordered test, choice arrives as
    // 1, its host position.
    void parameterValueChanged (int index, float value) override   { values.push_back ({ index, value }); }
    void parameterGestureChanged (int index, bool starting) override { gestures.push_back ({ index, starting }); }

    BrisvaneLabsAudioProcessor& processor;
    std::vector<std::pair<int, float>> values;
    std::vector<std::pair<int, bool>> gestures;
};

struct ProcessorHostInterface : public ::testing::Test
{
    // The clock lambda captures this and reads now on each call, so later changes to now apply to
    // every edit.
    ProcessorHostInterface()
    {
        processor.prepareToPlay (44100.0, 512);
        processor.settle();
        processor.setEditClock ([this] { return now; });
    }

    // Takes a host index; in the default order the tests pass TestProcessor's parameter
    // enumerators directly.
    juce::AudioProcessorParameter& host (int index) { return *processor.getParameters()[index]; }

    juce::MemoryBlock saveState()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // The XML text must parse, because the parse result is dereferenced without a check.
    static juce::MemoryBlock stateBlockOf (const juce::String& xmlText)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
        return block;
    }

    /** A block laid out as copyXmlToBinary lays it out, around any text. */
    static juce::MemoryBlock rawStateBlock (const juce::String& text)
    {
        // Header, then the UTF-8 byte count, the text and a zero byte. Any text can go in, even
        // malformed or truncated XML, which copyXmlToBinary could never produce from an element.
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) text.getNumBytesAsUTF8());
        out << text;
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    // A snapshot of each plain value in index order, compared with == to show that nothing moved.
    std::vector<double> values()
    {
        std::vector<double> result;

        for (int i = 0; i < TestProcessor::numParameters; ++i)
            result.push_back (processor.param (i).getValue());

        return result;
    }

    // Time returned by the edit clock; tests add to it to place edits inside or outside the merge
    // window.
    juce::uint32 now = 100000;
    TestProcessor processor;
};
} // namespace

TEST_F (ProcessorHostInterface, BridgesDescribeTheirParameters)
{
    ASSERT_EQ (processor.getParameters().size(), TestProcessor::numParameters);

    // getName (3) is asked for at most three characters, but the whole name is expected.
    EXPECT_EQ (host (TestProcessor::level).getName (3), "Level") << "the whole key, whatever the length";
    EXPECT_EQ (host (TestProcessor::level).getLabel(), "%");
    // 0x7fffffff is JUCE's default step count for a continuous parameter, which agrees with
    // isDiscrete being false.
    EXPECT_EQ (host (TestProcessor::level).getNumSteps(), 0x7fffffff);
    EXPECT_FALSE (host (TestProcessor::level).isDiscrete());
    EXPECT_TRUE (host (TestProcessor::level).getAllValueStrings().isEmpty());
    // Normalised 0.25 formats as "25.0", consistent with level spanning 0 to 100 with one decimal;
    // the length limit 2 is not applied.
    EXPECT_EQ (host (TestProcessor::level).getText (0.25f, 2), "25.0");

    EXPECT_TRUE (host (TestProcessor::bypass).isBoolean());
    EXPECT_EQ (host (TestProcessor::bypass).getNumSteps(), 2);

    EXPECT_FALSE (host (TestProcessor::choice).isBoolean());
    EXPECT_EQ (host (TestProcessor::choice).getNumSteps(), 3);
    EXPECT_EQ (host (TestProcessor::choice).getAllValueStrings(), juce::StringArray ({ "Raw", "Mid", "Wide" }));
    EXPECT_EQ (host (TestProcessor::choice).getCurrentValueAsText(), "Wide");

    EXPECT_FALSE (host (TestProcessor::polled).isAutomatable());
    EXPECT_TRUE (host (TestProcessor::polled).isMetaParameter());
    EXPECT_TRUE (host (TestProcessor::level).isAutomatable());
    EXPECT_FALSE (host (TestProcessor::level).isMetaParameter());

    EXPECT_FLOAT_EQ (host (TestProcessor::level).getDefaultValue(), 0.2f) << "the default of the current preset";
}

TEST_F (ProcessorHostInterface, TextsFromTheHostNeverGiveValuesOutsideTheRange)
{
    auto& level = host (TestProcessor::level);
    // After the host sets 0.3, texts map through the plain range and clamp to 0 to 1; unreadable
    // or non-finite text returns the current 0.3.
    level.setValue (0.3f);

    EXPECT_FLOAT_EQ (level.getValueForText ("75"), 0.75f);
    EXPECT_FLOAT_EQ (level.getValueForText ("150"), 1.0f);
    EXPECT_FLOAT_EQ (level.getValueForText ("-20"), 0.0f);
    EXPECT_FLOAT_EQ (level.getValueForText ("loud"), 0.3f) << "an unreadable text keeps the current value";
    EXPECT_FLOAT_EQ (level.getValueForText ("nan"), 0.3f);
}

TEST_F (ProcessorHostInterface, HostValueReachesTheDspWithoutAnEcho)
{
    // A host write raises the DSP and editor bits but not the host bit, since the host already
    // holds the value, and it adds no undo step.
    host (TestProcessor::level).setValue (0.6f);

    auto& level = processor.param (TestProcessor::level);
    EXPECT_NEAR (level.getValue(), 60.0, 1.0e-4);
    EXPECT_TRUE (level.isChangePending (Parameter::ChangeDsp | Parameter::ChangeEditor));
    EXPECT_FALSE (level.isChangePending (Parameter::ChangeHost));
    EXPECT_FALSE (processor.getController().getHistory().canUndo());
}

TEST_F (ProcessorHostInterface, HostBypassAndBypassParameterAreOneValue)
{
    auto* bypass = processor.getBypassParameter();
    // The bypass parameter JUCE asks for is the same object as host parameter bypass.
    ASSERT_EQ (bypass, &host (TestProcessor::bypass));

    bypass->setValue (1.0f);
    EXPECT_TRUE (processor.param (TestProcessor::bypass).getValueBool());

    // The editor turns bypass on, then the host turns it off: the host's later write must win.
    processor.setParameterFromEditor (TestProcessor::bypass, 1.0f);
    bypass->setValue (0.0f);
    EXPECT_FALSE (processor.param (TestProcessor::bypass).getValueBool()) << "the host's un-bypass must un-bypass";
    EXPECT_EQ (bypass->getValue(), 0.0f);

    bypass->setValue (1.0f);
    // The state saved while bypass is on must bring it back in a fresh instance.
    TestProcessor restored;
    const auto state = saveState();
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (restored.getBypassParameter()->getValue(), 1.0f) << "the bypass is kept with the state";
}

TEST_F (ProcessorHostInterface, HostOrderMapsHostIndexesToParameters)
{
    // The order lists a parameter index for each host position. Host 0 is parameter 4 (Frequency),
    // level (parameter 0) sits at host index 4, and bypass (parameter 1) sits at host 3.
    TestProcessor reordered ({ 4, 3, 2, 1, 0 });

    EXPECT_EQ (reordered.getParameters()[0]->getName (0), "Frequency");
    EXPECT_EQ (reordered.getHostIndex (TestProcessor::level), 4);
    EXPECT_EQ (reordered.getBypassParameter(), reordered.getParameters()[3]);

    HostEar ear (reordered);
    // One editor edit of choice reaches the host once, at choice's host index 1.
    reordered.setParameterFromEditor (TestProcessor::choice, 0.0f);
    ASSERT_EQ (ear.values.size(), 1u);
    EXPECT_EQ (ear.values[0].first, 1);
}

//==============================================================================
TEST_F (ProcessorHostInterface, ProgramsAreThePresetRecords)
{
    // Four programs: two factory presets followed by two user slots.
    ASSERT_EQ (processor.getNumPrograms(), 4);
    EXPECT_EQ (processor.getProgramName (0), "First");
    EXPECT_EQ (processor.getProgramName (1), "Second");
    EXPECT_EQ (processor.getProgramName (2), "USER001");
    EXPECT_EQ (processor.getProgramName (3), "USER002");

    processor.setCurrentProgram (1);
    EXPECT_EQ (processor.getCurrentProgram(), 1);
    // Program 1 sets level to 80; changes records parameter indexes delivered to the DSP.
    EXPECT_DOUBLE_EQ (processor.param (TestProcessor::level).getValue(), 80.0);
    EXPECT_FALSE (processor.changes.empty()) << "the lock was free, so the change was flushed";

    processor.changeProgramName (1, "Renamed");
    EXPECT_EQ (processor.getProgramName (1), "Renamed");
}

TEST_F (ProcessorHostInterface, ChoosingAnEmptyUserSlotChangesNothing)
{
    processor.setCurrentProgram (1);
    const auto before = values();

    // Program 3 is a user slot expected to be empty: the current program stays 1 and no value
    // moves.
    processor.setCurrentProgram (3);

    EXPECT_EQ (processor.getCurrentProgram(), 1);
    EXPECT_EQ (values(), before);
}

TEST_F (ProcessorHostInterface, HostProgramAndStateChangesAskTheHostToReadTheValuesAgain)
{
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        // Counts only notifications flagged programChanged.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            programChanges += details.programChanged ? 1 : 0;
        }
        int programChanges = 0;
    } listener;

    processor.addListener (&listener);
    HostEar ear (processor);
    const auto state = stateBlockOf ("<BVRVantelle level=\"42.0\"/>");

    // A program change and a state restore must each produce exactly one programChanged notice.
    const std::vector<std::pair<const char*, std::function<void()>>> changes {
        { "program", [this] { processor.setCurrentProgram (1); } },
        { "state", [&] { processor.setStateInformation (state.getData(), (int) state.getSize()); } },
    };

    // The request reaches the host from the message thread once the host's
    // call has returned: called back from inside it, a host may block.
    const auto deliverMessages = [&listener]
    {
        // Pumps the message loop in 2 ms slices, at most 500 times, and stops as soon as a notice
        // has arrived.
        for (int round = 0; round < 500 && listener.programChanges == 0; ++round)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    };

    for (const auto& [name, change] : changes)
    {
        listener.programChanges = 0;
        change();
        // Zero notices straight after the call show that the notice is deferred rather than sent
        // inside it.
        EXPECT_EQ (listener.programChanges, 0) << name << ": not from inside the host's call";
        deliverMessages();
        EXPECT_EQ (listener.programChanges, 1) << name;
        EXPECT_TRUE (ear.values.empty()) << name << ": values must not reach the host as edits";

        // After either change, the sync is expected to find nothing unsent, so both paths already
        // mark every value as known to the host.
        processor.syncAllParametersToHost();
        EXPECT_TRUE (ear.values.empty()) << name << ": the host already knows every value";
    }

    listener.programChanges = 0;
    processor.setCurrentProgram (3);
    // 20 ms of dispatching gives any deferred notice time to arrive, so a count of zero means none
    // was queued.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (listener.programChanges, 0) << "an empty user slot changes nothing";

    processor.removeListener (&listener);
}

//==============================================================================
TEST_F (ProcessorHostInterface, StateTravelsAsDisplayTexts)
{
    // 0.3333 normalised is 33.33, saved with one decimal as "33.3", and choice step 0 saves as its
    // text "Raw".
    processor.setParameterFromEditor (TestProcessor::level, 0.3333f);
    processor.setParameterFromEditor (TestProcessor::choice, 0.0f);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (saveState().getData(), (int) saveState().getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()),
               "<BVRVantelle level=\"33.3\" bypass=\"Off\" polled=\"0.00\" choice=\"Raw\" frequency=\"1000\"/>");

    TestProcessor other;
    const auto state = saveState();
    // Because the state stores display texts, the other instance reads back 33.3, not 33.33.
    other.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_DOUBLE_EQ (other.param (TestProcessor::level).getValue(), 33.3);
    EXPECT_EQ (other.param (TestProcessor::choice).getValueInt(), 0);
}

TEST_F (ProcessorHostInterface, RestoreResetsPresetsAndLinksTheABStates)
{
    processor.setCurrentProgram (1);
    auto& manager = processor.getParamManager();
    // Unlinking A/B and selecting state 1 first makes the restore's reset to linked A/B with state
    // 0 visible.
    manager.abLinked = false;
    manager.activeState = 1;

    // A lower-case element name holding only the level attribute.
    const auto state = stateBlockOf ("<bvrvantelle level=\"42.0\"/>");
    processor.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (manager.abLinked);
    EXPECT_EQ (manager.activeState, 0);
    EXPECT_DOUBLE_EQ (processor.param (TestProcessor::level).getValue(), 42.0) << "the element name ignores case";
    // choice is missing from the state, so it takes preset 0's value, step 2.
    EXPECT_EQ (processor.param (TestProcessor::choice).getValueInt(), 2) << "a missing attribute falls back to preset 0";
    EXPECT_DOUBLE_EQ (manager.stateA.getValue (TestProcessor::level), 42.0);
    EXPECT_DOUBLE_EQ (manager.stateB.getValue (TestProcessor::level), 42.0);
    EXPECT_TRUE (processor.param (TestProcessor::level).isChangePending (Parameter::ChangeDsp));
}

TEST_F (ProcessorHostInterface, UnusableStateLeavesTheInstanceAsItIs)
{
    processor.setCurrentProgram (1);
    processor.setParameterFromEditor (TestProcessor::level, 0.9f);
    const auto before = values();

    // Six unusable inputs: null with size 0, text without a header, a saved state cut in half,
    // another plugin's element, a tag cut off before it closes, and 100000 nested elements. Each
    // must leave values and program untouched.
    const char garbage[] = "not a state at all";
    juce::MemoryBlock truncated = saveState();
    // Halving the size keeps the header's length field but drops the tail of the text.
    truncated.setSize (truncated.getSize() / 2);
    const auto foreign = stateBlockOf ("<OtherPlugin level=\"1.0\"/>");
    const auto cutInsideTheTag = rawStateBlock ("<BVRVantelle level=\"10.0\"");
    const auto deeplyNested = rawStateBlock ("<BVRVantelle level=\"10.0\">" + juce::String::repeatedString ("<a>", 100000)
                                             + juce::String::repeatedString ("</a>", 100000) + "</BVRVantelle>");

    const std::vector<std::pair<const void*, int>> blocks {
        { nullptr, 0 },
        { garbage, (int) sizeof (garbage) },
        { truncated.getData(), (int) truncated.getSize() },
        { foreign.getData(), (int) foreign.getSize() },
        { cutInsideTheTag.getData(), (int) cutInsideTheTag.getSize() },
        { deeplyNested.getData(), (int) deeplyNested.getSize() },
    };

    for (const auto& [data, size] : blocks)
    {
        processor.setStateInformation (data, size);
        EXPECT_EQ (values(), before);
        EXPECT_EQ (processor.getCurrentProgram(), 1);
    }
}

//==============================================================================
TEST_F (ProcessorHostInterface, EditsMergeIntoUndoStepsByTime)
{
    // now starts at 100000. Edits 30 and then 20 later merge into one step, and an edit 1500 later
    // starts a second step.
    auto& history = processor.getController().getHistory();

    processor.setParameterFromEditor (TestProcessor::level, 0.30f);
    now += 30;
    processor.setParameterFromEditor (TestProcessor::level, 0.35f);
    EXPECT_EQ (history.getNumUndoable(), 1);
    // The merged step keeps level's value from before the first edit, 0.2.
    EXPECT_FLOAT_EQ (history.getStepBeforePosition()->normalisedValue, 0.2f);

    now += 20;
    // An edit of another parameter inside the window turns the step into a parameter group.
    processor.setParameterFromEditor (TestProcessor::choice, 0.0f);
    EXPECT_EQ (history.getNumUndoable(), 1);
    EXPECT_EQ (history.getStepBeforePosition()->kind, UndoStep::parameterGroup);

    now += 1500;
    processor.setParameterFromEditor (TestProcessor::level, 0.5f);
    EXPECT_EQ (history.getNumUndoable(), 2);
    EXPECT_TRUE (processor.getController().historyChanged);

    // Undo removes only the second step, so level goes back to 0.35, the end of the first step.
    ASSERT_TRUE (processor.getController().undo());
    EXPECT_FLOAT_EQ (processor.param (TestProcessor::level).getValueNormalised(), 0.35f);
}

TEST_F (ProcessorHostInterface, EditsThatRecordNothingStillSetAndTellTheHost)
{
    HostEar ear (processor);
    auto& history = processor.getController().getHistory();

    // level is set to its current 0.2, frequency is not undoable, and choice is edited inside an
    // edit begun with beginParameterEdit. The count is taken after beginParameterEdit so that only
    // choice's edit is measured.
    processor.setParameterFromEditor (TestProcessor::level, 0.2f);
    processor.setParameterFromEditor (TestProcessor::frequency, 0.5f);
    processor.getController().beginParameterEdit (TestProcessor::choice);
    const int stepsOfTheDrag = history.getNumUndoable();
    processor.setParameterFromEditor (TestProcessor::choice, 0.0f);

    EXPECT_EQ (history.getNumUndoable(), stepsOfTheDrag) << "same value, not undoable and a drag record nothing themselves";
    // Each of the three edits still reaches the host once.
    EXPECT_EQ (ear.values.size(), 3u);
    EXPECT_TRUE (processor.param (TestProcessor::level).isChangePending (Parameter::ChangeEditor));
    EXPECT_FALSE (processor.param (TestProcessor::level).isChangePending (Parameter::ChangeHost));
    EXPECT_TRUE (processor.getController().presetModified);
    EXPECT_FALSE (processor.getController().abStatesEqual);

    // Indexes outside 0 to numParameters - 1 are ignored: nothing reaches the host.
    processor.setParameterFromEditor (-1, 0.5f);
    processor.setParameterFromEditor (TestProcessor::numParameters, 0.5f);
    EXPECT_EQ (ear.values.size(), 3u);
}

TEST_F (ProcessorHostInterface, EditorValuesOutsideZeroToOneAreClampedOrRefused)
{
    HostEar ear (processor);
    auto& controller = processor.getController();
    auto& level = processor.param (TestProcessor::level);
    const float before = level.getValueNormalised();
    const float infinity = std::numeric_limits<float>::infinity();

    // Non-finite editor values are dropped before any state changes: no undo step, no modified
    // flags, no host notice and no change bits.
    for (const float refused : { std::numeric_limits<float>::quiet_NaN(), infinity, -infinity })
    {
        processor.setParameterFromEditor (TestProcessor::level, refused);

        EXPECT_EQ (controller.getHistory().getNumUndoable(), 0) << refused;
        EXPECT_FALSE (controller.presetModified) << refused;
        EXPECT_FALSE (controller.editedInEditor) << refused;
        EXPECT_TRUE (ear.values.empty()) << refused;
        EXPECT_EQ (level.getValueNormalised(), before) << refused;
        EXPECT_FALSE (level.isChangePending (Parameter::ChangeAll)) << refused;
    }

    struct Clamped { float given, set; };

    // Finite values outside 0 to 1 are clamped before they are stored, so the host's notice and
    // its later getValue agree.
    for (const auto& c : { Clamped { 1.5f, 1.0f }, Clamped { -0.5f, 0.0f } })
    {
        ear.values.clear();
        processor.setParameterFromEditor (TestProcessor::level, c.given);

        EXPECT_EQ (level.getValueNormalised(), c.set) << c.given;
        EXPECT_EQ (host (TestProcessor::level).getValue(), c.set) << c.given;
        const std::vector<std::pair<int, float>> told { { TestProcessor::level, c.set } };
        EXPECT_EQ (ear.values, told) << "the host hears what it will read back: " << c.given;
    }
}

TEST_F (ProcessorHostInterface, EditReachesTheDspAtOnceOnlyWhenNoBlockRuns)
{
    // While no block holds the callback lock, the edit is delivered to the DSP at once.
    processor.setParameterFromEditor (TestProcessor::level, 0.7f);
    EXPECT_EQ (processor.changes, std::vector<int> { TestProcessor::level });
    EXPECT_FALSE (processor.getController().editedInEditor) << "the flush delivered the edit";

    processor.changes.clear();
    std::atomic<bool> entered { false }, done { false };
    // This thread holds the callback lock as a running block would. The main thread waits for
    // entered, so the edit below is sure to meet the held lock.
    std::thread audio ([&]
    {
        const juce::ScopedLock sl (processor.getCallbackLock());
        entered = true;

        while (! done)
            std::this_thread::yield();
    });

    while (! entered)
        std::this_thread::yield();

    processor.setParameterFromEditor (TestProcessor::level, 0.8f);
    done = true;
    audio.join();

    // With the lock taken the edit is not delivered: it stays pending as ChangeDsp, and
    // editedInEditor stays set.
    EXPECT_TRUE (processor.changes.empty());
    EXPECT_TRUE (processor.param (TestProcessor::level).isChangePending (Parameter::ChangeDsp));
    EXPECT_TRUE (processor.getController().editedInEditor);
}

TEST_F (ProcessorHostInterface, SyncSendsOnlyWhatTheHostWasNotTold)
{
    HostEar ear (processor);

    processor.setParameterFromEditor (TestProcessor::level, 0.4f);
    // Forced setValue raises every bit including ChangeHost, unlike the editor edit of level,
    // whose host notice already went out.
    processor.param (TestProcessor::polled).setValue (true, 0.5);
    processor.param (TestProcessor::choice).setValue (true, 0.0);
    ear.values.clear();
    processor.changes.clear();

    processor.syncAllParametersToHost();

    // Only polled and choice are sent, in index order; of these, only polled is expected in
    // changes.
    const std::vector<std::pair<int, float>> expected { { TestProcessor::polled, 0.5f }, { TestProcessor::choice, 0.0f } };
    EXPECT_EQ (ear.values, expected);
    EXPECT_EQ (processor.changes, std::vector<int> { TestProcessor::polled });
}

TEST_F (ProcessorHostInterface, GesturesReachTheHost)
{
    HostEar ear (processor);

    // Begin and end on a parameter index reach the host as a start gesture followed by an end
    // gesture.
    processor.beginParameterGesture (TestProcessor::choice);
    processor.endParameterGesture (TestProcessor::choice);

    const std::vector<std::pair<int, bool>> expected { { TestProcessor::choice, true }, { TestProcessor::choice, false } };
    EXPECT_EQ (ear.gestures, expected);
}

TEST_F (ProcessorHostInterface, RefreshTellsTheProcessorsListeners)
{
    struct Listener : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override { ++calls; }
        int calls = 0;
    } listener;

    processor.addListener (&listener);
    // With level pending for the DSP, refreshHostDisplay is expected to notify the processor's
    // listeners once and deliver level.
    processor.param (TestProcessor::level).setChangePending (Parameter::ChangeDsp);
    processor.refreshHostDisplay();
    processor.removeListener (&listener);

    EXPECT_EQ (listener.calls, 1);
    EXPECT_EQ (processor.changes, std::vector<int> { TestProcessor::level });
}
