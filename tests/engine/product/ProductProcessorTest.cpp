/*
 * Tests the product processor as a host meets it, then the slope parameter on its own. The
 * processor tests build fresh instances and check several things: the parameter table, the factory
 * and user presets, the binary state layout, restoring with migration of the old energy factor,
 * bus layouts, host edits reaching parameterChanged during blocks, and that a second prepareToPlay
 * settles a phase switch so the linear-phase design filters from the first output sample. The
 * helpers wrap XML text in a state block so that restore goes through setStateInformation as a
 * host's would. The slope tests cover percent and decibel-per-octave display, text entry and the
 * ruler kept for each display.
 */
#include <gtest/gtest.h>

#include "core/BrisvaneLabsAudioProcessorParameter.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "engine/product/SlopeParameter.h"
#include "tests/engine/product/ChainTestSupport.h"
#include "tests/support/ReportedLatency.h"

namespace
{
using namespace ProductParameters;

// The text must be well-formed XML, since the parsed element is dereferenced directly before being
// wrapped like getStateInformation output.
juce::MemoryBlock stateBlockOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}

// Restores through setStateInformation, the same entry point a host uses when loading a session.
void restore (BvrSilvaranAudioProcessor& processor, const juce::String& xmlText)
{
    const auto block = stateBlockOf (xmlText);
    processor.setStateInformation (block.getData(), (int) block.getSize());
}
} // namespace

TEST (ProductProcessor, ParametersAsTheHostSeesThem)
{
    BvrSilvaranAudioProcessor processor;

    // One row per parameter in host index order: name, host key, unit, step count (0 for
    // continuous), automatable flag, range, built initial default, decimals and the two flag bits.
    struct Expected
    {
        const char* name; const char* key; const char* unit; int steps; bool automatable;
        double minimum, maximum, initialDefault; int decimals; bool rateDependent, notUndoable;
    };

    const Expected table[] = {
        { "freq", "Frequency", "Hz", 0, true, 40, 500, 160, 2, true, false },
        { "bypass", "Bypass", "", 2, true, 0, 1, 0, 0, false, true },
        { "analyserIn", "Analyser In", "", 2, false, 0, 1, 1, 0, false, true },
        { "analyserOut", "Analyser Out", "", 2, false, 0, 1, 1, 0, false, true },
        { "slope", "Slope", "%", 0, true, 0, 100, 100, 1, false, false },
        { "mix", "Mix", "%", 0, true, 0, 100, 100, 1, false, false },
        { "dynamic", "Dynamic", "", 2, true, 0, 1, 0, 0, false, false },
        { "reflect", "Reflect", "", 2, true, 0, 1, 0, 0, false, false },
        { "even", "Even", "", 2, true, 0, 1, 0, 0, false, false },
        { "odd", "Odd", "", 2, true, 0, 1, 0, 0, false, false },
        { "analyserTilt", "Analyser Tilt", "", 2, false, 0, 1, 0, 0, false, true },
        { "phase", "Phase", "", 2, true, 0, 1, 0, 0, false, true },
        { "fixedLatency", "Fixed Latency", "", 2, true, 0, 1, 0, 0, false, true },
        { "width", "Stereo Width", "dB", 0, true, -12, 12, 0, 1, false, false },
        { "filterEnergyFactor", "Filtered Energy Factor (old)", "%", 12, true, 0, 11, 8, 0, false, false },
        { "analyzerSmoothing", "Analyzer Smoothing", "", 3, true, 0, 2, 1, 0, false, false },
        { "filterEnergyFactorNew", "Filtered Energy Factor", "%", 0, true, 0, 200, 100, 1, false, false },
    };

    // There are 17 rows and 17 bridges, so index i names the same parameter in the host list and
    // in the parameter manager.
    ASSERT_EQ (processor.getParameters().size(), (int) std::size (table));
    // Records 0 to 7 are the factory presets, so record 8 is the first user slot.
    const auto& firstUserRecord = processor.getParamManager().records[8];

    for (int i = 0; i < (int) std::size (table); ++i)
    {
        const auto& e = table[i];
        auto& bridge = *processor.getParameters()[i];
        auto& parameter = processor.getParamManager().getParameter (i);

        EXPECT_EQ (parameter.getName(), e.name);
        EXPECT_TRUE (parameter.getShortName().isEmpty());
        // The host sees the long key as its name, while the manager's short name stays empty.
        EXPECT_EQ (bridge.getName (100), e.key);
        EXPECT_EQ (bridge.getLabel(), e.unit) << e.name;
        // Continuous parameters count as 0 here whatever getNumSteps reports; switches give 2 and
        // choices give their option count.
        EXPECT_EQ (bridge.isDiscrete() ? bridge.getNumSteps() : 0, e.steps) << e.name;
        EXPECT_EQ (bridge.isAutomatable(), e.automatable) << e.name;
        EXPECT_FALSE (bridge.isMetaParameter());

        EXPECT_DOUBLE_EQ (parameter.getMinimum(), e.minimum) << e.name;
        EXPECT_DOUBLE_EQ (parameter.getMaximum(), e.maximum) << e.name;
        EXPECT_DOUBLE_EQ (parameter.getInitialDefault(), e.initialDefault) << e.name;
        EXPECT_EQ (parameter.getDecimals(), e.decimals) << e.name;
        EXPECT_EQ ((parameter.getFlags() & Parameter::SampleRateDependent) != 0, e.rateDependent) << e.name;
        EXPECT_EQ ((parameter.getFlags() & Parameter::NotUndoable) != 0, e.notUndoable) << e.name;
        EXPECT_DOUBLE_EQ (firstUserRecord.getValue (i), e.initialDefault) << "user slots hold the built values: " << e.name;
    }

    // The host bypass is the Bypass bridge itself, so the two cannot disagree.
    EXPECT_EQ (processor.getBypassParameter(), processor.getParameters()[bypass]);
    EXPECT_EQ (processor.getParameters()[phase]->getAllValueStrings(), juce::StringArray ({ "Min. Phase", "Lin. Phase" }));
    EXPECT_EQ (processor.getParameters()[analyzerSmoothing]->getAllValueStrings(), juce::StringArray ({ "Raw", "1/12 oct", "1/3 oct" }));
    // The old energy factor is a 12-entry choice over 0 to 11, matching its table row.
    EXPECT_EQ (processor.getParameters()[filterEnergyFactor]->getAllValueStrings().size(), 12);
    EXPECT_TRUE (processor.getPolledParameters().empty());
}

