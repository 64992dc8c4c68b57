// Two instances of the product in one process, each with its editor, sharing
// the user preset file: each list follows what the other stores, and a write
// refuses when the slot no longer holds what its user saw.
#include "core/ConfigFile.h"
#include "editor/PresetActions.h"
#include "overlays/PresetConfirmationOverlays.h"
#include "overlays/PresetNameOverlays.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LockHeldByOtherProcess.h"

using namespace ComponentTestSupport;

namespace
{
    using Id = BrisvaneLabsEditor::MenuId;
    constexpr int firstUserSlot = 8;

    /** Counts what the host is told about its program list. */
    struct ProgramListWatch : juce::AudioProcessorListener
    {
        explicit ProgramListWatch (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~ProgramListWatch() override                                           { processor.removeListener (this); }

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            programChanges += details.programChanged ? 1 : 0;
        }

        juce::AudioProcessor& processor;
        int programChanges = 0;
    };

    struct Instance
    {
        Instance() : editor (std::make_unique<TestEditor> (processor, platform.services())) {}

        ParamManager& manager()                { return processor.getParamManager(); }
        ParamStateController& controller()     { return processor.getController(); }

        template <typename Overlay>
        Overlay* shown() { return editor->shownOverlay<Overlay>(); }

        void confirm() { editor->confirmDialog(); }

        /** Creates a preset through the state menu and its dialog, as a user does. */
        void createPreset (const juce::String& name)
        {
            editor->showOverlay (Id::createPresetItem, nullptr);
            auto* dialog = shown<AddUserPresetOverlay>();
            ASSERT_NE (dialog, nullptr) << name;
            dialog->getNameField().setText (name, true);
            pump();
            confirm();
        }

        juce::String bannerText() const
        {
            return editor->infoBanner != nullptr ? editor->infoBanner->getText() : juce::String();
        }

        BvrSilvaranAudioProcessor processor;
        RecordingPlatform platform;
        std::unique_ptr<TestEditor> editor;
    };

    struct PresetInstancesTest : ::testing::Test
    {
        /** The live entries of the user preset file: slot number and name. */
        static juce::StringArray liveEntries()
        {
            juce::StringArray entries;

            if (auto root = juce::parseXML (juce::File (getDataFolder ("BVR Vantelle.conf"))))
                if (auto* presets = root->getChildByName ("presets"))
                    for (auto* entry : presets->getChildIterator())
                        if (! ConfigFile::parseBool (entry->getStringAttribute ("_Deleted_")))
                            entries.add (entry->getStringAttribute ("_No_") + " " + entry->getStringAttribute ("_Name_"));

            return entries;
        }

        static juce::String fileText()
        {
            return juce::File (getDataFolder ("BVR Vantelle.conf")).loadFileAsString();
        }

        FreshDataFolder freshData;
        Instance a, b;
    };
}

TEST_F (PresetInstancesTest, APresetCreatedInOneInstanceShowsInTheOthersBoxAndHost)
{
    ProgramListWatch bHost (b.processor);
    b.editor->tick();
    ASSERT_FALSE (b.editor->presetBox.isItemEnabled (firstUserSlot + 1));

    a.createPreset ("P1");
    ASSERT_EQ (a.manager().currentPreset, firstUserSlot);

    b.editor->tick();
    EXPECT_EQ (b.editor->presetBox.getItemText (b.editor->presetBox.indexOfItemId (firstUserSlot + 1)), "P1");
    EXPECT_TRUE (b.editor->presetBox.isItemEnabled (firstUserSlot + 1));
    EXPECT_EQ (b.processor.getProgramName (firstUserSlot), "P1");
    EXPECT_EQ (bHost.programChanges, 1) << "B's host is asked to read the program list again";

    // The host chooses it in B.
    b.processor.setCurrentProgram (firstUserSlot);
    EXPECT_EQ (b.manager().currentPreset, firstUserSlot);

    bHost.programChanges = 0;
    b.editor->tick();
    EXPECT_EQ (bHost.programChanges, 0) << "nothing changed since";

    // B's menu opens before its tick sees A's next preset: the menu follows the file first.
    a.createPreset ("P2");
    PresetActions::takeTarget (b.controller(), firstUserSlot + 1);
    bHost.programChanges = 0;
    b.editor->tick();
    EXPECT_EQ (bHost.programChanges, 1) << "B's host did not hear of the preset its menu found";
}

