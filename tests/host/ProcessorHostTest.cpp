/*
 * Checks the plug-in's processor through JUCE's VST3 hosting: the names, order and flags of its
 * parameters, its 38 programs, how program changes and state restores reach the host's values and
 * when the plug-in calls back, the preset file a new instance reads, state round trips, refusal of
 * corrupt or foreign state, and bit-identical bypass in float and double. Each test loads its own
 * instance through PluginHost::load. The helpers at the top read the host's values, swap the
 * plug-in's block inside a host state, and look parameters up by name.
 */
#include <gtest/gtest.h>

#include "tests/host/PluginHost.h"

#include <functional>

namespace
{
// Only the first 17 parameters are checked by index; the tests allow more after them.
constexpr int numProductParameters = 17;

// Normalised values as the host sees them, in parameter order.
std::vector<float> hostValues (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;

    for (auto* parameter : plugin.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

// The opening of the plug-in's state element, which PluginHost::stateText also searches for; here
// it is renamed to make a foreign state.
const juce::String stateTag ("<BVRVantelle");

// Parses the host's state XML, replaces the text of its IComponent child with the block's base64
// and serialises it again. This keeps the host's wrapper valid, so only the plug-in's own block is
// bad. The host state must have an IComponent child.
juce::MemoryBlock withComponentState (const juce::MemoryBlock& hostState, const juce::MemoryBlock& component)
{
    auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* child = xml->getChildByName ("IComponent");
    child->deleteAllTextElements();
    child->addTextElement (component.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

// The first parameter whose name, read up to 100 characters, matches exactly; null when none does,
// so callers assert on the result.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}
} // namespace

TEST (ProcessorHost, ParametersInOrderWithTheirFlags)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    const juce::StringArray names { "Frequency", "Bypass", "Analyser In", "Analyser Out", "Slope", "Mix", "Dynamic",
                                    "Reflect", "Even", "Odd", "Analyser Tilt", "Phase", "Fixed Latency", "Stereo Width",
                                    "Filtered Energy Factor (old)", "Analyzer Smoothing", "Filtered Energy Factor" };

    const auto& parameters = plugin->getParameters();
    ASSERT_GE (parameters.size(), numProductParameters);

    for (int i = 0; i < numProductParameters; ++i)
    {
        const auto name = names[i];
        EXPECT_EQ (parameters[i]->getName (100), name);

        // "Analyzer Smoothing" is spelt with a z, so it is expected to be automatable; only the
        // three "Analyser " parameters are not.
        const bool analyser = name.startsWith ("Analyser ");
        EXPECT_EQ (parameters[i]->isAutomatable(), ! analyser) << name;
    }

    EXPECT_EQ (plugin->getBypassParameter(), parameters[1]);
    EXPECT_EQ (parameters[0]->getLabel(), "Hz");
    EXPECT_EQ (parameters[13]->getLabel(), "dB");
    EXPECT_EQ (parameters[11]->getNumSteps(), 2);
    EXPECT_EQ (parameters[15]->getNumSteps(), 3);
    EXPECT_EQ (parameters[0]->getCurrentValueAsText(), "120.0");
    EXPECT_EQ (parameters[11]->getText (1.0f, 100), "Lin. Phase");
}

TEST (ProcessorHost, ThirtyEightProgramsInOrder)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    const juce::StringArray factory { "Default", "Smooth Widener", "Sharp Center", "Snobbish Mono Bass",
                                      "Traditional Disk Mastering", "Morning Coffee (Linear Phase)",
                                      "Subtle LF Control (Linear Phase)", "Advanced Disk Mastering (Linear Phase)" };

    ASSERT_EQ (plugin->getNumPrograms(), 38);

    // User slots follow the eight factory presets: program 8 is USER001 (8 - 7) and program 37 is
    // USER030.
    for (int i = 0; i < 38; ++i)
        EXPECT_EQ (plugin->getProgramName (i), i < 8 ? factory[i] : juce::String::formatted ("USER%03d", i - 7));
}

TEST (ProcessorHost, ProgramChangeLoadsAFactoryPresetButNotAnEmptyUserSlot)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    // Program 3 is the fourth factory preset, which the test expects to set 80 Hz with reflections
    // on.
    plugin->setCurrentProgram (3);
    EXPECT_TRUE (PluginHost::stateText (*plugin).contains ("freq=\"80.0\" "));
    EXPECT_TRUE (PluginHost::stateText (*plugin).contains ("reflect=\"On\""));

    const auto before = PluginHost::stateText (*plugin);
    // Program 10 is USER003; with no preset stored there, the state must stay exactly as it was.
    plugin->setCurrentProgram (10);

    EXPECT_EQ (PluginHost::stateText (*plugin), before);
}

TEST (ProcessorHost, ProgramChangeUpdatesTheHostsValues)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    auto* frequency = findParameter (*plugin, "Frequency");
    auto* reflect = findParameter (*plugin, "Reflect");
    ASSERT_NE (frequency, nullptr);
    ASSERT_NE (reflect, nullptr);

