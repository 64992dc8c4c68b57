// The editor's dialog window on a real X display: the menu commands open
// their dialogs, the dialogs' decisions reach the presets, and only the
// dialog's own overlay closes it.
#include "editor/PresetActions.h"
#include "overlays/EditInstanceNameOverlay.h"
#include "overlays/PresetConfirmationOverlays.h"
#include "overlays/PresetNameOverlays.h"
#include "tests/editor/EditorTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    using Id = BrisvaneLabsEditor::MenuId;

    // Each test gets a freshly opened editor, held by unique_ptr so a test can destroy it partway
    // through.
    struct DialogHostingTest : EditorTest
    {
        DialogHostingTest() { editor = openEditor(); }

        // Returns the shown overlay if it is of type Overlay, otherwise nullptr, as the check
        // after the first loop relies on.
        template <typename Overlay>
        Overlay* shown() { return editor->shownOverlay<Overlay>(); }

        // Confirms the open dialog without clicking it.
        void confirm() { editor->confirmDialog(); }

        int storeUserPreset (const juce::String& name)
        {
            // Returns the new preset's record index, which the tests also use as a program number;
            // the slots test expects it to be at least 0 for each free slot.
            return processor.getController().addUserPreset (name);
        }

        ParamManager& manager() { return processor.getParamManager(); }

        std::unique_ptr<TestEditor> editor;
    };
}

TEST_F (DialogHostingTest, EveryCommandOpensItsDialogModalToTheEditorWithoutATaskBarEntry)
{
    // Storing a user preset first gives the overwrite and delete commands one to act on.
    storeUserPreset ("Mine");

    struct Case { int id; const char* title; std::function<bool (AbstractOverlay*)> isRightKind; };
    // Each case pairs a menu command with the window title and overlay type it should show; the
    // generic lambdas convert to the std::function taking AbstractOverlay*.
    const Case cases[] = {
        { Id::createPresetItem, "CREATE USER PRESET", [] (auto* o) { return dynamic_cast<AddUserPresetOverlay*> (o) != nullptr; } },
        { Id::overwritePresetItem, "OVERWRITE USER PRESET", [] (auto* o) { return dynamic_cast<OverwriteUserPresetOverlay*> (o) != nullptr; } },
        { Id::deletePresetItem, "DELETE USER PRESET", [] (auto* o) { return dynamic_cast<DeleteUserPresetOverlay*> (o) != nullptr; } },
        { Id::storeDefaultItem, "OVERWRITE DEFAULT PRESET", [] (auto* o) { return dynamic_cast<OverwriteDefaultPresetOverlay*> (o) != nullptr; } },
        { Id::revertDefaultItem, "REVERT DEFAULT PRESET", [] (auto* o) { return dynamic_cast<RevertDefaultPresetOverlay*> (o) != nullptr; } },
        { Id::instanceNameItem, "RENAME INSTANCE", [] (auto* o) { return dynamic_cast<EditInstanceNameOverlay*> (o) != nullptr; } },
    };

    for (const auto& c : cases)
    {
        // Each command replaces the dialog the previous one opened.
        editor->showOverlay (c.id, nullptr);
        auto* dialog = editor->overlayDialog.get();
        ASSERT_NE (dialog, nullptr) << c.title;

        EXPECT_TRUE (c.isRightKind (editor->currentOverlay)) << c.title;
        EXPECT_EQ (dialog->getName(), c.title);
        EXPECT_EQ (dialog->getContentComponent(), editor->currentOverlay) << c.title;
        // Modal to this editor alone, and above it rather than above every window.
        EXPECT_TRUE (dialog->isVisible() && dialog->blocks (*editor) && ! dialog->isAlwaysOnTop()) << c.title;
        // Nothing is on JUCE's modal stack, so the dialog holds the editor off through blocks and
        // not through modal state.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << c.title;
        EXPECT_FALSE (dialog->isResizable()) << c.title;
        ASSERT_NE (dialog->getPeer(), nullptr) << c.title;
        // The peer's style flags leave out the task bar bit.
        EXPECT_EQ (dialog->getPeer()->getStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar, 0) << c.title;
        // The title bar is 30 at scale 1; the scale test gets 45 at 1.5, and at 1.25 it gets 37.5
        // rounded to 38.
        EXPECT_EQ (dialog->getTitleBarHeight(), 30) << c.title;
    }

    auto* remove = shown<DeleteUserPresetOverlay>();
    EXPECT_EQ (remove, nullptr);   // replaced by the last one

    editor->showOverlay (Id::deletePresetItem, nullptr);
    ASSERT_NE (shown<DeleteUserPresetOverlay>(), nullptr);
    EXPECT_EQ (shown<DeleteUserPresetOverlay>()->presetName, "Mine");
    // Mine was the first user preset stored, and its record sits right after the factory presets,
    // at index factoryPresetCount.
    EXPECT_EQ (shown<DeleteUserPresetOverlay>()->recordIndex, manager().factoryPresetCount);
}

