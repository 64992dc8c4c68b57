// The base tick, driven by calling it: toolbar and preset box states, the
// notices and following a scale chosen elsewhere.
#include "tests/editor/EditorTestSupport.h"

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

using namespace ComponentTestSupport;

namespace
{
    namespace P = ProductParameters;

    // Each test starts with an editor that has ticked once, so the tick count is 1 and the toolbar
    // and preset box are already filled.
    struct TickTest : EditorTest
    {
        void SetUp() override
        {
            editor = openEditor();
            editor->tick();
        }

        std::unique_ptr<TestEditor> editor;
    };
}

TEST_F (TickTest, ToolbarFollowsTheHistoryAndTheABStates)
{
    EXPECT_FALSE (editor->undoButton.isEnabled());
    EXPECT_FALSE (editor->redoButton.isEnabled());
    EXPECT_FALSE (editor->stateAButton.isEnabled());   // A and B start linked
    EXPECT_TRUE (editor->stateAButton.isVisible());
    EXPECT_TRUE (editor->copyAToBButton.isVisible());
    // With A and B linked, only the A button and the A-to-B copy button are visible.
    EXPECT_FALSE (editor->stateBButton.isVisible());
    EXPECT_FALSE (editor->copyBToAButton.isVisible());

    // An edit from the editor enters the undo history; the undo tooltip names the parameter and
    // its earlier value, 120.0 Hz.
    processor.setParameterFromEditor (P::freq, param (P::freq).toNormalised (200.0));
    editor->tick();

    EXPECT_TRUE (editor->undoButton.isEnabled());
    EXPECT_EQ (editor->undoButton.getTooltip(), "Change \"Frequency\" parameter value back to 120.0 Hz");
    EXPECT_EQ (editor->redoButton.getTooltip(), "");

    // Undoing moves the edit to the redo side, so the buttons swap states and the redo tooltip
    // names 200.
    processor.getController().undo();
    editor->tick();

    EXPECT_FALSE (editor->undoButton.isEnabled());
    EXPECT_TRUE (editor->redoButton.isEnabled());
    EXPECT_EQ (editor->undoButton.getTooltip(), "");
    EXPECT_TRUE (editor->redoButton.getTooltip().startsWith ("Change \"Frequency\" parameter value back to 200"));
}

TEST_F (TickTest, PresetBoxListsThePresetsAndFollowsTheStoredOnes)
{
    auto& box = editor->presetBox;
    auto& manager = processor.getParamManager();

    // Record r is the item with id r + 1.
    ASSERT_EQ (box.getNumItems(), 38);
    EXPECT_EQ (box.getItemText (0), "Default");
    EXPECT_EQ (box.getItemText (8), "USER001");
    EXPECT_TRUE (box.isItemEnabled (8));    // factory presets always
    EXPECT_FALSE (box.isItemEnabled (9));   // an empty user slot
    EXPECT_EQ (box.getSelectedId(), 1);

    // The first preset is selected, so only the next button is enabled.
    EXPECT_FALSE (editor->previousPresetButton.isEnabled());
    EXPECT_TRUE (editor->nextPresetButton.isEnabled());
    EXPECT_FALSE (box.canReset);
    EXPECT_TRUE (box.hasUserSlots);
    EXPECT_FALSE (box.userSlotSelected);

    {
        // The records are changed under the controller's mutex, and namesChanged makes the next
        // tick rebuild the names and enabled states.
        const juce::ScopedLock sl (processor.getController().getMutex());
        manager.records[8].stored = true;
        manager.records[8].name = "Mine";
        manager.namesChanged = true;
    }

    // The mix change moves the state away from the selected preset, which the tick reports through
    // canReset.
    processor.setParameterFromEditor (P::mix, 0.5f);
    editor->tick();

    EXPECT_TRUE (box.isItemEnabled (9));
    EXPECT_EQ (box.getItemText (8), "Mine");
    EXPECT_TRUE (box.canReset);
}

TEST_F (TickTest, ChoosingInThePresetBoxSelectsThePresetAndTellsTheHost)
{
    auto& box = editor->presetBox;
    // Id 8 is record 7; the synchronous notification selects it at once, before any tick, and adds
    // one undoable step.
    box.setSelectedId (8, juce::sendNotificationSync);   // the last factory preset

    EXPECT_EQ (processor.getParamManager().currentPreset, 7);
    EXPECT_EQ (processor.getCurrentProgram(), 7);
    EXPECT_EQ (processor.getController().getHistory().getNumUndoable(), 1);

    editor->tick();
    EXPECT_TRUE (editor->previousPresetButton.isEnabled());
    EXPECT_FALSE (editor->nextPresetButton.isEnabled());   // every user slot after it is empty
    EXPECT_EQ (box.getSelectedId(), 8);
}

