/*
 * Tests StateText, which writes a processor's parameters as one line of XML and applies such text
 * back. Written text must match a fresh instance's state exactly and give the same values in
 * another instance. apply returns an empty string when it takes a text and a reason when it
 * refuses one, leaving state and undo history untouched. Pastes keep only known attributes, are
 * held to the parameter ranges and form a single undo step. Share codes that name a preset store a
 * user preset under a usable name; under any other name they still apply the state and say why no
 * preset was made.
 */
#include <gtest/gtest.h>

#include "core/InputLimits.h"
#include "editor/StateText.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "overlays/SharePresetOverlay.h"
#include "tests/editor/EditorTestSupport.h"

namespace
{
    namespace P = ProductParameters;

    // The exact text that write gives for a new processor; its freq of 120 is the default that
    // later cases fall back to.
    const juce::String freshState =
        "<BVRVantelle freq=\"120.0\" bypass=\"Off\" analyserIn=\"On\""
        " analyserOut=\"On\" slope=\"50.0\" mix=\"100.0\" dynamic=\"Off\" reflect=\"Off\" even=\"Off\" odd=\"Off\""
        " analyserTilt=\"Off\" phase=\"Min. Phase\" fixedLatency=\"Off\" width=\"0.0\" filterEnergyFactor=\"100\""
        " analyzerSmoothing=\"1/12 oct\" filterEnergyFactorNew=\"100.0\"/>";

    struct StateTextTest : ::testing::Test
    {
        ParamStateController& controller() { return processor.getController(); }
        Parameter& param (int index)        { return processor.getParamManager().getParameter (index); }
        // The number of steps undo can take, used to show that a refused or empty paste adds none.
        int undoableSteps()                 { return controller().getHistory().getNumUndoable(); }

        BvrSilvaranAudioProcessor processor;
    };
}

TEST_F (StateTextTest, CopyIsTheStateElementOnOneLine)
{
    EXPECT_EQ (StateText::write (controller()), freshState);
}

TEST_F (StateTextTest, CopyPastedIntoAnotherInstanceGivesTheSameValues)
{
    param (P::freq).setValue (true, 250.0);
    // A negative width and a changed phase as well, so the round trip covers more than one kind of
    // value.
    param (P::width).setValue (true, -3.5);
    param (P::phase).setValue (true, 1.0);
    const auto text = StateText::write (controller());

    BvrSilvaranAudioProcessor other;
    // apply returns an empty string when it has taken the text.
    EXPECT_EQ (StateText::apply (other.getController(), text), "");
    EXPECT_EQ (StateText::write (other.getController()), text);
}

TEST_F (StateTextTest, PasteReadsOnlyWhatTheStateMayCarry)
{
    struct Case { const char* text; double freq, mix; };

    // Out-of-range values are held to the ranges, so 99999 and -5 end at 500 and 0. Unknown
    // attributes, child elements and unreadable numbers are skipped while the readable values
    // still apply.
    const Case cases[] = {
        { "<bvrvantelle freq=\"200.0\" mix=\"40.0\"/>",                          200.0, 40.0 },  // tag in other case
        { "<BVRVantelle _preset_name=\"Mine\" freq=\"210.0\" mix=\"30.0\"/>",    210.0, 30.0 },  // share text
        { "<BVRVantelle freq=\"220.0\" evil=\"1\" mix=\"20.0\"><x freq=\"1\"/></BVRVantelle>", 220.0, 20.0 },
        { "<BVRVantelle freq=\"99999\" mix=\"-5\"/>",                             500.0, 0.0 },   // limited to the ranges
        { "<BVRVantelle mix=\"60.0\"/>",                                          120.0, 60.0 },  // what it leaves out stays
        { "<BVRVantelle freq=\"abc\" mix=\"70.0\"/>",                             120.0, 70.0 },  // unreadable text: value stays
    };

    for (const auto& c : cases)
    {
        // A new processor for each case, so each text starts from the fresh values.
        BvrSilvaranAudioProcessor fresh;
        EXPECT_EQ (StateText::apply (fresh.getController(), c.text), "") << c.text;

        auto& manager = fresh.getParamManager();
        EXPECT_DOUBLE_EQ (manager.getParameter (P::freq).getValue(), c.freq) << c.text;
        EXPECT_DOUBLE_EQ (manager.getParameter (P::mix).getValue(), c.mix) << c.text;
        // The default stays at 120 whatever is pasted, and no unknown attribute is kept.
        EXPECT_DOUBLE_EQ (manager.getParameter (P::freq).getDefault(), 120.0) << c.text;
        EXPECT_TRUE (manager.extraAttributes.empty()) << c.text;
    }
}