TEST_F (DialogHostingTest, DialogFollowsTheUIScaleWithItsOwnSkin)
{
    // At scale 1.5 the title bar is 30 × 1.5 = 45, and the create overlay is 540 by 210, which is
    // 360 by 140 scaled by 1.5.
    editor->setUIScale (1.5f);
    editor->showOverlay (Id::createPresetItem, nullptr);
    auto* dialog = editor->overlayDialog.get();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->getTitleBarHeight(), 45);
    EXPECT_EQ (editor->currentOverlay->getLocalBounds(), juce::Rectangle<int> (540, 210));

    // The window fits itself to the rescaled overlay, below its title bar and inside its one-pixel border.
    editor->setUIScale (1.25f);
    EXPECT_EQ (dialog->getTitleBarHeight(), 38);
    // At scale 1.25 the overlay is 450 by 175, again 360 by 140 scaled, and the title bar is 38.
    EXPECT_EQ (editor->currentOverlay->getLocalBounds(), juce::Rectangle<int> (450, 175));
    EXPECT_EQ (dialog->getLocalBounds(), juce::Rectangle<int> (1 + 450 + 1, 1 + 38 + 175 + 1));

    // Another editor at another scale becomes the default skin; this title bar keeps its own.
    storeSetting ("ui_scale", "scale", "1.0");
    auto other = openEditor();
    // The dialog keeps the 1.25 scale of its own ScalableLookAndFeel.
    EXPECT_EQ (dynamic_cast<juce::ScalableLookAndFeel&> (dialog->getLookAndFeel()).scale, 1.25f);
}

TEST_F (DialogHostingTest, CloseButtonDeletesTheDialogAndItsOverlayAndDecidesNothing)
{
    editor->showOverlay (Id::createPresetItem, nullptr);
    auto* create = shown<AddUserPresetOverlay>();
    ASSERT_NE (create, nullptr);
    create->getNameField().setText ("Typed", true);
    // A SafePointer turns null when its component is deleted, so it shows whether the close took
    // the overlay along.
    const juce::Component::SafePointer<juce::Component> overlay (create);

    editor->overlayDialog->closeButtonPressed();
    // Runs pending messages, so anything the close queued is done before the checks.
    pump();

    EXPECT_EQ (editor->overlayDialog, nullptr);
    EXPECT_EQ (editor->currentOverlay, nullptr);
    EXPECT_EQ (overlay.getComponent(), nullptr);
    // The typed name never became a preset.
    EXPECT_FALSE (processor.getController().presetNameExists ("Typed"));
}

TEST_F (DialogHostingTest, ASecondDialogReplacesTheFirstAndOnlyItsOwnOverlayClosesIt)
{
    editor->showOverlay (Id::createPresetItem, nullptr);
    const juce::Component::SafePointer<juce::Component> first (editor->currentOverlay);
    editor->showOverlay (Id::instanceNameItem, nullptr);
    // Opening the rename dialog deleted the create overlay.
    EXPECT_EQ (first.getComponent(), nullptr);
    ASSERT_NE (shown<EditInstanceNameOverlay>(), nullptr);

    // A banner that closes itself leaves the dialog and the name typed so far alone.
    shown<EditInstanceNameOverlay>()->getNameField().setText ("Half typed", true);
    editor->showInfoBanner (juce::Colours::orange, "Plugin latency changed to 5 samples.", {}, 1);
    // Waits on the condition, not a fixed time, until the banner has closed itself.
    pumpUntil ([this] { return editor->infoBanner == nullptr; });

    ASSERT_NE (shown<EditInstanceNameOverlay>(), nullptr);
    EXPECT_EQ (shown<EditInstanceNameOverlay>()->getNameField().getText(), "Half typed");

    editor.reset();   // the editor takes its dialog along
    EXPECT_TRUE (juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0);
}