TEST_F (PresetInstancesTest, AStaleWriteIsRefusedAndTheFileStaysAsTheOtherInstanceLeftIt)
{
    a.createPreset ("P1");
    b.editor->tick();
    b.processor.setCurrentProgram (firstUserSlot);

    // B opens the state menu while its slot holds "P1"...
    b.editor->presetBox.onMenuOpening (true);

    // ...and A deletes "P1" and creates "P2 from A" in the same slot.
    a.editor->showOverlay (Id::deletePresetItem, nullptr);
    a.confirm();
    a.createPreset ("P2 from A");
    ASSERT_EQ (liveEntries(), juce::StringArray ({ "1000 P2 from A" }));
    const auto written = fileText();

    b.editor->showOverlay (Id::overwritePresetItem, nullptr);
    b.confirm();

    EXPECT_EQ (b.bannerText(), PresetActions::staleText);
    EXPECT_EQ (fileText(), written);
    EXPECT_EQ (b.manager().records[firstUserSlot].name, "P2 from A") << "B's list shows what the file holds";

    // A dialog opened on "P2 from A" in B, renamed by A before B confirms.
    b.editor->showOverlay (Id::deletePresetItem, nullptr);
    a.editor->showOverlay (Id::overwritePresetItem, nullptr);
    a.shown<OverwriteUserPresetOverlay>()->getNameField().setText ("P3", true);
    pump();
    a.confirm();
    const auto renamed = fileText();

    b.editor->infoBanner.reset();
    b.confirm();
    EXPECT_EQ (b.bannerText(), PresetActions::staleText);
    EXPECT_EQ (fileText(), renamed);
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 P3" }));

    // What the user sees now may be written.
    b.editor->presetBox.onMenuOpening (true);
    b.editor->showOverlay (Id::deletePresetItem, nullptr);
    b.confirm();
    EXPECT_TRUE (liveEntries().isEmpty());
}

TEST_F (PresetInstancesTest, ANameCreatedInOneInstanceIsNotCreatedAgainInTheOther)
{
    // B's create dialog accepted the name before A created it.
    b.editor->showOverlay (Id::createPresetItem, nullptr);
    auto* dialog = b.shown<AddUserPresetOverlay>();
    ASSERT_NE (dialog, nullptr);
    dialog->getNameField().setText ("Twice", true);
    pump();
    ASSERT_TRUE (dialog->getConfirmButton().isEnabled());

    a.createPreset ("Twice");
    b.confirm();

    EXPECT_TRUE (b.bannerText().contains ("exists already")) << b.bannerText();

    // The same for a pasted state that names a preset.
    b.editor->applyStateText ("<BVRVantelle _preset_name=\"TWICE\" freq=\"210.0\"/>");
    EXPECT_TRUE (b.bannerText().contains ("exists already")) << b.bannerText();
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 Twice" }));
}

TEST_F (PresetInstancesTest, OverwriteActsOnlyOnTheUserPresetTheMenuWasOpenedFor)
{
    a.createPreset ("Mine");
    const auto written = fileText();

    // The menu opens on "Mine"; the host switches to a factory preset, then
    // to the default, before the user picks the item and confirms.
    for (const auto hostChoice : { 1, 0 })
    {
        a.processor.setCurrentProgram (firstUserSlot);
        a.editor->presetBox.onMenuOpening (true);
        a.processor.setCurrentProgram (hostChoice);

        a.editor->showOverlay (Id::overwritePresetItem, nullptr);
        a.confirm();

        EXPECT_TRUE (a.bannerText().contains ("the host switched to another preset")) << hostChoice;
        EXPECT_EQ (fileText(), written) << hostChoice;
    }
}

TEST_F (PresetInstancesTest, WhileAnotherProcessHoldsTheLockPresetActionsSayItIsBusy)
{
    a.createPreset ("Kept");
    a.editor->showOverlay (Id::createPresetItem, nullptr);
    auto* dialog = a.shown<AddUserPresetOverlay>();
    ASSERT_NE (dialog, nullptr);
    dialog->getNameField().setText ("New", true);
    pump();

    const auto written = fileText();
    const LockHeldByOtherProcess otherProcess (ConfigFile::ScopedLock::getLockFile());
    ASSERT_TRUE (otherProcess.isHolding());

    struct Case { const char* what; std::function<void()> act; };
    const Case cases[] = {
        { "the create dialog", [&] { a.confirm(); } },
        { "the create menu item", [&] { a.editor->showOverlay (Id::createPresetItem, nullptr); } },
        { "a pasted named state", [&] { a.editor->applyStateText ("<BVRVantelle _preset_name=\"Pasted\" freq=\"210.0\"/>"); } },
        { "overwrite", [&] { a.editor->showOverlay (Id::overwritePresetItem, nullptr); a.confirm(); } },
    };

    for (const auto& c : cases)
    {
        a.editor->infoBanner.reset();
        c.act();

        EXPECT_EQ (a.bannerText(), PresetActions::busyText) << c.what;
        EXPECT_EQ (a.editor->overlayDialog, nullptr) << c.what;
        EXPECT_EQ (fileText(), written) << c.what;
    }
}
