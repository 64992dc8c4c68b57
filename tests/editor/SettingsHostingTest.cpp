// The settings and share windows opened from the editor on a real X display:
// the settings button fills the window from what is stored, each settings
// message stores its value (or, when it cannot, leaves everything as it was
// and says so), every outcome of an update check reaches the window, and
// "Share State..." shows the state text as Copy State makes it.
#include "core/GlobalParamList.h"
#include "editor/StateText.h"
#include "editor/UpdateEndpoint.h"
#include "overlays/PresetNameOverlays.h"
#include "overlays/SharePresetOverlay.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/support/LoopbackHttpServer.h"

using namespace ComponentTestSupport;

namespace
{
    struct SettingsHostingTest : EditorTest
    {
        // Opens a fresh editor for each test, so every test starts from the editor's first state
        // and no window left open by an earlier test.
        SettingsHostingTest() { editor = openEditor(); }
        // Puts back an empty update base address after each test, so an address that a check test
        // pointed at its loopback server does not carry into the next test.
        ~SettingsHostingTest() override { UpdateEndpoint::setBaseAddress ({}); }

        /** Opens the settings window as the user does. */
        SettingsOverlay& openSettings()
        {
            editor->settingsButton.triggerClick();
            // juce::Button::triggerClick posts the click as a message, so the overlay only exists
            // after the loop has run once; reading currentOverlay before pump would see the
            // previous one.
            pump();
            auto* settings = dynamic_cast<SettingsOverlay*> (editor->currentOverlay);
            // gtest's ASSERT macros cannot be used in a function that returns a value, so this
            // check only records the failure.
            EXPECT_NE (settings, nullptr);
            return *settings;
        }

        void click (juce::Button& button)
        {
            button.triggerClick();
            pump();
        }

        /** The preferences as "global.conf" holds them. */
        int storedPreference (GlobalParamList::Index index)
        {
            // Builds a new list on every call instead of reading the editor's, so the result shows
            // what was written out, not what is held in memory.
            return GlobalParamList().getParameter (index).getValueInt();
        }

        std::unique_ptr<TestEditor> editor;
    };

    using Settings = SettingsOverlay;
}

TEST_F (SettingsHostingTest, TheSettingsButtonOpensTheWindowWithWhatIsStored)
{
    // Everything below is set before the window opens, so each control must take its first state
    // from these values rather than from a default.
    preference (GlobalParamList::sliderMode).setValue (true, 1.0);
    preference (GlobalParamList::mouseSensitivity).setValue (true, 57.0);
    preference (GlobalParamList::checkForUpdate).setValue (true, 1.0);
    storeSetting ("sliderIncrement", "mode", "1");
    storeSetting ("last_update_check", "version", "1.2.0");
    // A last check three hours ago (3 × 3600000 ms) that found 1.2.0; the window reports that
    // result through statusText and updateMarker.
    storeSetting ("last_update_check", "time", juce::String (juce::Time::currentTimeMillis() - 3 * 3600000LL));
    processor.prepareToPlay (48000.0, 512);
    // 7200 samples at the 48000 Hz set above is 7200 / 48000 = 0.15 s, which processingInfo shows
    // as 150.000 ms.
    processor.setLatencySamples (7200);
    processor.setAlwaysHighestQuality (true);
    editor->setUIScale (1.25f);

    auto& settings = openSettings();

    ASSERT_NE (editor->overlayDialog, nullptr);
    EXPECT_EQ (editor->overlayDialog->getName(), "SETTINGS");
    // The window blocks the editor, so nothing behind it reacts while the settings are open.
    EXPECT_TRUE (editor->overlayDialog->blocks (*editor));
    EXPECT_EQ (settings.getLocalBounds(), juce::Rectangle<int> (575, 450));

    EXPECT_TRUE (settings.linearButton.getToggleState());
    EXPECT_FALSE (settings.velocityButton.getToggleState());
    // The stored sliderIncrement mode "1" turns the inverted-buttons toggle on and the mouse
    // toggle off.
    EXPECT_TRUE (settings.invertButtonsToggle.getToggleState());
    EXPECT_FALSE (settings.mouseToggle.getToggleState());
    EXPECT_EQ (settings.sensitivitySlider.getValue(), 57.0);
    EXPECT_TRUE (settings.scale125Button.getToggleState());
    EXPECT_FALSE (settings.scale100Button.getToggleState() || settings.scale150Button.getToggleState());
    EXPECT_TRUE (settings.autoCheckToggle.getToggleState());
    EXPECT_TRUE (settings.highestQualityToggle.getToggleState());

    EXPECT_EQ (settings.processingInfo.getText(), "Plugin Latency: 7200 samples (150.000 ms)\n\nI/O Sample-Rate: 48000 Hz");
    EXPECT_EQ (settings.statusText.getText(), "A product update is available!\nPlease download version 1.2.0");
    EXPECT_TRUE (settings.updateMarker.isVisible());

    // Setting the controls sent nothing back: the preferences file still holds what it held.
    pump();
    // The sliderMode preference set to 1 above was never written out; a 0 here shows that filling
    // the controls did not fire their settings messages.
    EXPECT_EQ (storedPreference (GlobalParamList::sliderMode), 0);
}