TEST_F (DialogHostingTest, DecisionsReachThePresetsAndResynchroniseTheHostAsTheActionNeeds)
{
    // Records the host resynchronisation and the refreshes that each confirmation causes.
    HostResyncRecorder host (processor);

    struct Case { const char* what; std::function<void()> open; bool synced; int refreshes; std::function<bool()> done; };
    // The cases run in order on one processor and build on each other. Create puts "Created" at
    // record 8, both overwrites then act on it, and delete selects 8 and removes it last.
    // Reordering the cases changes what each one finds.
    const Case cases[] = {
        { "create", [&] { editor->showOverlay (Id::createPresetItem, nullptr);
                          shown<AddUserPresetOverlay>()->getNameField().setText ("Created", true); pump(); },
          false, 1, [&] { return manager().records[8].name == "Created" && manager().currentPreset == 8; } },
        { "overwrite, same name", [&] { editor->showOverlay (Id::overwritePresetItem, nullptr); },
          false, 0, [&] { return manager().records[8].stored; } },
        { "overwrite, new name", [&] { editor->showOverlay (Id::overwritePresetItem, nullptr);
                                       shown<OverwriteUserPresetOverlay>()->getNameField().setText ("Renamed", true); pump(); },
          false, 1, [&] { return manager().records[8].name == "Renamed"; } },
        { "store default", [&] { editor->showOverlay (Id::storeDefaultItem, nullptr); },
          false, 1, [&] { return manager().records[0].stored && manager().currentPreset == 0; } },
        { "revert default", [&] { editor->showOverlay (Id::revertDefaultItem, nullptr); },
          true, 1, [&] { return ! manager().records[0].stored; } },
        { "delete", [&] { processor.getController().selectPreset (8); editor->showOverlay (Id::deletePresetItem, nullptr); },
          true, 1, [&] { return ! manager().records[8].stored && manager().currentPreset != 8; } },
    };

    for (const auto& c : cases)
    {
        c.open();
        // Armed after the dialog opens, so only what the confirmation causes is counted.
        host.arm();
        confirm();

        EXPECT_TRUE (c.done()) << c.what;
        // Only revert default and delete resynchronise the host, and a same-name overwrite causes
        // no refresh at all.
        EXPECT_EQ (host.synced(), c.synced) << c.what;
        EXPECT_EQ (host.refreshes, c.refreshes) << c.what;
        // A decision that was carried out shows no banner.
        EXPECT_EQ (editor->infoBanner, nullptr) << c.what;
    }
}

TEST_F (DialogHostingTest, AHostProgramChangeWhileTheDialogIsOpenChangesNothingAndSaysSo)
{
    const auto first = storeUserPreset ("First");
    const auto second = storeUserPreset ("Second");

    for (const auto id : { Id::deletePresetItem, Id::overwritePresetItem })
    {
        // Set again each round, because the previous round left first current.
        processor.setCurrentProgram (second);
        editor->showOverlay (id, nullptr);
        processor.setCurrentProgram (first);   // the host, while the dialog shows "Second"

        confirm();

        // The confirmed action was refused: first stays current, and Second keeps its record and
        // its name.
        EXPECT_EQ (manager().currentPreset, first) << id;
        EXPECT_TRUE (manager().records[(size_t) second].stored) << id;
        EXPECT_EQ (manager().records[(size_t) second].name, "Second") << id;
        ASSERT_NE (editor->infoBanner, nullptr) << id;
        EXPECT_TRUE (editor->infoBanner->getText().contains ("the host switched to another preset")) << id;
    }
}

TEST_F (DialogHostingTest, WithEveryUserSlotInUseCreateShowsTheNotice)
{
    // Fills every user slot, and each store must return a non-negative index.
    for (int i = 0; i < manager().userPresetCount; ++i)
        ASSERT_GE (storeUserPreset ("P" + juce::String (i)), 0);

    editor->showOverlay (Id::createPresetItem, nullptr);
    ASSERT_NE (shown<CannotCreatePresetOverlay>(), nullptr);
    EXPECT_EQ (editor->overlayDialog->getName(), "ALL USER PRESET SLOTS IN USE");

    // A create decision arriving when the slots ran out meanwhile says so too.
    const auto result = PresetActions::createUserPreset (processor.getController(), "One more");
    EXPECT_TRUE (result.refusal.startsWith ("All user preset slots are in use"));
}
