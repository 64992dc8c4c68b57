// The preset and instance-name dialogs without a window: texts, sizes and
// child bounds at the three scales, the name fields' rules and the messages.
#include <gtest/gtest.h>

#include "overlays/EditInstanceNameOverlay.h"
#include "overlays/PresetConfirmationOverlays.h"
#include "overlays/PresetNameOverlays.h"
#include "tests/core/TestProcessor.h"
#include "tests/support/ComponentTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    /** The test processor has the presets "First" and "Second" and the user
        slots "USER001" and "USER002"; record 2 is the first user slot. */
    struct DialogTest : ::testing::Test
    {
        // Every dialog uses the fixture's processor controller, so a preset renamed through it, as
        // the overwrite test does, shows in dialogs made afterwards.
        ParamStateController& controller() { return processor.getController(); }

        // Builds a fresh dialog for a kind name. Any name not listed, such as "rename", falls
        // through to the instance-name dialog, which takes the processor itself rather than its
        // controller.
        std::unique_ptr<DialogOverlay> make (const juce::String& kind)
        {
            if (kind == "create")            return std::make_unique<AddUserPresetOverlay> ("CREATE USER PRESET", controller());
            if (kind == "overwrite")         return std::make_unique<OverwriteUserPresetOverlay> ("OVERWRITE USER PRESET", controller(), 2);
            if (kind == "delete")            return std::make_unique<DeleteUserPresetOverlay> ("DELETE USER PRESET", "Bass 1", 2);
            if (kind == "overwrite default") return std::make_unique<OverwriteDefaultPresetOverlay> ("OVERWRITE DEFAULT PRESET");
            if (kind == "revert default")    return std::make_unique<RevertDefaultPresetOverlay> ("REVERT DEFAULT PRESET");
            if (kind == "no slot")           return std::make_unique<CannotCreatePresetOverlay> ("ALL USER PRESET SLOTS IN USE");
            return std::make_unique<EditInstanceNameOverlay> ("RENAME INSTANCE", processor);
        }

        /** Types text into the field as a user would (the field's rules apply) and
            lets the text-change notification arrive. */
        static void type (NameEntryOverlay& dialog, const juce::String& text)
        {
            dialog.getNameField().insertTextAtCaret (text);
            pump();
        }

        static void retype (NameEntryOverlay& dialog, const juce::String& text)
        {
            // Clearing first makes the typed text replace whatever the field held, such as the
            // preset name an overwrite dialog starts with.
            dialog.getNameField().clear();
            type (dialog, text);
        }

        static juce::StringArray deliver (DialogOverlay& dialog, const std::function<void()>& act)
        {
            // The recorder writes each change broadcast as "change" and each action as "action:"
            // followed by its text, in the order they arrive.
            MessageRecorder recorder;
            dialog.addChangeListener (&recorder);
            dialog.addActionListener (&recorder);
            act();
            // Pumping after the act lets asynchronously posted messages reach the recorder before
            // it is read.
            pump();
            // The listeners come off before returning because the recorder is a local that dies
            // with this call; otherwise the dialog would keep pointers to it.
            dialog.removeChangeListener (&recorder);
            dialog.removeActionListener (&recorder);
            return recorder.messages;
        }

        static void pressReturn (NameEntryOverlay& dialog)
        {
            // Calls the field's Return callback directly, as the text editor would on the key, so
            // no keyboard focus is needed.
            dialog.textEditorReturnKeyPressed (dialog.getNameField());
        }

        // Built anew for each test, so renames and instance names set in one test never reach
        // another.
        TestProcessor processor;
    };
}