    plugin->setCurrentProgram (3);   // "Snobbish Mono Bass": 80 Hz, reflections on

    // The plug-in's message thread passes "values changed" on to the host's.
    const auto expected = frequency->getValueForText ("80.0");
    // Pumps the message loop 1 ms at a time for up to 10 seconds, because the host's value arrives
    // through messages rather than during the call.
    const auto deadline = juce::Time::getMillisecondCounter() + 10000;

    while (frequency->getValue() != expected && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);

    EXPECT_EQ (frequency->getCurrentValueAsText(), "80.0");
    EXPECT_EQ (frequency->getValue(), frequency->getValueForText ("80.0"));
    // Reflect is a switch, so 1.0 is On.
    EXPECT_EQ (reflect->getValue(), 1.0f);
    EXPECT_EQ (plugin->getCurrentProgram(), 3);
}

TEST (ProcessorHost, TheHostHearsOfNewValuesOnlyAfterItsOwnCallReturned)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    auto editor = PluginHost::openEditorInWindow (*plugin);
    ASSERT_NE (editor, nullptr);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    // JUCE's host turns a restartComponent on its message thread straight into
    // this call, so it shows when the plug-in called back into the host.
    struct RestartRecorder : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        // Counts only program-change notifications, split by whether the host's call was still
        // running when each arrived.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.programChanged)
                ++(insideHostCall ? restartsInside : restartsAfter);
        }

        bool insideHostCall = false;
        int restartsInside = 0, restartsAfter = 0;
    } recorder;

    plugin->addListener (&recorder);
    auto* frequency = findParameter (*plugin, "Frequency");
    ASSERT_NE (frequency, nullptr);

    const auto state = PluginHost::saveState (*plugin);
    const auto frequencyBefore = frequency->getCurrentValueAsText();
    ASSERT_NE (frequencyBefore, "80.0");

    struct HostCall { const char* name; std::function<void()> call; juce::String frequencyAfter; int restartsInside; };

    // JUCE's own edit controller asks for one restart inside setComponentState,
    // as the VST3 SDK's controllers do; the plug-in adds none.
    const HostCall hostCalls[] {
        { "program change", [&] { plugin->setCurrentProgram (3); }, "80.0", 0 },
        { "state restore", [&] { plugin->setStateInformation (state.getData(), (int) state.getSize()); }, frequencyBefore, 1 },
    };

    for (const auto& c : hostCalls)
    {
        // The flag is raised only around c.call(), so any restart sent during the call counts as
        // inside it and any later one counts as after.
        recorder.restartsInside = recorder.restartsAfter = 0;
        recorder.insideHostCall = true;
        c.call();
        recorder.insideHostCall = false;

        // Up to 1000 rounds of 5 ms, about five seconds, until at least one restart has come after
        // the call and the host shows the expected frequency.
        for (int round = 0; round < 1000 && (recorder.restartsAfter == 0 || frequency->getCurrentValueAsText() != c.frequencyAfter); ++round)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        // A restart the plug-in sent during the call itself would raise this count above the one
        // expected for that call.
        EXPECT_EQ (recorder.restartsInside, c.restartsInside) << c.name;
        EXPECT_GE (recorder.restartsAfter, 1) << c.name;
        EXPECT_EQ (frequency->getCurrentValueAsText(), c.frequencyAfter) << c.name << ": the host reads the new values";
    }

    plugin->removeListener (&recorder);
    editor.reset();
}