TEST (ProductProcessor, NewInstanceStartsOnDefaultWithEightFactoryPresets)
{
    BvrSilvaranAudioProcessor processor;

    const juce::StringArray factory { "Default", "Smooth Widener", "Sharp Center", "Snobbish Mono Bass",
                                      "Traditional Disk Mastering", "Morning Coffee (Linear Phase)",
                                      "Subtle LF Control (Linear Phase)", "Advanced Disk Mastering (Linear Phase)" };

    // Eight factory presets are followed by thirty user slots; index 8 gives USER001 and index 37
    // gives USER030.
    ASSERT_EQ (processor.getNumPrograms(), 38);

    for (int i = 0; i < 38; ++i)
        EXPECT_EQ (processor.getProgramName (i), i < 8 ? factory[i] : juce::String::formatted ("USER%03d", i - 7));

    auto& manager = processor.getParamManager();
    // A new instance loads the Default preset, so it shows 120 Hz and 50 %, while the built
    // initial default of freq remains 160 Hz.
    EXPECT_EQ (manager.getParameter (freq).getValueTextWithUnit(), "120.0 Hz");
    EXPECT_EQ (manager.getParameter (slope).getValueTextWithUnit(), "50.0 %");
    // The host default follows the loaded preset's value rather than the built default.
    EXPECT_FLOAT_EQ (processor.getParameters()[freq]->getDefaultValue(), manager.getParameter (freq).toNormalised (120.0));
    EXPECT_DOUBLE_EQ (manager.getParameter (freq).getInitialDefault(), 160.0);

    for (int r = 0; r < 8; ++r)
    {
        // Every factory preset keeps the old factor at 8 and the new factor at 100 %.
        EXPECT_DOUBLE_EQ (manager.records[(size_t) r].getValue (filterEnergyFactor), 8.0);
        EXPECT_DOUBLE_EQ (manager.records[(size_t) r].getValue (filterEnergyFactorNew), 100.0);
    }

    // The first user slot holds the built values, but it is not marked as stored.
    EXPECT_DOUBLE_EQ (manager.records[8].getValue (freq), 160.0);
    EXPECT_DOUBLE_EQ (manager.records[8].getValue (slope), 100.0);
    EXPECT_FALSE (manager.records[8].stored);
}

