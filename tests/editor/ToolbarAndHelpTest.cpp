// The toolbar's buttons as the user clicks them, and help mode.
#include "tests/editor/EditorTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    // Drives the editor's button handler directly, without the message loop.
    struct ToolbarTest : EditorTest
    {
        ToolbarTest() { editor = openEditor(); }

        void click (juce::Button& button)
        {
            // A toggle button flips its own state on a real click, so the state is flipped here,
            // without notification, before the handler reads it.
            if (button.getClickingTogglesState())
                button.setToggleState (! button.getToggleState(), juce::dontSendNotification);

            editor->buttonClicked (&button);
        }

        void helpMode (bool on)
        {
            // Sets the help button's state and runs its handler, as clicking it would.
            editor->helpButton.setToggleState (on, juce::dontSendNotification);
            editor->buttonClicked (&editor->helpButton);
        }

        std::unique_ptr<TestEditor> editor;
    };
}

TEST_F (ToolbarTest, EachButtonResynchronisesTheHostAsItsActionNeeds)
{
    // Records whether the host was resynchronised and how often it was refreshed; arm resets it
    // before each case.
    HostResyncRecorder host (processor);

    struct Case { const char* what; std::function<void()> act; bool synced; int refreshes; };
    // The cases depend on their order: next moves to preset 1, undo goes back and redo returns, so
    // preset 1 stays current, and switching to B leaves state 1 active. Actions with nothing to
    // do, and help, send nothing to the host.
    const Case cases[] = {
        { "undo with nothing to undo", [&] { click (editor->undoButton); }, false, 0 },
        { "previous on the first preset", [&] { click (editor->previousPresetButton); }, false, 0 },
        { "next", [&] { click (editor->nextPresetButton); }, true, 1 },
        { "undo", [&] { click (editor->undoButton); }, true, 1 },
        { "redo", [&] { click (editor->redoButton); }, true, 1 },
        { "redo with nothing to redo", [&] { click (editor->redoButton); }, false, 0 },
        { "copy A > B", [&] { click (editor->copyAToBButton); }, true, 0 },
        { "switch to B", [&] { click (editor->stateAButton); }, true, 0 },
        { "copy A < B", [&] { click (editor->copyBToAButton); }, true, 0 },
        { "help", [&] { helpMode (true); }, false, 0 },
    };

    for (const auto& c : cases)
    {
        host.arm();
        c.act();
        EXPECT_EQ (host.synced(), c.synced) << c.what;
        EXPECT_EQ (host.refreshes, c.refreshes) << c.what;
    }

    EXPECT_EQ (processor.getParamManager().currentPreset, 1);
    EXPECT_EQ (processor.getParamManager().activeState, 1);
}

TEST_F (ToolbarTest, HelpModeCoversTheEditorWithTheToolbarsSpotsAndSilencesTheTooltips)
{
    editor->tick (5);
    helpMode (true);
    ASSERT_NE (editor->helpOverlay, nullptr);
    auto& overlay = *editor->helpOverlay;

    EXPECT_EQ (overlay.getBounds(), editor->getLocalBounds());
    // The overlay is the editor's last child, so it is drawn over everything else.
    EXPECT_EQ (editor->getChildren().getLast(), &overlay);
    bool clicks = true, childClicks = true;
    overlay.getInterceptsMouseClicks (clicks, childClicks);
    // It takes no clicks, so the toolbar under it still works.
    EXPECT_FALSE (clicks || childClicks);
    EXPECT_FALSE (editor->tooltipWindow.isEnabled());

    editor->tick (3);   // every tick registers the spots anew
    juce::StringArray keys;

    for (const auto& spot : overlay.getHelpSpots())
    {
        keys.add (spot.key);
        // Every spot has placement 0.
        EXPECT_EQ (spot.placement, 0) << spot.key;
    }

    EXPECT_EQ (keys, juce::StringArray ({ "undoRedo", "presetManagement", "abStates", "settings", "help" }));
    // The first three spots' bounds: undo/redo, the preset controls and the A/B states.
    EXPECT_EQ (overlay.getHelpSpots()[0].bounds, juce::Rectangle<int> (3, 3, 49, 22));
    EXPECT_EQ (overlay.getHelpSpots()[1].bounds, juce::Rectangle<int> (66, 3, 179, 22));
    EXPECT_EQ (overlay.getHelpSpots()[2].bounds, juce::Rectangle<int> (259, 3, 73, 22));
    EXPECT_EQ (overlay.getTexts().lookup ("settings").title, "Preferences");

    // Leaving help mode removes the overlay and lets tooltips show again.
    helpMode (false);
    EXPECT_EQ (editor->helpOverlay, nullptr);
    EXPECT_TRUE (editor->tooltipWindow.isEnabled());
}