TEST_F (StateTextTest, RefusedPasteChangesNothingAndSaysWhy)
{
    // The padding alone is maxStateTextBytes long, so with the markup around it the text is over
    // the limit.
    const auto oversized = "<BVRVantelle freq=\"200.0\" pad=\"" + juce::String::repeatedString ("x", InputLimits::maxStateTextBytes) + "\"/>";

    struct Case { juce::String text; const char* reason; };

    const Case cases[] = {
        { "",                                          "no plug-in state" },
        { "BVRVantelle freq=200",                      "not one complete, well-formed XML element" },
        { "<BVRVantellx freq=\"200.0\"/>",             "another plug-in" },
        { "<BrisvaneLabs freq=\"200.0\"/>",            "another plug-in" },
        { oversized,                                   "64 KiB" },
        { "<BVRVantelle freq=\"nan\" mix=\"40.0\"/>",  "not a finite number" },
        { "<BVRVantelle mix=\"1e999\"/>",              "out of range" },
        { "<BVRVantelle mix=\"1e-400\"/>",             "out of range" },
        { "<BVRVantelle width=\"-inf\"/>",             "not a finite number" },
    };

    // Moved off its default first, so a text that wrongly took the fresh values would show in the
    // comparison.
    param (P::freq).setValue (true, 300.0);
    const auto before = StateText::write (controller());
    const auto steps = undoableSteps();

    for (const auto& c : cases)
    {
        // One bad value such as freq="nan" refuses the whole text even when mix is valid; 1e-400
        // is below the smallest positive double. The substring keeps a long case's failure message
        // short.
        EXPECT_TRUE (StateText::apply (controller(), c.text).contains (c.reason)) << c.text.substring (0, 60);
        EXPECT_EQ (StateText::write (controller()), before);
        EXPECT_EQ (undoableSteps(), steps);
    }
}

TEST_F (StateTextTest, PasteIsOneUndoStepThatLeavesBypassAlone)
{
    // bypass="On" is applied, but undo does not take it back, so it still shows On after the undo.
    ASSERT_EQ (StateText::apply (controller(), "<BVRVantelle freq=\"200.0\" mix=\"40.0\" bypass=\"On\"/>"), "");

    EXPECT_EQ (undoableSteps(), 1);
    EXPECT_TRUE (controller().historyChanged);
    EXPECT_TRUE (controller().presetModified);

    // Steps keep normalised values, as for every edit: compare what is shown.
    ASSERT_TRUE (controller().undo());
    EXPECT_EQ (param (P::freq).getValueText(), "120.0");
    EXPECT_EQ (param (P::mix).getValueText(), "100.0");
    EXPECT_EQ (param (P::bypass).getValueText(), "On");   // bypass is never recorded

    ASSERT_TRUE (controller().redo());
    EXPECT_EQ (param (P::freq).getValueText(), "200.0");
    EXPECT_EQ (param (P::mix).getValueText(), "40.0");
}

TEST_F (StateTextTest, PasteOfTheSameStateLeavesNoUndoStep)
{
    // Writing and then applying the current state changes no value, so no step is made.
    ASSERT_EQ (StateText::apply (controller(), StateText::write (controller())), "");
    EXPECT_EQ (undoableSteps(), 0);
}

//==============================================================================
namespace
{
    /** Pastes of the share window's code, which may name a preset, into an
        instance over a fresh data folder. */
    struct NamedPasteTest : ::testing::Test
    {
        ParamStateController& controller() { return processor.getController(); }
        ParamManager& manager()             { return processor.getParamManager(); }

        // Counts only the records from factoryPresetCount onward that are stored, which are the
        // user slots.
        static int storedUserPresets (const ParamManager& m)
        {
            int count = 0;

            for (int r = m.factoryPresetCount; r < (int) m.records.size(); ++r)
                count += m.records[(size_t) r].stored ? 1 : 0;

            return count;
        }

        // Declared before the processor, so the fresh folder exists before the processor is built.
        FreshDataFolder freshData;
        BvrSilvaranAudioProcessor processor;
    };

    // The name is put in as it is, so callers pass it XML-escaped, for example &lt;.
    juce::String codeNaming (const juce::String& escapedName)
    {
        return "<BVRVantelle _preset_name=\"" + escapedName + "\" freq=\"250.0\" mix=\"40.0\"/>";
    }
}