TEST_F (SettingsHostingTest, EachMessageStoresWhatItsControlShows)
{
    auto& settings = openSettings();

    struct Case { const char* what; std::function<void()> act; std::function<bool()> stored; };
    // Order matters: each second case of a pair undoes the first (velocity after linear, off after
    // on, 58 after 57), so every toggle click flips what the case before it left. The 150 % case
    // also checks the width: (int) (460.5 × 1.5) = 690.
    const Case cases[] = {
        { "linear", [&] { click (settings.linearButton); },
          [&] { return storedPreference (GlobalParamList::sliderMode) == 1; } },
        { "velocity", [&] { click (settings.velocityButton); },
          [&] { return storedPreference (GlobalParamList::sliderMode) == 0; } },
        { "inverted buttons", [&] { click (settings.invertButtonsToggle); },
          [&] { return setting ("sliderIncrement", "mode") == "1"; } },
        { "mouse picture", [&] { click (settings.mouseToggle); },
          [&] { return setting ("sliderIncrement", "mode") == "0"; } },
        { "sensitivity", [&] { settings.sensitivitySlider.setValue (57.0); pump(); },
          [&] { return storedPreference (GlobalParamList::mouseSensitivity) == 57; } },
        { "sensitivity, the next step", [&] { settings.sensitivitySlider.setValue (58.0); pump(); },
          [&] { return storedPreference (GlobalParamList::mouseSensitivity) == 58; } },
        { "automatic check on", [&] { click (settings.autoCheckToggle); },
          [&] { return storedPreference (GlobalParamList::checkForUpdate) == 1
                    && storedPreference (GlobalParamList::showUpdateNotifications) == 1; } },
        { "automatic check off", [&] { click (settings.autoCheckToggle); },
          [&] { return storedPreference (GlobalParamList::checkForUpdate) == 0
                    && storedPreference (GlobalParamList::showUpdateNotifications) == 0; } },
        { "highest quality", [&] { click (settings.highestQualityToggle); },
          [&] { return setting ("rendering", "always_highest_quality") == "yes" && processor.isAlwaysHighestQuality(); } },
        { "usual quality", [&] { click (settings.highestQualityToggle); },
          [&] { return setting ("rendering", "always_highest_quality") == "no" && ! processor.isAlwaysHighestQuality(); } },
        { "150 %", [&] { click (settings.scale150Button); },
          [&] { return editor->uiScale == 1.5f && setting ("ui_scale", "scale") == "1.50"
                    && settings.getWidth() == 690; } },
        { "125 %", [&] { click (settings.scale125Button); },
          [&] { return editor->uiScale == 1.25f && setting ("ui_scale", "scale") == "1.25"; } },
        { "frame rate, which no control sends", [&] { editor->actionListenerCallback ("changeSettings_framerate"); },
          [&] { return editor->frameRate == 100; } },
    };

    for (const auto& c : cases)
    {
        // Each action runs and is checked before the next, since later cases start from the state
        // the earlier ones left.
        c.act();
        EXPECT_TRUE (c.stored()) << c.what;
    }

    // Every store succeeded, so no warning was shown.
    EXPECT_TRUE (platform.notifier.shown.empty());
}