TEST (ProductProcessor, StateOfAFreshInstance)
{
    BvrSilvaranAudioProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    // Each parameter is written as its value text under the product's root tag, with switches as
    // On/Off and choices by their labels.
    const juce::String expectedXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <BVRVantelle freq=\"120.0\" bypass=\"Off\" analyserIn=\"On\""
        " analyserOut=\"On\" slope=\"50.0\" mix=\"100.0\" dynamic=\"Off\" reflect=\"Off\" even=\"Off\" odd=\"Off\""
        " analyserTilt=\"Off\" phase=\"Min. Phase\" fixedLatency=\"Off\" width=\"0.0\" filterEnergyFactor=\"100\""
        " analyzerSmoothing=\"1/12 oct\" filterEnergyFactorNew=\"100.0\"/>";

    // The block is a 4-byte magic number, a 4-byte little-endian XML length, the UTF-8 XML and a
    // terminating zero, which gives the 9 extra bytes.
    ASSERT_EQ (block.getSize(), (size_t) expectedXml.getNumBytesAsUTF8() + 9);
    const auto* bytes = static_cast<const char*> (block.getData());
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) expectedXml.getNumBytesAsUTF8());
    EXPECT_EQ (juce::String::fromUTF8 (bytes + 8), expectedXml);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);
}

TEST (ProductProcessor, OldEnergyFactorIsMigrated)
{
    struct Case { const char* attributes; const char* expected; };

    // Each case restores only the listed attributes into a fresh instance. An old factor alone
    // carries over as is, so 50 gives 50.0 and 200 gives 200.0. A saved new value wins over the
    // old one, and with neither present the new factor ends at its 100.0 default.
    const Case cases[] = {
        { "filterEnergyFactor=\"50\"", "50.0" },
        { "filterEnergyFactor=\"2\"", "2.0" },
        { "filterEnergyFactor=\"200\"", "200.0" },
        { "filterEnergyFactor=\"50\" filterEnergyFactorNew=\"130.0\"", "130.0" },
        { "freq=\"90.0\"", "100.0" },
    };

    for (const auto& c : cases)
    {
        BvrSilvaranAudioProcessor processor;
        restore (processor, juce::String ("<BVRVantelle ") + c.attributes + "/>");

        auto& target = processor.getParamManager().getParameter (filterEnergyFactorNew);
        EXPECT_EQ (target.getValueText(), c.expected) << c.attributes;
        // The migrated value is flagged as a DSP change that is still waiting to be applied.
        EXPECT_TRUE (target.isChangePending (Parameter::ChangeDsp)) << c.attributes;
    }
}

TEST (ProductProcessor, MigrationMarksTheEditLikeAnEditorChange)
{
    BvrSilvaranAudioProcessor processor;
    auto& controller = processor.getController();
    // Starts from an unmodified preset with equal A/B states, so any change seen afterwards comes
    // from the restore itself.
    controller.presetModified = false;
    controller.abStatesEqual = true;

    restore (processor, "<BVRVantelle filterEnergyFactor=\"75\"/>");

    EXPECT_TRUE (controller.presetModified);
    EXPECT_FALSE (controller.abStatesEqual);
    EXPECT_EQ (processor.getParamManager().getParameter (filterEnergyFactorNew).getValueText(), "75.0");
}

TEST (ProductProcessor, ForeignStateIsNeitherRestoredNorMigrated)
{
    BvrSilvaranAudioProcessor processor;
    processor.getParamManager().getParameter (filterEnergyFactorNew).setValue (true, 40.0);

    // The root tag is not the product's, so nothing is read: the new factor keeps 40 and freq
    // keeps the Default preset's 120 Hz.
    restore (processor, "<SomethingElse filterEnergyFactor=\"2\" freq=\"45.0\"/>");

    EXPECT_DOUBLE_EQ (processor.getParamManager().getParameter (filterEnergyFactorNew).getValue(), 40.0);
    EXPECT_DOUBLE_EQ (processor.getParamManager().getParameter (freq).getValue(), 120.0);
}