TEST_F (TickTest, LatencyChangeMadeInTheEditorShowsANoticeThatClosesItself)
{
    // Setting phase to 1 changes the plug-in latency, which the tick reports in a banner with no
    // action.
    processor.setParameterFromEditor (P::phase, 1.0f);
    editor->tick();

    ASSERT_NE (editor->infoBanner, nullptr);
    EXPECT_EQ (editor->infoBanner->getText(), "Plugin latency changed to 6615 samples.");
    EXPECT_EQ (editor->infoBanner->getColour(), juce::Colour (0xffadff2fu).withSaturation (0.5f));
    EXPECT_EQ (editor->infoBanner->getAction(), "");

    // This notice removes itself while messages are pumped, with no click.
    EXPECT_TRUE (pumpUntil ([&] { return editor->infoBanner == nullptr; }));
}

TEST_F (TickTest, UpdateNoticeAppearsAtMostOnceADay)
{
    storeSetting ("last_update_check", "version", "1.2.0");
    preference (GlobalParamList::showUpdateNotifications).setValue (true, 1.0);
    editor->checkUpdateAvailable();
    ASSERT_TRUE (editor->updateAvailable);

    // SetUp's tick plus 98 makes 99, one short of the notice step at 100, which the next tick
    // reaches.
    editor->tick (98);   // notice steps come at ticks 100, 300, ...
    EXPECT_EQ (editor->infoBanner, nullptr);
    editor->tick();

    ASSERT_NE (editor->infoBanner, nullptr);
    EXPECT_EQ (editor->infoBanner->getText(), "Version 1.2.0 now available! Click here to open the product page.");
    EXPECT_EQ (editor->infoBanner->getColour(), juce::Colour (0xff9acd32u));
    EXPECT_EQ (editor->infoBanner->getAction(), "updateNotificationBanner_download");
    // Showing the notice clears updateAvailable and stores the current time in milliseconds as
    // last_popup_time, checked here to within a minute.
    EXPECT_FALSE (editor->updateAvailable);
    EXPECT_NEAR ((double) setting ("last_update_check", "last_popup_time").getLargeIntValue(),
                 (double) juce::Time::currentTimeMillis(), 60000.0);

    // A new check finds the update again, but the day has not passed.
    editor->infoBanner->sendChangeMessage();
    pumpUntil ([&] { return editor->infoBanner == nullptr; });
    // The update is found again and 200 more ticks pass the step at 300, but the stored time is
    // less than a day old.
    editor->checkUpdateAvailable();
    editor->tick (200);
    EXPECT_EQ (editor->infoBanner, nullptr);
}

TEST_F (TickTest, ALastNoticeTimeTheNoticeCannotHaveWrittenCountsAsNever)
{
    storeSetting ("last_update_check", "version", "1.2.0");
    preference (GlobalParamList::showUpdateNotifications).setValue (true, 1.0);
    // now is read once, so each case's distance from the bound stays fixed.
    const auto now = juce::Time::currentTimeMillis();

    // Past the bound by a minute, so the clock moving on during the test changes nothing.
    const std::pair<juce::String, bool> cases[] = {
        { "9223372036854775807", true }, { "18446744073709551615", true }, { "-9223372036854775808", true },
        { "1e30", true }, { "not a number", true }, { juce::String (now + 86400000 + 60000), true },
        { juce::String (now), false }, { juce::String (now + 86400000), false },
    };

    // Values beyond or at the 64-bit limits, non-numbers and times more than a day ahead count as
    // never shown; now and exactly one day ahead block the notice.
    for (const auto& [stored, shown] : cases)
    {
        storeSetting ("last_update_check", "last_popup_time", stored);

        // A banner left by the previous case is closed first, so each case starts without one.
        if (editor->infoBanner != nullptr)
            editor->infoBanner->sendChangeMessage();

        pumpUntil ([&] { return editor->infoBanner == nullptr; });
        editor->checkUpdateAvailable();
        editor->tick (200);

        EXPECT_EQ (editor->infoBanner != nullptr, shown) << stored;
    }
}

TEST_F (TickTest, UpdateNoticeNeedsTheNotificationPreference)
{
    // "2" is newer than 1.1.0, but with the notification preference off, 200 ticks show nothing
    // and updateAvailable stays set.
    storeSetting ("last_update_check", "version", "2");
    editor->checkUpdateAvailable();
    editor->tick (200);

    EXPECT_EQ (editor->infoBanner, nullptr);
    EXPECT_TRUE (editor->updateAvailable);
}