TEST_F (SettingsHostingTest, SettingsMessagesActOnlyWhileTheSettingsWindowIsOpen)
{
    auto& settings = openSettings();
    // Set without notification, so only a settings message that still acted would read this toggle
    // and store 1.
    settings.linearButton.setToggleState (true, juce::dontSendNotification);
    editor->overlayDialog->closeButtonPressed();
    pump();

    // Sent after the window closed; the stored sliderMode staying 0 shows that the message was
    // ignored.
    editor->actionListenerCallback ("changeSettings_sliderMode");
    EXPECT_EQ (storedPreference (GlobalParamList::sliderMode), 0);

    // Another overlay is open now instead of settings, so the scale message must still leave
    // uiScale at 1.0.
    editor->showOverlay (BrisvaneLabsEditor::createPresetItem, nullptr);
    editor->actionListenerCallback ("changeSettings_scale");
    EXPECT_EQ (editor->uiScale, 1.0f);
}

TEST_F (SettingsHostingTest, AValueThatCannotBeStoredLeavesTheControlAtWhatIsStoredAndSaysSoOnce)
{
    auto& settings = openSettings();
    // getDataFolder with an empty name gives the folder that holds both settings files.
    const auto dataFolder = juce::File (getDataFolder ({}));

    // Neither file can be written: each is a folder now.
    for (const auto* name : { "global.conf", JucePlugin_Name ".conf" })
    {
        // A folder of the same name, holding a child so it is not empty, replaces each file,
        // making every later write to that path fail.
        dataFolder.getChildFile (name).deleteFile();
        ASSERT_TRUE (dataFolder.getChildFile (name).getChildFile ("in the way").create().wasOk());
    }

    // The click cannot be stored, so the radio pair goes back to velocity and the in-memory
    // preference stays 0.
    click (settings.linearButton);
    EXPECT_FALSE (settings.linearButton.getToggleState());
    EXPECT_TRUE (settings.velocityButton.getToggleState());
    EXPECT_EQ (preference (GlobalParamList::sliderMode).getValueInt(), 0);

    // Exactly one warning, owned by the settings window, naming the file that could not be
    // written.
    ASSERT_EQ (platform.notifier.shown.size(), 1u);
    const auto& shown = platform.notifier.shown[0];
    EXPECT_EQ (shown.title, "Setting not stored");
    EXPECT_TRUE (shown.message.contains ("\"global.conf\" is not a regular file")) << shown.message;
    EXPECT_EQ (shown.icon, Notifier::Icon::warning);
    EXPECT_EQ (shown.owner, &settings);

    // A drag against the same file: every step goes back, and it is said once.
    for (const auto value : { 120.0, 130.0, 140.0 })
    {
        // Each step of the drag fails like the click did, and the slider returns to the stored
        // 100; the same failing file is not reported again, so the count stays at one.
        settings.sensitivitySlider.setValue (value);
        pump();
        EXPECT_EQ (settings.sensitivitySlider.getValue(), 100.0);
    }

    EXPECT_EQ (preference (GlobalParamList::mouseSensitivity).getValueInt(), 100);
    EXPECT_EQ (platform.notifier.shown.size(), 1u);

    // The settings file: the scale, the buttons and the rendering flag stay.
    click (settings.scale150Button);
    // These three store into the plug-in's own settings file, a different path from global.conf,
    // so together they add exactly one more warning, which names that file.
    click (settings.invertButtonsToggle);
    click (settings.highestQualityToggle);

    // The scale change is undone too: uiScale stays 1.0 and the 100 % button is checked again.
    EXPECT_EQ (editor->uiScale, 1.0f);
    EXPECT_TRUE (settings.scale100Button.getToggleState());
    EXPECT_FALSE (settings.scale150Button.getToggleState());
    EXPECT_TRUE (settings.mouseToggle.getToggleState());
    EXPECT_FALSE (settings.invertButtonsToggle.getToggleState());
    EXPECT_FALSE (settings.highestQualityToggle.getToggleState());
    EXPECT_FALSE (processor.isAlwaysHighestQuality());
    EXPECT_NE (setting ("sliderIncrement", "mode"), "1");
    EXPECT_NE (setting ("rendering", "always_highest_quality"), "yes");
    ASSERT_EQ (platform.notifier.shown.size(), 2u);
    EXPECT_TRUE (platform.notifier.shown[1].message.contains (JucePlugin_Name ".conf")) << platform.notifier.shown[1].message;
}