TEST (ProductProcessor, OnlyStereoInAndOutIsAccepted)
{
    BvrSilvaranAudioProcessor processor;
    using Set = juce::AudioChannelSet;

    // Builds a layout with one input bus and one output bus.
    const auto layout = [] (Set in, Set out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.outputBuses.add (out);
        return l;
    };

    // Only stereo on both buses is accepted; mono on either side is refused.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono())));
}

TEST (ProductProcessor, HostValuesReachTheParameterServiceDuringBlocks)
{
    // Records every index passed to parameterChanged, so the test can see which host edits reach
    // the parameter service.
    struct Recording : BvrSilvaranAudioProcessor
    {
        void parameterChanged (int index) override { changes.push_back (index); }
        std::vector<int> changes;
    } processor;

    processor.prepareToPlay (44100.0, 512);   // applies everything pending

    // Clears every change flag so that only the host edit below can lead to parameterChanged.
    for (int i = 0; i < count; ++i)
        processor.getParamManager().getParameter (i).clearChange (Parameter::ChangeAll);

    processor.changes.clear();
    processor.getParameters()[mix]->setValue (0.5f);

    // 17 × 32 frames, one span for each of the 17 parameters in the host table.
    juce::AudioBuffer<double> buffer (2, 17 * 32);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    EXPECT_EQ (processor.changes, std::vector<int> { mix }) << "every parameter is looked at within 17 chunks";
}

TEST (ProductProcessor, PrepareToPlayLeavesNothingPendingAfterAPhaseChange)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);

    juce::MidiBuffer midi;
    juce::AudioBuffer<double> silence (2, 512);
    silence.clear();
    processor.processBlock (silence, midi);   // ends the new instance's bypass

    // As a host restoring a linear-phase state: freq is applied in the old
    // mode, then the mode changes.
    processor.getParameters()[freq]->setValue (1.0f);   // 500 Hz
    processor.getParameters()[phase]->setValue (1.0f);
    // This prepare has to apply the pending freq change and rebuild it for linear phase;
    // afterwards no DSP change may be left for a later block.
    processor.prepareToPlay (44100.0, 512);

    for (int i = 0; i < count; ++i)
        EXPECT_FALSE (processor.getParamManager().getParameter (i).isChangePending (Parameter::ChangeDsp)) << i;

    // 6615 samples is the linear-phase latency of 150 ms at 44100 Hz.
    ASSERT_EQ (latencyOnceReported (processor, 6615), 6615);

    // A side tone far below the cut-off is filtered from the start: no
    // crossfade from an unfiltered design follows the latency.
    const int latency = 6615, settle = 441, window = 2 * 882, length = latency + settle + window;
    // A 50 Hz tone of amplitude 0.25, fed as opposite channels, is a pure side signal a decade
    // below the 500 Hz cut-off.
    const auto tone = sine ((size_t) length, 50.0, 44100.0, 0.25);
    std::vector<double> side ((size_t) length);

    // Fed in 512-frame blocks like a host: 8820 samples make seventeen full blocks and a last one
    // of 116.
    for (int start = 0; start < length; start += 512)
    {
        const int frames = std::min (512, length - start);
        juce::AudioBuffer<double> block (2, frames);

        for (int i = 0; i < frames; ++i)
        {
            block.setSample (0, i, tone[(size_t) (start + i)]);
            block.setSample (1, i, -tone[(size_t) (start + i)]);
        }

        processor.processBlock (block, midi);

        for (int i = 0; i < frames; ++i)
            side[(size_t) (start + i)] = (block.getSample (0, i) - block.getSample (1, i)) * 0.5;
    }

    // Right after the latency the side must already be at least 30 dB below the 0.25 input, so no
    // crossfade from an unfiltered design is heard.
    const double gainDb = toDecibels (amplitudeAt (side, 50.0, 44100.0, (size_t) (latency + settle), (size_t) window) / 0.25);
    EXPECT_LT (gainDb, -30.0);
}