TEST_F (NamedPasteTest, ACodeWithANewNameStoresThePastedStateAsThatUserPreset)
{
    // The leading and trailing spaces are trimmed from the stored name.
    const auto code = SharePresetOverlay::buildShareCode (StateText::write (controller()), "  My Sound (2) ");
    // Swaps the code's 120.0 frequency for 250.0, so the stored preset must hold the pasted value
    // and not the instance's value.
    const auto pasted = StateText::paste (controller(), code.replace ("freq=\"120.0\"", "freq=\"250.0\""));

    EXPECT_EQ (pasted.refusal, "");
    EXPECT_EQ (pasted.noPreset, "");
    // The first slot after the factory presets takes the new preset.
    const auto slot = manager().factoryPresetCount;
    ASSERT_EQ (pasted.createdPreset, slot);

    const auto& record = manager().records[(size_t) slot];
    EXPECT_EQ (record.name, "My Sound (2)");
    EXPECT_TRUE (record.stored);
    EXPECT_EQ (manager().currentPreset, slot);
    EXPECT_EQ (record.getValue (ProductParameters::freq), 250.0);
    EXPECT_EQ (manager().getParameter (ProductParameters::freq).getValue(), 250.0);

    // The paste is the one undo step; making the preset adds none.
    EXPECT_EQ (controller().getHistory().getNumUndoable(), 1);

    // The preset is in the user preset file.
    SettingsStore::releaseDocument();
    // A second processor over the same data folder must find the preset, with its value, in that
    // slot.
    BvrSilvaranAudioProcessor restarted;
    EXPECT_EQ (restarted.getParamManager().records[(size_t) slot].name, "My Sound (2)");
    EXPECT_EQ (restarted.getParamManager().records[(size_t) slot].getValue (ProductParameters::freq), 250.0);
}

TEST_F (NamedPasteTest, ANameThatCannotBeUsedStillAppliesTheStateAndSaysWhy)
{
    const auto confFile = juce::File (getDataFolder (controller().confFileName));

    struct Case { const char* what; juce::String name; std::function<void()> prepare; const char* reason; };
    // 33 is one letter over the 32-letter limit; &lt; and &#10; decode to a forbidden character
    // and a line break; DEFAULT clashes with a factory name despite the different letter case.
    const Case cases[] = {
        { "33 characters", juce::String::repeatedString ("a", 33), [] {}, "is not 1 to 32 letters" },
        { "a forbidden character", "a&lt;b", [] {}, "is not 1 to 32 letters" },
        { "a line break", "a&#10;b", [] {}, "is not 1 to 32 letters" },
        { "only spaces", "   ", [] {}, "is not 1 to 32 letters" },
        { "a factory preset's, in other letters", "DEFAULT", [] {}, "a preset named \"DEFAULT\" exists already." },
        { "all user slots in use", "Fresh", [&]
          {
              // Fills every user slot with P0, P1 and so on before the paste.
              for (int i = 0; i < manager().userPresetCount; ++i)
                  ASSERT_GE (controller().addUserPreset ("P" + juce::String (i)), 0);
          },
          "all user preset slots are in use." },
        { "a user preset file that cannot be written", "Fresh", [&]
          {
              confFile.deleteFile();
              // A folder in place of the user preset file, so storing the preset fails.
              ASSERT_TRUE (confFile.getChildFile ("in the way").create().wasOk());
          },
          "is not a regular file" },
    };

    for (const auto& c : cases)
    {
        // Each case starts over an emptied data folder with a new processor.
        FreshDataFolder::clear();
        BvrSilvaranAudioProcessor fresh;
        auto& instance = fresh.getController();
        auto& params = fresh.getParamManager();

        c.prepare();   // through the fixture's instance, into the same data folder
        const auto presetsBefore = storedUserPresets (params);
        const auto currentBefore = params.currentPreset;

        const auto pasted = StateText::paste (instance, codeNaming (c.name));

        EXPECT_EQ (pasted.refusal, "") << c.what;
        EXPECT_EQ (pasted.createdPreset, -1) << c.what;
        EXPECT_TRUE (pasted.noPreset.startsWith ("State pasted, but no preset was made: ")) << c.what;
        EXPECT_TRUE (pasted.noPreset.contains (c.reason)) << c.what << ": " << pasted.noPreset;
        EXPECT_EQ (params.getParameter (ProductParameters::freq).getValue(), 250.0) << c.what;
        EXPECT_EQ (params.currentPreset, currentBefore) << c.what;
        EXPECT_EQ (storedUserPresets (params), presetsBefore) << c.what;
        // Even with no preset made, the state change is one undo step, and the current preset and
        // the stored count are unchanged.
        EXPECT_EQ (instance.getHistory().getNumUndoable(), 1) << c.what;
    }
}