TEST_F (DialogTest, TextsOfEveryDialog)
{
    // An empty cancel text marks a dialog whose cancel button is never added to it.
    struct Case { const char* kind; const char* title; const char* text; const char* confirm; const char* cancel; };
    const Case cases[] = {
        { "create", "CREATE USER PRESET", "You are about to create a new global user preset.", "Create preset", "Cancel" },
        { "overwrite", "OVERWRITE USER PRESET", "You are about to overwrite the user preset.", "Overwrite preset", "Cancel" },
        { "delete", "DELETE USER PRESET", "You are about to delete \"Bass 1\", are you sure?", "Yes, Delete", "Cancel" },
        { "overwrite default", "OVERWRITE DEFAULT PRESET",
          "You are about to overwrite the default preset. Are you sure?\n(the default preset can be reset to factory any time).",
          "Yes, overwrite", "Cancel" },
        { "revert default", "REVERT DEFAULT PRESET",
          "You are about to revert your default preset back to the factory setting, are you sure?", "Yes, Delete", "Cancel" },
        { "no slot", "ALL USER PRESET SLOTS IN USE",
          "All available preset slots are already in use. You'll have to delete at least one preset before creating a new one.",
          "Ok", "" },
        { "rename", "RENAME INSTANCE", "Rename this specific plugin instance.", "Rename Instance", "Cancel" },
    };

    for (const auto& c : cases)
    {
        auto dialog = make (c.kind);
        EXPECT_EQ (dialog->getTitle(), c.title) << c.kind;
        EXPECT_EQ (dialog->getText(), c.text) << c.kind;
        EXPECT_EQ (dialog->getConfirmButton().getButtonText(), c.confirm) << c.kind;
        // Whether the cancel button is shown is judged by its parent: for "no slot" the button can
        // still be fetched, but it has no parent, so the expectation is false.
        EXPECT_EQ (dialog->getCancelButton().getParentComponent() != nullptr, juce::String (c.cancel).isNotEmpty()) << c.kind;

        if (juce::String (c.cancel).isNotEmpty())
        {
            // The cancel text is compared only where the button is shown.
            EXPECT_EQ (dialog->getCancelButton().getButtonText(), c.cancel) << c.kind;
        }
    }
}

TEST_F (DialogTest, SizesAtTheThreeScales)
{
    // Each case gives the expected bottom-right corner at the scales 1.0, 1.25 and 1.5, which
    // equals the dialog's size when it sits at the origin.
    struct Case { const char* kind; juce::Point<int> sizes[3]; };
    // These sizes round rather than truncate: a height of 110 at 1.25 is 137.5 and is expected as
    // 138, and a width of 330 at 1.25 is 412.5, expected as 413.
    const Case cases[] = {
        { "create",            { { 360, 140 }, { 450, 175 }, { 540, 210 } } },
        { "overwrite",         { { 360, 140 }, { 450, 175 }, { 540, 210 } } },
        { "rename",            { { 360, 140 }, { 450, 175 }, { 540, 210 } } },
        { "revert default",    { { 360, 140 }, { 450, 175 }, { 540, 210 } } },
        { "delete",            { { 320, 110 }, { 400, 138 }, { 480, 165 } } },
        { "no slot",           { { 320, 110 }, { 400, 138 }, { 480, 165 } } },
        { "overwrite default", { { 330, 140 }, { 413, 175 }, { 495, 210 } } },
    };
    const float scales[] = { 1.0f, 1.25f, 1.5f };

    // Built at the width of the other name dialogs, shown at its own.
    EXPECT_EQ (make ("overwrite default")->getWidth(), 360);

    for (const auto& c : cases)
        for (int i = 0; i < 3; ++i)
        {
            // A fresh dialog for each scale, so every setScale starts from the unscaled dialog and
            // not from a previous scale.
            auto dialog = make (c.kind);
            dialog->setScale (scales[i]);
            EXPECT_EQ (dialog->getBounds().getBottomRight(), c.sizes[i]) << c.kind << " at " << scales[i];
        }
}