TEST_F (SettingsHostingTest, EveryOutcomeOfACheckReachesTheOpenWindow)
{
    // reply is what the loopback server answers; status and marker are what the window must show
    // once the check ends.
    struct Case { const char* what; LoopbackHttpServer::Reply reply; const char* status; bool marker; };
    const Case cases[] = {
        { "a newer version", { 200, "1.2.0" }, "A product update is available!\nPlease download version 1.2.0", true },
        { "this version", { 200, "1.1.0" }, "Product is up to date.\nSearched for updates just a moment ago.", false },
        { "an unknown product", { 200, "Unknown product" }, "Product is up to date.\nSearched for updates just a moment ago.", false },
        { "an http error", { 404, "<html>Not found</html>" }, "Can't check update, http error status: 404\n", false },
        { "a cut reply", { 200, {}, false, { { "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n9.9" } } },
          "Can't check update, the update server's reply was cut short\n", false },
    };

    for (const auto& c : cases)
    {
        // A new server for each case, so each check meets only its own reply; the last case sends
        // raw bytes that announce a 100-byte body but carry only 3.
        LoopbackHttpServer server (c.reply);
        UpdateEndpoint::setBaseAddress (server.getBaseAddress());

        // Clicked: "Searching..." shows before the editor has even started the check, which a
        // loopback server can answer within one pump of the message loop.
        auto& settings = openSettings();
        // Called directly rather than through click, which would pump before the status is read.
        settings.buttonClicked (&settings.checkNowButton);
        EXPECT_EQ (settings.statusText.getText(), "Searching...") << c.what;

        // pumpUntil runs the message loop until the status leaves "Searching..." and returns false
        // if it never does.
        ASSERT_TRUE (pumpUntil ([&] { return settings.statusText.getText() != "Searching..."; })) << c.what;
        EXPECT_EQ (settings.statusText.getText(), c.status) << c.what;
        EXPECT_EQ (settings.updateMarker.isVisible(), c.marker) << c.what;
        // The button is enabled again after every outcome, so a further check can be started.
        EXPECT_TRUE (settings.checkNowButton.isEnabled()) << c.what;
    }

    // A check that cannot start answers at once.
    UpdateEndpoint::setBaseAddress ("http://updates.brisvanelabs.com");
    auto& settings = openSettings();
    click (settings.checkNowButton);
    EXPECT_EQ (settings.statusText.getText(), "Can't check update, the update server's address is not a secure (HTTPS) one\n");
}

TEST_F (SettingsHostingTest, ACheckWhileOneRunsAsksNothingMoreAndTheFirstOneAnswers)
{
    LoopbackHttpServer server ({ 200, {}, true });   // holds the request unanswered
    UpdateEndpoint::setBaseAddress (server.getBaseAddress());

    auto& settings = openSettings();
    click (settings.checkNowButton);
    // Waits up to 10 s for the request to arrive, then resets the event so that a second request
    // would be seen on its own.
    ASSERT_TRUE (server.requestReceived.wait (10000));
    server.requestReceived.reset();

    // While this thread does not run the message loop, the first check cannot
    // deliver its outcome, so it is still running here.
    editor->actionListenerCallback ("infoOverlay_checkForUpdate");
    // No new request reaches the server within 300 ms while the first is held, and the window
    // still shows the first check's status.
    EXPECT_FALSE (server.requestReceived.wait (300));
    EXPECT_EQ (settings.statusText.getText(), "Searching...");

    // Its outcome replaces "Searching...".
    ASSERT_TRUE (pumpUntil ([&] { return ! editor->asyncUrl.isThreadRunning(); }));
    // The outcome arrives as a message after the thread has ended, so one more pump is needed
    // before the status changes.
    pump();
    EXPECT_EQ (settings.statusText.getText(), "Can't check update, no connection to the update server\n");
}

TEST_F (SettingsHostingTest, TheChooserGoesUnansweredWithTheSettingsWindowOrTheEditor)
{
    // Gives the data folder a minimal preferences file before the export button is used.
    juce::File (getDataFolder ("global.conf")).replaceWithText ("<preferences/>");
    const juce::TemporaryFile target (".zip");
    // Keeps the file chooser open until answer is called, so the test can close things while it
    // waits.
    platform.fileDialogs.answerAtOnce = false;

    // false comes first because the round that destroys the editor must be the last one, since
    // openSettings needs the editor.
    for (const bool closeEditor : { false, true })
    {
        click (openSettings().exportButton);
        ASSERT_NE (platform.fileDialogs.open, nullptr) << closeEditor;

        if (closeEditor)
            editor.reset();
        else
            editor->overlayDialog->closeButtonPressed();

        // Closing the settings window or destroying the editor must also close the chooser.
        EXPECT_EQ (platform.fileDialogs.open, nullptr) << closeEditor;
        // An answer given after that must write no file and show no message.
        platform.fileDialogs.answer (target.getFile());
        EXPECT_FALSE (target.getFile().existsAsFile()) << closeEditor;
        EXPECT_TRUE (platform.notifier.shown.empty()) << closeEditor;
    }
}