//==============================================================================
namespace
{
// Builds a 0–100 % slope with default 100. The spec's part before the bar is the percent ruler (0
// to 100 by 10), and the part after it is the decibel ruler (3 to 24 by 3).
std::unique_ptr<SlopeParameter> makeSlope()
{
    auto p = std::make_unique<SlopeParameter> ("slope", "Slope", "%", 1, "", 0, 0.0, 100.0, 100.0);
    p->setScaleSpec (":0:100:10|:3:24:3");
    return p;
}

void expectRuler (const SlopeParameter& p, const std::vector<double>& expected)
{
    // The 1e-9 tolerance against three-decimal expectations requires the ruler values themselves
    // to be rounded to three decimals.
    ASSERT_EQ (p.getScaleValues().size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR (p.getScaleValues()[i], expected[i], 1.0e-9) << i;
}
} // namespace

TEST (SlopeParameter, ShowsPerCentOrDecibelsPerOctave)
{
    const auto owner = makeSlope();
    auto& slope = *owner;
    slope.setValue (true, 50.0);

    EXPECT_EQ (slope.getValueText(), "50.0");
    // In percent mode the text has one decimal and the unit is %.
    EXPECT_EQ (slope.normalisedToTextWithUnit (0.5f), "50.0 %");

    slope.setDecibelDisplay (true);
    EXPECT_EQ (slope.getUnit(), "dB");
    // Decibel display maps 0–100 % linearly onto 3–24 dB per octave: 50 % gives 3 + 0.5 × 21 =
    // 13.5 dB, and the ends give 3 and 24.
    EXPECT_EQ (slope.normalisedToTextWithUnit (0.5f), "13.5 dB");
    // The plain value text stays in percent but shows three decimals in decibel mode.
    EXPECT_EQ (slope.getValueText(), "50.000");
    EXPECT_EQ (slope.normalisedToTextWithUnit (0.0f), "3.0 dB");
    EXPECT_EQ (slope.normalisedToTextWithUnit (1.0f), "24.0 dB");
}

TEST (SlopeParameter, DecibelEntryIsClampedAndConverted)
{
    const auto owner = makeSlope();
    auto& slope = *owner;
    slope.setDecibelDisplay (true);

    struct Case { const char* text; double percent; };
    // Entered decibels are clamped to 3–24 and mapped back. 6 dB gives (6 − 3) / 21 × 100 = 100/7
    // %, 2 dB clamps to 0 %, 30 dB clamps to 100 %, and a trailing unit is accepted.
    const Case cases[] = { { "6", 100.0 / 7.0 }, { "2", 0.0 }, { "30", 100.0 }, { "13.5 dB", 50.0 } };

    for (const auto& c : cases)
    {
        float normalised = -1.0f;
        ASSERT_TRUE (slope.textWithUnitToNormalised (c.text, normalised)) << c.text;
        EXPECT_NEAR (slope.toPlain (normalised), c.percent, 1.0e-4) << c.text;
    }

    // In decibel mode the DSP receives the value unrounded; in percent mode it receives the
    // displayed one-decimal value, 14.2857 becoming 14.3.
    slope.setValue (true, 14.2857);
    EXPECT_DOUBLE_EQ (slope.getProcessingValue(), 14.2857) << "decibel display hands the DSP the exact value";
    slope.setDecibelDisplay (false);
    EXPECT_DOUBLE_EQ (slope.getProcessingValue(), 14.3);
}

TEST (SlopeParameter, KeepsARulerForEachDisplay)
{
    const auto owner = makeSlope();
    auto& slope = *owner;

    // The percent ruler is written back as eleven values with the decibel spec appended unchanged.
    EXPECT_EQ (slope.getScaleValuesText(), "0.0,10.0,20.0,30.0,40.0,50.0,60.0,70.0,80.0,90.0,100.0|:3:24:3");
    EXPECT_EQ (slope.getScaleValues().size(), 11u);

    slope.setDecibelDisplay (true);
    // Each decibel mark becomes (dB − 3) / 21 × 100 percent, so 3, 6, … 24 dB give eight marks
    // from 0 to 100.
    expectRuler (slope, { 0.0, 14.286, 28.571, 42.857, 57.143, 71.429, 85.714, 100.0 });

    const auto listed = makeSlope();
    // A listed decibel ruler converts mark by mark; for example, 12 dB gives 9 / 21 × 100 =
    // 42.857.
    listed->setScaleSpec (":0:100:10|3,6,12,24");
    listed->setDecibelDisplay (true);
    expectRuler (*listed, { 0.0, 14.286, 42.857, 100.0 });

    const auto plain = makeSlope();
    // With no decibel part in the spec, the decibel display's ruler reads 0, 25, 50 and 100 %.
    plain->setScaleSpec ("0,25,50");
    plain->setDecibelDisplay (true);
    expectRuler (*plain, { 0.0, 25.0, 50.0, 100.0 });
}