TEST_F (DialogTest, ChildBoundsTruncateEveryProductOnItsOwn)
{
    // An empty cancel rectangle skips the cancel check. The field rectangle is compared only for
    // name-entry dialogs.
    struct Case { const char* kind; float scale; juce::Rectangle<int> confirm, cancel, field; };
    const Case cases[] = {
        { "create",            1.0f,  { 226, 102, 120, 26 }, { 144, 102, 80, 26 },  { 114, 66, 230, 20 } },
        { "create",            1.25f, { 282, 128, 150, 33 }, { 179, 128, 100, 33 }, { 142, 83, 288, 25 } },
        { "create",            1.5f,  { 339, 152, 180, 39 }, { 216, 152, 120, 39 }, { 171, 99, 345, 30 } },
        { "rename",            1.0f,  { 226, 102, 120, 26 }, { 144, 102, 80, 26 },  { 114, 66, 230, 20 } },
        { "overwrite default", 1.0f,  { 196, 102, 120, 26 }, { 114, 102, 80, 26 },  {} },
        { "delete",            1.0f,  { 201, 73, 110, 26 },  { 119, 73, 80, 26 },   {} },
        { "delete",            1.25f, { 251, 91, 138, 33 },  { 148, 91, 100, 33 },  {} },
        { "delete",            1.5f,  { 301, 109, 165, 39 }, { 178, 109, 120, 39 }, {} },
        { "revert default",    1.0f,  { 241, 103, 110, 26 }, { 159, 103, 80, 26 },  {} },
        { "no slot",           1.0f,  { 226, 74, 80, 22 },   {},                    {} },
        { "no slot",           1.5f,  { 339, 111, 120, 33 }, {},                    {} },
    };

    for (const auto& c : cases)
    {
        auto dialog = make (c.kind);
        dialog->setScale (c.scale);

        EXPECT_EQ (dialog->getConfirmButton().getBounds(), c.confirm) << c.kind << " at " << c.scale;

        if (! c.cancel.isEmpty())
        {
            EXPECT_EQ (dialog->getCancelButton().getBounds(), c.cancel) << c.kind << " at " << c.scale;
        }

        // Only the name-entry dialogs have a field, found here by dynamic_cast.
        if (auto* named = dynamic_cast<NameEntryOverlay*> (dialog.get()))
        {
            EXPECT_EQ (named->getNameField().getBounds(), c.field) << c.kind << " at " << c.scale;
        }

        // The buttons draw through a skin at the dialog's scale.
        auto* skin = dynamic_cast<juce::ScalableLookAndFeel*> (&dialog->getConfirmButton().getLookAndFeel());
        // ASSERT ends the test here if the button's look-and-feel is some other class, because
        // then its scale cannot be read.
        ASSERT_NE (skin, nullptr);
        EXPECT_EQ (skin->scale, c.scale) << c.kind;
    }
}

TEST_F (DialogTest, DeleteTextStandsOnA30PixelBaselineAtEveryScale)
{
    // The lowest row of the first line's "You a", which has no descenders.
    const auto lowestTextRow = [] (DialogOverlay& dialog)
    {
        // The dialog is drawn into an image, and the first line of text is then searched for in
        // its pixels.
        const auto image = render (dialog);
        const auto rowIsDark = [&image] (int y)
        {
            // Only columns 14 to 59 are scanned, a band holding the start of the first line. A
            // pixel counts as ink when its brightness is below 0.4.
            for (int x = 14; x < 60; ++x)
                if (image.getPixelAt (x, y).getBrightness() < 0.4f)
                    return true;

            return false;
        };

        int y = 0;

        // Skips the light rows above the text and then the dark rows of the first line, so y stops
        // at the first light row below the ink.
        while (y < image.getHeight() && ! rowIsDark (y))
            ++y;

        while (y < image.getHeight() && rowIsDark (y))
            ++y;

        // The row just above y is the lowest ink row. If no row is dark, y ends at the image
        // height and the last row is returned.
        return y - 1;
    };

    for (const auto scale : { 1.0f, 1.25f, 1.5f })
    {
        auto dialog = make ("delete");
        dialog->setScale (scale);
        // The delete text's lowest row stays at 29, within one pixel, at every scale, so its
        // baseline does not scale.
        EXPECT_NEAR (lowestTextRow (*dialog), 29, 1) << scale;

        auto revert = make ("revert default");
        revert->setScale (scale);
        // The revert text's baseline does scale. At 1.25, (int) (30.5 × 1.25) − 1 = 38 − 1 = 37,
        // and at 1.5 it is 45 − 1 = 44.
        EXPECT_NEAR (lowestTextRow (*revert), (int) (30.5f * scale) - 1, 1) << scale;
    }
}

TEST_F (DialogTest, NameFieldsRefuseWhatANameMayNotHold)
{
    for (const auto* kind : { "create", "overwrite", "rename" })
    {
        auto dialog = make (kind);
        // A dynamic_cast to a reference throws std::bad_cast if the dialog is not a name-entry
        // one, which fails the test.
        auto& named = dynamic_cast<NameEntryOverlay&> (*dialog);

        // The underscore, the dot and the accented letter are refused, while spaces, parentheses,
        // plus, comma and minus pass. Input longer than 32 characters is cut to 32.
        const std::pair<juce::String, juce::String> typed[] = {
            { "a_b.c", "abc" },
            { juce::String::fromUTF8 ("Caf\xc3\xa9 (2)+,-"), "Caf (2)+,-" },
            { juce::String::repeatedString ("x", 33), juce::String::repeatedString ("x", 32) },
        };

        for (const auto& [input, kept] : typed)
        {
            // Clearing between inputs keeps each check free of what was typed before.
            named.getNameField().clear();
            named.getNameField().insertTextAtCaret (input);
            EXPECT_EQ (named.getNameField().getText(), kept) << kind;
        }
    }
}