TEST (ProcessorHost, NewInstanceStartsWithTheStoredDefaultAndOffersStoredUserPresets)
{
    const auto confFile = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                              .getChildFile ("Brisvane Labs/BVR Vantelle.conf");
    ASSERT_TRUE (confFile.getParentDirectory().createDirectory());
    // Preset _No_ 1 named "Default" holds the start values; the test expects _No_ 1002 to appear
    // as program 10.
    ASSERT_TRUE (confFile.replaceWithText ("<BrisvaneLabs><presets>"
                                           "<preset _No_=\"1\" _Name_=\"Default\" freq=\"250.0\" mix=\"40.0\"/>"
                                           "<preset _No_=\"1002\" _Name_=\"Mine\" freq=\"90.0\"/>"
                                           "</presets></BrisvaneLabs>"));

    {
        auto plugin = PluginHost::load();
        ASSERT_NE (plugin, nullptr);

        const auto state = PluginHost::stateText (*plugin);
        EXPECT_TRUE (state.contains ("freq=\"250.0\"")) << state;
        EXPECT_TRUE (state.contains ("mix=\"40.0\"")) << state;
        // The stored default is loaded as the values, yet the current program stays 0.
        EXPECT_EQ (plugin->getCurrentProgram(), 0);
        EXPECT_EQ (plugin->getProgramName (10), "Mine");

        plugin->setCurrentProgram (10);
        EXPECT_TRUE (PluginHost::stateText (*plugin).contains ("freq=\"90.0\""));
    }

    // Removes the file so that later instances start on the built-in default.
    confFile.deleteFile();
}