TEST_F (ToolbarTest, ABrokenUserHelpFileIsReportedEachTimeHelpModeStarts)
{
    ASSERT_TRUE (juce::File (getDataFolder ({})).createDirectory());
    // The text stops after "help":, so it is not valid JSON.
    ASSERT_TRUE (juce::File (getDataFolder ("BVR Vantelle_help.json")).replaceWithText ("{ \"help\": "));

    for (int round = 1; round <= 2; ++round)
    {
        helpMode (true);
        // One more notification each round: the file is read and reported every time help mode
        // starts, not only the first time.
        ASSERT_EQ ((int) platform.notifier.shown.size(), round);

        const auto& shown = platform.notifier.shown.back();
        EXPECT_EQ (shown.title, "Help.json Error");
        EXPECT_TRUE (shown.message.isNotEmpty());
        EXPECT_EQ (shown.icon, Notifier::Icon::none);
        EXPECT_EQ (shown.buttonText, "Ok");
        EXPECT_EQ (shown.owner, editor.get());
        // The shipped text stays in use when the file cannot be read.
        EXPECT_EQ (editor->helpOverlay->getTexts().lookup ("help").title, "Inline Help Tooltips");

        helpMode (false);
    }
}

TEST_F (ToolbarTest, AHelpFileTooLargeOrTooDeepIsReportedAndTheShippedTextsStay)
{
    ASSERT_TRUE (juce::File (getDataFolder ({})).createDirectory());
    const juce::File file (getDataFolder ("BVR Vantelle_help.json"));

    // 100000 opening brackets nest too deep; the second case holds a title of 1 << 20 = 1048576
    // characters.
    const std::pair<const char*, juce::String> cases[] = {
        { "deep", juce::String::repeatedString ("[", 100000) },
        { "large", "{\"help\": {\"help\": {\"title\": \"" + juce::String::repeatedString ("x", 1 << 20) + "\"}}}" },
    };

    for (const auto& [name, content] : cases)
    {
        ASSERT_TRUE (file.replaceWithText (content)) << name;
        // Cleared for each case, so each case must give exactly one message.
        platform.notifier.shown.clear();
        helpMode (true);

        ASSERT_EQ (platform.notifier.shown.size(), 1u) << name;
        EXPECT_EQ (platform.notifier.shown[0].title, "Help.json Error") << name;
        EXPECT_EQ (platform.notifier.shown[0].message, "The help file is too large or too deeply nested.") << name;
        EXPECT_EQ (editor->helpOverlay->getTexts().lookup ("help").title, "Inline Help Tooltips") << name;

        helpMode (false);
    }
}

TEST_F (ToolbarTest, InAWindowATipShowsOverItsSpotHidesOnAClickAndStaysOnTheScreen)
{
    // A window with no title-bar buttons, placed on the desktop, that holds the editor without
    // owning it.
    juce::DocumentWindow window ("Editor", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (false);
    window.setContentNonOwned (editor.get(), true);
    const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    window.setTopLeftPosition (screen.getRight() - editor->getWidth() - 10, 40);   // the settings spot near the screen's right edge
    window.setVisible (true);

    // Tips show only while the editor's window has the focus.
    ASSERT_TRUE (pumpUntil ([&] { window.toFront (true); return window.getPeer()->isFocused(); }));

    helpMode (true);
    auto& overlay = *editor->helpOverlay;
    auto& tip = overlay.getTip();
    // Index 3 is the "settings" spot in the key order checked in the help-mode test.
    const auto settings = overlay.getHelpSpots()[3].bounds;
    // Puts the pointer on the spot's centre, in screen coordinates.
    juce::Desktop::setMousePosition (editor->localPointToGlobal (settings.getCentre()));

    ASSERT_TRUE (pumpUntil ([&] { return tip.isVisible(); })) << "the window is focused: " << overlay.isEditorWindowActive()
        << " showing " << overlay.isShowing() << " spot " << overlay.getSchedule().getCurrentSpot() << " shown " << overlay.getSchedule().getShownSpot()
        << " mouse " << overlay.getLocalPoint (nullptr, juce::Desktop::getMousePosition()).toString() << " spot " << settings.toString();
    EXPECT_EQ (tip.title, "Preferences");
    // The bubble; its window's margin holds the shadow and the arrow, and stays on the screen too.
    const auto bubble = tip.getScreenBounds().reduced (HelpBubbleGeometry::windowMargin (1.0f));
    // The whole tip window, margin included, stays inside the screen.
    EXPECT_TRUE (screen.contains (tip.getScreenBounds())) << tip.getScreenBounds().toString();
    // The bubble starts left of the spot, so it was moved to stay on the screen; its top sits 14
    // pixels below the spot.
    EXPECT_LT (bubble.getX(), editor->getScreenX() + settings.getX());   // moved left to stay on the screen
    EXPECT_EQ (bubble.getY(), editor->getScreenY() + settings.getBottom() + 14);

    // A click anywhere hides it.
    auto* peer = window.getPeer();
    // A press and then a release at the pointer, sent through the window's peer as a real click
    // would be.
    const auto where = peer->globalToLocal (juce::Desktop::getMousePosition().toFloat());
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where,
                            juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, juce::Time::currentTimeMillis());
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, where, juce::ModifierKeys(), 1.0f, 0.0f,
                            juce::Time::currentTimeMillis());
    EXPECT_TRUE (pumpUntil ([&] { return ! tip.isVisible(); }));

    helpMode (false);
    // Takes the editor out of the window before the window is destroyed at the end of the scope;
    // the fixture still owns the editor.
    window.clearContentComponent();
}