TEST_F (DialogTest, CreateRefusesExistingNamesInAnyCaseAndStoresTheTrimmedName)
{
    // A new create dialog starts with an empty field and its confirm button disabled.
    EXPECT_FALSE (make ("create")->getConfirmButton().isEnabled());   // empty at first

    // Names are trimmed before they are checked. "  Bass 1  " is new, "first" matches the preset
    // "First" when case is ignored, "USER002" is a user slot's name, and spaces alone trim to
    // nothing. "Firsts" only begins with an existing name, so it passes.
    const std::pair<const char*, bool> names[] = {
        { "  Bass 1  ", true }, { "first", false }, { "USER002", false }, { "   ", false }, { "Firsts", true },
    };

    for (const auto& [name, enabled] : names)
    {
        // Each name gets a fresh dialog, so a decision made by Return for one name cannot affect
        // the next.
        auto each = make ("create");
        auto& create = dynamic_cast<AddUserPresetOverlay&> (*each);
        retype (create, name);
        EXPECT_EQ (create.getConfirmButton().isEnabled(), enabled) << name;

        // Return does what the button would, and nothing where it is disabled.
        const auto messages = deliver (create, [&] { pressReturn (create); });
        // Return on an enabled dialog yields an action and a change message; on a disabled one it
        // yields none.
        EXPECT_EQ (messages.size(), enabled ? 2 : 0) << name;
    }

    auto dialog = make ("create");
    auto& create = dynamic_cast<AddUserPresetOverlay&> (*dialog);
    retype (create, "  Bass 1  ");
    EXPECT_EQ (deliver (create, [&] { create.buttonClicked (&create.getConfirmButton()); }),
               juce::StringArray ({ "action:addUserPresetOverlay_add", "change" }));
    // The stored name has the surrounding spaces trimmed off.
    EXPECT_EQ (create.presetName, "Bass 1");
}

TEST_F (DialogTest, OverwriteAllowsItsOwnNameExactlyAndNamesNoPresetHas)
{
    // Renaming record 2 before the dialog is made gives the overwrite dialog "Keys" as its own
    // name.
    controller().renamePreset (2, "Keys");
    auto dialog = make ("overwrite");
    auto& overwrite = dynamic_cast<OverwriteUserPresetOverlay&> (*dialog);

    EXPECT_EQ (overwrite.getNameField().getText(), "Keys");
    EXPECT_TRUE (overwrite.getConfirmButton().isEnabled());

    // Only the exact own name is exempt. "KEYS" differs from it by case alone and is refused,
    // while " Keys " trims to it exactly and passes. "Second" belongs to another preset, and an
    // empty field is refused.
    const std::pair<const char*, bool> names[] = {
        { "KEYS", false }, { "Second", false }, { "Keys 2", true }, { " Keys ", true }, { "", false },
    };

    for (const auto& [name, enabled] : names)
    {
        auto each = make ("overwrite");
        auto& typed = dynamic_cast<OverwriteUserPresetOverlay&> (*each);
        retype (typed, name);
        EXPECT_EQ (typed.getConfirmButton().isEnabled(), enabled) << name;
        EXPECT_EQ (deliver (typed, [&] { pressReturn (typed); }).size(), enabled ? 2 : 0) << name;
    }

    // Reuses the first dialog, which is still undecided because Return was pressed only on the
    // dialogs made for each name.
    retype (overwrite, "Keys Soft ");
    EXPECT_EQ (deliver (overwrite, [&] { overwrite.buttonClicked (&overwrite.getConfirmButton()); }),
               juce::StringArray ({ "action:overwriteUserPresetOverlay_add", "change" }));
    // The trailing space is trimmed from the stored name.
    EXPECT_EQ (overwrite.presetName, "Keys Soft");
}