TEST_F (TickTest, StoredVersionsAgainstTheBuild)
{
    // Each case is stored text, whether it is newer than the build 1.1.0, and the resulting
    // latestVersion: "1.1" is padded to "1.1.0", an older version is still taken as latest, a
    // fourth component counts, non-version text falls back to the build, and components too large
    // for 32 or 64 bits still compare as larger.
    const std::tuple<const char*, bool, const char*> cases[] = {
        { "1.1.1", true, "1.1.1" }, { "1.1.0", false, "1.1.0" }, { "1.1", false, "1.1.0" },
        { "1.0.9", false, "1.0.9" }, { "1.1.0.1", true, "1.1.0.1" }, { "2", true, "2" },
        { "2024 captive portal", false, "1.1.0" },   // stored by an older build, unchecked
        { "99999999999999999999.1", true, "99999999999999999999.1" }, { "4294967297.0", true, "4294967297.0" },
    };

    for (const auto& [stored, available, latest] : cases)
    {
        storeSetting ("last_update_check", "version", stored);
        editor->checkUpdateAvailable();
        EXPECT_EQ (editor->updateAvailable, available) << stored;
        EXPECT_EQ (editor->latestVersion, latest) << stored;
    }
}

TEST_F (TickTest, ScaleChosenInAnotherEditorIsFollowedWithinOneTick)
{
    BvrSilvaranAudioProcessor otherProcessor;
    TestEditor other (otherProcessor, platform.services());
    other.tick();

    // One editor's setUIScale writes the shared setting; the other's next tick reads it and
    // resizes to 600 wide.
    editor->setUIScale (1.5f);
    other.tick();
    EXPECT_EQ (other.uiScale, 1.5f);
    EXPECT_EQ (other.getWidth(), 600);

    storeSetting ("ui_scale", "scale", "1.3");   // written by hand: the one rule applies
    other.tick();
    EXPECT_EQ (other.uiScale, 1.0f);
}

TEST_F (EditorTest, APreferencesFileSwappedForAFifoKeepsThePreferencesAndTheBannerSaysSo)
{
    // Saved to global.conf before the editor opens, so 150 is the value that must survive.
    preference (GlobalParamList::mouseSensitivity).setValueFromText ("150");
    ASSERT_TRUE (processor.getPreferences().save());

    auto editor = openEditor();

    // Another program puts a FIFO there, with a time of its own.
    const auto conf = juce::File (getDataFolder ("global.conf")).getFullPathName().toStdString();
    // The saved regular file is replaced by a FIFO at the same path.
    ASSERT_EQ (::unlink (conf.c_str()), 0);
    ASSERT_EQ (::mkfifo (conf.c_str(), 0644), 0);
    // Access and modification times are both set to a fixed value, so the file's time differs from
    // the one the save left.
    const timeval times[2] = { { 1000, 0 }, { 1000, 0 } };
    ASSERT_EQ (::utimes (conf.c_str(), times), 0);

    // The first tick looks at the file; the banner comes once the curtain is gone.
    editor->tick (4);

    // The preference keeps 150, so nothing was read from the FIFO.
    EXPECT_EQ (preference (GlobalParamList::mouseSensitivity).getValueInt(), 150);
    ASSERT_NE (editor->infoBanner, nullptr);
    EXPECT_EQ (editor->infoBanner->getText(),
               "Data folder: \"global.conf\" is not a regular file; the plug-in neither reads nor writes it.");

    // VANTELLE_TEST_IMAGES names a folder for the picture.
    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_TEST_IMAGES", {}); folder.isNotEmpty())
    {
        // setPosition and truncate empty any earlier picture before the write; the editor is
        // resized to 734 by 300 for the picture.
        juce::FileOutputStream out (juce::File (folder).getChildFile ("data_file_notice.png"));
        out.setPosition (0);
        out.truncate();
        editor->setSize (734, 300);
        juce::PNGImageFormat().writeImageToStream (render (*editor), out);
    }

    // Shown once: closed, it does not come back while nothing changes.
    editor->infoBanner->mouseUp (makeClick (*editor->infoBanner, 50, 10));
    ASSERT_TRUE (pumpUntil ([&] { return editor->infoBanner == nullptr; }));
    // Three more ticks with the file unchanged do not bring the notice back.
    editor->tick (3);
    EXPECT_EQ (editor->infoBanner, nullptr);
}