TEST_F (SettingsHostingTest, ShareStateShowsTheCopiedStateText)
{
    // A non-default frequency, so the shared text differs from a fresh instance's.
    param (ProductParameters::freq).setValue (true, 250.0);
    editor->showOverlay (BrisvaneLabsEditor::shareStateItem, nullptr);

    auto* share = dynamic_cast<SharePresetOverlay*> (editor->currentOverlay);
    ASSERT_NE (share, nullptr);
    EXPECT_EQ (editor->overlayDialog->getName(), "SHARE PRESET");

    // The share window shows the same text that Copy State puts on the clipboard, and both equal
    // what StateText::write makes from the processor.
    editor->copyStateToClipboard();
    EXPECT_EQ (share->getShareCode(), platform.clipboard.text);
    EXPECT_EQ (share->codeEditor.getText(), platform.clipboard.text);
    EXPECT_EQ (platform.clipboard.text, StateText::write (processor.getController()));
}

TEST_F (SettingsHostingTest, APastedCodeWhoseNameIsTakenAppliesTheStateAndSaysWhyNoPresetWasMade)
{
    // A share code naming "default", which the banner below reports as taken; the pasted frequency
    // is applied anyway.
    const auto code = SharePresetOverlay::buildShareCode ("<BVRVantelle freq=\"250.0\"/>", "default");
    platform.clipboard.text = code;
    editor->pasteStateFromClipboard();

    EXPECT_EQ (param (ProductParameters::freq).getValue(), 250.0);
    ASSERT_NE (editor->infoBanner, nullptr);
    EXPECT_EQ (editor->infoBanner->getText(), "State pasted, but no preset was made: a preset named \"default\" exists already.");

    // A new name makes the preset, and the preset box shows it.
    platform.clipboard.text = SharePresetOverlay::buildShareCode (code, "Shared");
    // The second paste wraps the first code under the new name "Shared"; tick lets the preset box
    // catch up before it is read.
    editor->pasteStateFromClipboard();
    editor->tick();
    EXPECT_EQ (editor->presetBox.getText(), "Shared");
}

TEST_F (SettingsHostingTest, TheSettingsWindowStaysOnTheScreenAtEveryScaleNearAScreenEdge)
{
    // The primary display's user area, which every window bound below must stay inside.
    const auto userArea = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;

    // The editor in a window of its own near the bottom right corner of the screen.
    editor->addToDesktop (0);
    // Half the editor lies past the right and bottom of the user area, so the settings window must
    // be moved back onto it.
    editor->setTopLeftPosition (userArea.getRight() - editor->getWidth() / 2, userArea.getBottom() - editor->getHeight() / 2);
    editor->setVisible (true);
    pumpUntil ([this] { return editor->isShowing(); });

    auto& settings = openSettings();
    const auto* window = editor->overlayDialog.get();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (userArea.contains (window->getScreenBounds())) << window->getScreenBounds().toString();

    // 1.0 comes before the last 1.5, so the window must also stay on the screen when it grows from
    // its smallest size.
    const std::pair<juce::Button*, float> scales[] = { { &settings.scale150Button, 1.5f }, { &settings.scale125Button, 1.25f },
                                                       { &settings.scale100Button, 1.0f }, { &settings.scale150Button, 1.5f } };

    for (const auto& [button, scale] : scales)
    {
        button->triggerClick();
        // The window is (int) (460.5 × scale) + 2 wide: 692 at 1.5, 577 at 1.25 and 462 at 1.0.
        // Waiting for both the scale and the width keeps the bounds check from reading a half-done
        // resize.
        ASSERT_TRUE (pumpUntil ([&] { return editor->uiScale == scale && window->getWidth() == (int) (460.5f * scale) + 2; })) << scale;
        EXPECT_TRUE (userArea.contains (window->getScreenBounds())) << scale << " " << window->getScreenBounds().toString();
    }

    // Takes the editor off the desktop before the fixture destroys it.
    editor->removeFromDesktop();
}