TEST_F (DialogTest, RenameComparesTheTrimmedNameWithEveryLiveInstance)
{
    // A second live instance, so the rename check has another instance's name to compare with.
    TestProcessor other;
    processor.setInstanceName ("Drums", false);
    other.setInstanceName ("Bass", false);

    auto dialog = make ("rename");
    auto& rename = dynamic_cast<EditInstanceNameOverlay&> (*dialog);
    // Pending messages are delivered before the field's starting text is read.
    pump();
    EXPECT_EQ (rename.getNameField().getText(), "Drums");
    EXPECT_FALSE (rename.getConfirmButton().isEnabled());   // this instance has that name

    // Unlike create, this comparison is case-sensitive: "bass" passes although the other instance
    // is "Bass". "Drums " trims to this instance's own name and is refused, as are "Bass" and
    // blank input.
    const std::pair<const char*, bool> names[] = {
        { "Bass", false }, { "bass", true }, { "Drums ", false }, { "   ", false }, { "Keys", true },
    };

    for (const auto& [name, enabled] : names)
    {
        // One dialog is retyped for every name, because only enabling is checked here and no
        // decision is made.
        retype (rename, name);
        EXPECT_EQ (rename.getConfirmButton().isEnabled(), enabled) << name;
    }

    // Return with a name in use renames nothing and closes nothing.
    retype (rename, "Bass");
    EXPECT_TRUE (deliver (rename, [&] { pressReturn (rename); }).isEmpty());
    // The processor keeps its name because the dialog did nothing.
    EXPECT_EQ (processor.getInstanceName(), "Drums");

    retype (rename, "  Keys  ");
    EXPECT_EQ (deliver (rename, [&] { pressReturn (rename); }),
               juce::StringArray ({ "action:editInstanceNamerOverlay_rename", "change" }));
    // The processor receives the trimmed name.
    EXPECT_EQ (processor.getInstanceName(), "Keys");
}

TEST_F (DialogTest, ConfirmationsReportTheirDecisionAndCancelOnlyAsksToBeClosed)
{
    // A null action marks "no slot", whose confirm only asks to be closed and which has no cancel
    // button to test.
    const std::pair<const char*, const char*> cases[] = {
        { "delete", "action:deleteUserPresetOverlay_delete" },
        { "overwrite default", "action:overwriteDefaultPresetOverlay_overwrite" },
        { "revert default", "action:revertDefaultPresetOverlay_revert" },
        { "no slot", nullptr },
    };

    for (const auto& [kind, action] : cases)
    {
        auto dialog = make (kind);
        juce::StringArray expected;

        if (action != nullptr)
            expected.add (action);

        // Every decision ends with a change message after any action message.
        expected.add ("change");
        EXPECT_EQ (deliver (*dialog, [&] { dialog->buttonClicked (&dialog->getConfirmButton()); }), expected) << kind;

        if (action != nullptr)
        {
            // A separate dialog for cancel, so the confirm above cannot already have decided it.
            auto cancelled = make (kind);
            EXPECT_EQ (deliver (*cancelled, [&] { cancelled->buttonClicked (&cancelled->getCancelButton()); }),
                       juce::StringArray ({ "change" })) << kind;
        }
    }
}

TEST_F (DialogTest, ADialogDecidesOnceWhateverFollowsTheFirstDecision)
{
    // The dialog stays on screen until the editor has read its decision: a
    // double click, Return or Cancel after it must not act again.
    for (const auto* kind : { "create", "overwrite", "delete", "overwrite default", "revert default" })
    {
        auto dialog = make (kind);
        // Only name-entry dialogs get a name typed; the others skip both the typing and the
        // Return.
        auto* named = dynamic_cast<NameEntryOverlay*> (dialog.get());

        if (named != nullptr)
            retype (*named, "Once");

        // All the clicks happen inside one deliver, so every message they cause is recorded
        // together.
        const auto messages = deliver (*dialog, [&]
        {
            dialog->buttonClicked (&dialog->getConfirmButton());
            dialog->buttonClicked (&dialog->getConfirmButton());
            dialog->buttonClicked (&dialog->getCancelButton());

            if (named != nullptr)
            {
                retype (*named, "Twice");
                pressReturn (*named);
            }
        });

        // Only the first confirm's action and change may arrive. The joined messages show what
        // else arrived if this fails.
        EXPECT_EQ (messages.size(), 2) << kind << ": " << messages.joinIntoString (", ");

        if (auto* create = dynamic_cast<AddUserPresetOverlay*> (dialog.get()))
        {
            // The create dialog keeps the name from its first decision, not the "Twice" typed
            // afterwards.
            EXPECT_EQ (create->presetName, "Once") << kind;
        }
    }
}