TEST (ProcessorHost, StateRestoresIntoAFreshInstance)
{
    auto source = PluginHost::load();
    ASSERT_NE (source, nullptr);

    // Normalised host values. Phase 1.0 is "Lin. Phase", as the parameter test shows, and Bypass
    // 1.0 is on.
    const std::pair<const char*, float> changes[] = { { "Frequency", 0.8f }, { "Mix", 0.25f }, { "Stereo Width", 0.75f },
                                                      { "Phase", 1.0f }, { "Bypass", 1.0f } };

    for (const auto& [name, value] : changes)
    {
        auto* parameter = findParameter (*source, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    const auto saved = PluginHost::saveState (*source);
    // Bypass must be part of the plug-in's own state, not only of the host's parameter.
    ASSERT_TRUE (PluginHost::stateText (*source).contains ("bypass=\"On\""));

    auto restored = PluginHost::load();
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (PluginHost::stateText (*restored), PluginHost::stateText (*source));
    EXPECT_EQ (restored->getBypassParameter()->getValue(), 1.0f);

    const auto expected = hostValues (*source);
    const auto actual = hostValues (*restored);

    // A loose tolerance, because values go through the state as text; for example, Mix is written
    // as "40.0".
    for (int i = 0; i < numProductParameters; ++i)
        EXPECT_NEAR (actual[(size_t) i], expected[(size_t) i], 1.0e-3f) << restored->getParameters()[i]->getName (100);
}

TEST (ProcessorHost, CorruptOrForeignStateLeavesTheInstanceUnchanged)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    findParameter (*plugin, "Mix")->setValueNotifyingHost (0.4f);
    const auto good = PluginHost::saveState (*plugin);
    const auto component = PluginHost::getComponentState (good);
    const auto before = PluginHost::stateText (*plugin);
    // Normalised 0.4 on Mix shows as "40.0" in the state.
    ASSERT_TRUE (before.contains ("mix=\"40.0\""));

    // Both tags are 12 bytes long, so every occurrence is renamed in place and the block keeps its
    // size and layout.
    auto foreign = component;
    {
        auto* bytes = static_cast<char*> (foreign.getData());
        const auto tagLength = (size_t) stateTag.length();

        for (size_t i = 0; i + tagLength <= foreign.getSize(); ++i)
            if (std::memcmp (bytes + i, stateTag.toRawUTF8(), tagLength) == 0)
                std::memcpy (bytes + i, "<OTHERPlugin", tagLength);
    }

    auto garbage = component;
    // Same size as the good block, with every byte set to 0x5a.
    garbage.fillWith (0x5a);

    auto truncated = component;
    // Cut to a third of its length, which leaves the element unfinished.
    truncated.setSize (component.getSize() / 3);

    const juce::MemoryBlock empty;

    // Mix is moved away from 40 first, so that any bad block the plug-in accepted, even in part,
    // would show as a change from this state.
    findParameter (*plugin, "Mix")->setValueNotifyingHost (0.9f);
    const auto changed = PluginHost::stateText (*plugin);

    for (const auto* block : std::initializer_list<const juce::MemoryBlock*> { &foreign, &garbage, &truncated, &empty })
    {
        const auto hostState = withComponentState (good, *block);
        plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
        EXPECT_EQ (PluginHost::stateText (*plugin), changed);
    }

    // The unchanged host state still loads and brings Mix back to 40.
    plugin->setStateInformation (good.getData(), (int) good.getSize());
    EXPECT_EQ (PluginHost::stateText (*plugin), before) << "the good state still restores";
}

//==============================================================================
namespace
{
// Two channels of uniform noise in [-1, 1), taken from the caller's generator so that successive
// blocks differ.
template <typename Sample>
juce::AudioBuffer<Sample> makeNoise (int samples, juce::Random& random)
{
    juce::AudioBuffer<Sample> buffer (2, samples);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, (Sample) (random.nextDouble() * 2.0 - 1.0));

    return buffer;
}

/** Switches the host's bypass on and runs blocks until the bypass ramp has ended. */
template <typename Sample>
void bypassFully (juce::AudioPluginInstance& plugin, int blockSize)
{
    // Sets the host's bypass parameter directly, then processes at least 8192 samples. With a
    // block size of 31 that is 265 blocks, since 264 blocks give only 8184 samples; with 4096 it
    // is two blocks.
    plugin.getBypassParameter()->setValue (1.0f);

    juce::Random random (0);
    juce::MidiBuffer midi;

    for (int done = 0; done < 8192; done += blockSize)
    {
        auto buffer = makeNoise<Sample> (blockSize, random);
        plugin.processBlock (buffer, midi);
    }
}

template <typename Sample>
void expectPassThrough (juce::AudioPluginInstance& plugin, int blockSize)
{
    bypassFully<Sample> (plugin, blockSize);

    // Seeded with the block size, so each run of a given size feeds the same noise.
    juce::Random random (blockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < 3; ++block)
    {
        auto buffer = makeNoise<Sample> (blockSize, random);
        const auto original = buffer;

        plugin.processBlock (buffer, midi);

        // memcmp demands identical bits, not merely close values, on both channels.
        for (int c = 0; c < 2; ++c)
            ASSERT_EQ (std::memcmp (buffer.getReadPointer (c), original.getReadPointer (c), sizeof (Sample) * (size_t) blockSize), 0)
                << "block size " << blockSize << ", channel " << c;
    }
}
} // namespace

TEST (ProcessorHost, BypassedAudioPassesThroughBitIdenticalInFloatAndDouble)
{
    // The smallest block, sizes on either side of 32 and one large block.
    for (const int blockSize : { 1, 31, 32, 33, 4096 })
    {
        for (const bool useDouble : { false, true })
        {
            juce::VST3PluginFormat format;
            juce::String error;
            auto plugin = format.createInstanceFromDescription (PluginHost::describe(), 44100.0, blockSize, error);
            ASSERT_NE (plugin, nullptr) << error;

            plugin->enableAllBuses();
            // The precision is set before prepareToPlay, so the instance is prepared for the
            // sample type the blocks will use.
            plugin->setProcessingPrecision (useDouble ? juce::AudioProcessor::doublePrecision : juce::AudioProcessor::singlePrecision);
            plugin->prepareToPlay (44100.0, blockSize);

            if (useDouble)
                expectPassThrough<double> (*plugin, blockSize);
            else
                expectPassThrough<float> (*plugin, blockSize);

            plugin->releaseResources();
        }
    }
}
