/*
 * Drives the settings window without a host window, wired to a test processor, a fake editor, a
 * recording platform and a notifier whose confirmations wait for the test to answer them. Each
 * test opens a window through open(), which registers the shared recorder for its action messages
 * and collects every banner text in problems. Clicks and slider moves are followed by a pump, so
 * messages posted asynchronously arrive before anything is checked. The fixture releases the
 * settings document and deletes the data folder both before and after each test, so stored
 * settings never carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/GlobalParamList.h"
#include "core/SettingsStore.h"
#include "overlays/SettingsOverlay.h"
#include "tests/core/TestProcessor.h"
#include "tests/overlays/PackageTestSupport.h"
#include "tests/support/ComponentTestSupport.h"
#include "tests/support/RecordingPlatform.h"

#include <deque>

using namespace ComponentTestSupport;

namespace
{
    // Stands in for the editor. Each recheck is counted and answers with updateAvailable, which
    // tests set to steer the update status and the marker.
    struct FakeEditor : SettingsOverlay::Editor
    {
        bool recheckUpdateAvailable() override   { ++rechecks; return updateAvailable; }

        bool updateAvailable = false;
        int rechecks = 0;
    };

    /** Confirmations wait until the test answers them, one at a time. */
    struct WaitingNotifier : Notifier
    {
        /** How a box was shown: its icon, its buttons and the component it belongs to. */
        struct Shown
        {
            Icon icon;
            juce::String buttons;
            juce::Component* owner;
        };

        // Records a plain message as "title: message"; there is no answer to wait for.
        void showMessage (const juce::String& title, const juce::String& message, Icon icon,
                          const juce::String& buttonText, juce::Component& owner) override
        {
            messages.add (title + ": " + message);
            shown.push_back ({ icon, buttonText, &owner });
        }

        // Records the question with its confirm text in brackets and queues its callback for
        // answer to call later.
        void askToConfirm (const juce::String& title, const juce::String& message, Icon icon,
                           const juce::String& confirmText, const juce::String& cancelText,
                           juce::Component& owner, std::function<void (bool)> onAnswer) override
        {
            messages.add (title + ": " + message + " [" + confirmText + "]");
            shown.push_back ({ icon, confirmText + "|" + cancelText, &owner });
            questions.push_back (std::move (onAnswer));
        }

        void answer (bool confirmed)
        {
            // The callback comes off the queue before it is called, so an answer that asks a
            // further question can queue it without disturbing this one. A question must be
            // waiting when answer is called.
            auto onAnswer = std::move (questions.front());
            questions.pop_front();
            onAnswer (confirmed);
        }

        juce::StringArray messages;
        std::vector<Shown> shown;
        // A deque answers the questions in the order they were asked.
        std::deque<std::function<void (bool)>> questions;
    };

    class SettingsOverlayTest : public ::testing::Test
    {
    protected:
        SettingsOverlayTest()
        {
            // The document is released first and the folder deleted after, so each test starts
            // with no stored settings.
            SettingsStore::releaseDocument();
            dataFolder.deleteRecursively();
        }

        ~SettingsOverlayTest() override
        {
            SettingsStore::releaseDocument();
            dataFolder.deleteRecursively();
        }

        std::unique_ptr<SettingsOverlay> open (juce::AudioProcessor::WrapperType type = juce::AudioProcessor::wrapperType_VST3)
        {
            // The window gets the test processor's controller, the fake editor and the platform
            // services. Its last argument collects every text meant for the editor's banner into
            // problems.
            auto window = std::make_unique<SettingsOverlay> ("SETTINGS", type, processor.getController(), editor, services,
                                                             [this] (const juce::String& text) { problems.add (text); });
            // Every window opened this way reports its action messages to the shared recorder.
            window->addActionListener (&recorder);
            return window;
        }

        void store (const juce::String& section, const juce::String& key, const juce::String& value)
        {
            // A failed ASSERT inside this helper returns from the helper only, but gtest still
            // marks the test as failed.
            ASSERT_TRUE (SettingsStore::set (processor.getController(), section, key, value));
        }

        juce::String setting (const juce::String& section, const juce::String& key)
        {
            juce::String value;
            // A key that was never stored leaves value at its default.
            SettingsStore::get (processor.getController(), section, key, {}, value);
            return value;
        }

        /** Clicks as the user does, and lets the messages arrive. */
        void click (juce::Button& button)
        {
            // triggerClick posts the click asynchronously, so the pump is what makes the click
            // happen.
            button.triggerClick();
            pump();
        }

        // Declared first among the members, so the path is known before the processor and the
        // other members are built.
        const juce::File dataFolder { getDataFolder ({}) };
        TestProcessor processor;
        FakeEditor editor;
        RecordingPlatform platform;
        WaitingNotifier notifier;
        // Declared after platform and notifier, so the references it holds are to members that are
        // already built.
        PlatformServices services { platform.clipboard, platform.launcher, notifier, platform.fileDialogs, platform.identity };
        juce::StringArray problems;     // what the editor's banner was asked to show
        MessageRecorder recorder;
    };

    /** A control of the window by name. */
    using ControlOf = juce::Component& (*) (SettingsOverlay&);
    // Expands to the control's name as a string plus a lambda returning that member, which fills
    // both the name and the control fields of a LaidOutControl.
    #define CONTROL(name) #name, [] (SettingsOverlay& s) -> juce::Component& { return s.name; }

    struct Bounds { int x, y, w, h; };

    struct LaidOutControl
    {
        const char* name;
        ControlOf control;
        // Bounds relative to the control's parent component.
        Bounds atScale[3];   // 1.0, 1.25, 1.5
    };

    // Each page is laid out from its own top, so the first label of every page sits at (0, 0, 325,
    // 22) at scale 1.0.
    const LaidOutControl laidOutControls[] = {
        { CONTROL (sliderModeLabel), { { 0, 0, 325, 22 }, { 0, 0, 406, 28 }, { 0, 0, 487, 33 } } },
        { CONTROL (velocityButton), { { 0, 34, 110, 22 }, { 0, 43, 138, 28 }, { 0, 51, 165, 33 } } },
        { CONTROL (linearButton), { { 110, 34, 64, 22 }, { 138, 43, 80, 28 }, { 165, 51, 96, 33 } } },
        { CONTROL (sensitivityLabel), { { 0, 68, 325, 22 }, { 0, 86, 406, 28 }, { 0, 102, 487, 33 } } },
        { CONTROL (sensitivitySlider), { { 0, 102, 60, 18 }, { 0, 129, 75, 23 }, { 0, 153, 90, 27 } } },
        { CONTROL (mouseConfigLabel), { { 0, 136, 325, 22 }, { 0, 172, 406, 28 }, { 0, 204, 487, 33 } } },
        { CONTROL (invertButtonsToggle), { { 0, 170, 325, 22 }, { 0, 215, 406, 28 }, { 0, 255, 487, 33 } } },
        { CONTROL (mouseToggle), { { 0, 204, 192, 56 }, { 0, 258, 241, 70 }, { 0, 306, 288, 84 } } },
        { CONTROL (scaleLabel), { { 0, 0, 325, 22 }, { 0, 0, 406, 28 }, { 0, 0, 487, 33 } } },
        { CONTROL (scale100Button), { { 0, 34, 325, 22 }, { 0, 43, 406, 28 }, { 0, 51, 487, 33 } } },
        { CONTROL (scale125Button), { { 0, 62, 325, 22 }, { 0, 78, 406, 28 }, { 0, 93, 487, 33 } } },
        { CONTROL (scale150Button), { { 0, 90, 325, 22 }, { 0, 113, 406, 28 }, { 0, 135, 487, 33 } } },
        { CONTROL (frameRateLabel), { { 0, 134, 325, 22 }, { 0, 169, 406, 28 }, { 0, 201, 487, 33 } } },
        { CONTROL (frameRateSlider), { { 0, 168, 60, 22 }, { 0, 212, 75, 28 }, { 0, 252, 90, 33 } } },
        { CONTROL (processingLabel), { { 0, 0, 325, 22 }, { 0, 0, 406, 28 }, { 0, 0, 487, 33 } } },
        { CONTROL (processingInfo), { { 0, 34, 325, 45 }, { 0, 43, 406, 56 }, { 0, 51, 487, 68 } } },
        { CONTROL (highestQualityToggle), { { 0, 89, 325, 22 }, { 0, 112, 406, 28 }, { 0, 134, 487, 33 } } },
        { CONTROL (helpLabel), { { 0, 0, 325, 22 }, { 0, 0, 406, 28 }, { 0, 0, 487, 33 } } },
        { CONTROL (manualButton), { { 0, 34, 325, 22 }, { 0, 43, 406, 28 }, { 0, 51, 487, 33 } } },
        { CONTROL (tutorialButton), { { 0, 58, 325, 22 }, { 0, 73, 406, 28 }, { 0, 87, 487, 33 } } },
        { CONTROL (bugReportButton), { { 0, 92, 325, 22 }, { 0, 116, 406, 28 }, { 0, 138, 487, 33 } } },
        { CONTROL (supportButton), { { 0, 116, 325, 22 }, { 0, 146, 406, 28 }, { 0, 174, 487, 33 } } },
        { CONTROL (updatesLabel), { { 0, 0, 325, 22 }, { 0, 0, 406, 28 }, { 0, 0, 487, 33 } } },
        { CONTROL (statusText), { { 0, 34, 325, 35 }, { 0, 43, 406, 44 }, { 0, 51, 487, 53 } } },
        { CONTROL (checkNowButton), { { 0, 79, 325, 22 }, { 0, 99, 406, 28 }, { 0, 119, 487, 33 } } },
        { CONTROL (downloadButton), { { 0, 103, 325, 22 }, { 0, 129, 406, 28 }, { 0, 155, 487, 33 } } },
        { CONTROL (autoLookupLabel), { { 0, 137, 325, 22 }, { 0, 172, 406, 28 }, { 0, 206, 487, 33 } } },
        { CONTROL (autoCheckToggle), { { 0, 161, 325, 22 }, { 0, 202, 406, 28 }, { 0, 242, 487, 33 } } },
        { CONTROL (deleteDataButton), { { 269, 0, 26, 22 }, { 336, 0, 33, 28 }, { 403, 0, 39, 33 } } },
        { CONTROL (viewDataButton), { { 297, 0, 26, 22 }, { 371, 0, 33, 28 }, { 445, 0, 39, 33 } } },
        { CONTROL (localDataLabel), { { 0, 0, 325, 22 }, { 0, 0, 406, 28 }, { 0, 0, 487, 33 } } },
        { CONTROL (localDataText), { { 0, 34, 325, 85 }, { 0, 43, 406, 106 }, { 0, 51, 487, 128 } } },
        { CONTROL (exportLabel), { { 0, 132, 240, 22 }, { 0, 166, 300, 28 }, { 0, 198, 360, 33 } } },
        { CONTROL (exportText), { { 0, 156, 325, 30 }, { 0, 196, 406, 38 }, { 0, 234, 487, 45 } } },
        { CONTROL (exportButton), { { 0, 191, 225, 22 }, { 0, 240, 281, 28 }, { 0, 287, 337, 33 } } },
        { CONTROL (importLabel), { { 0, 225, 325, 22 }, { 0, 283, 406, 28 }, { 0, 338, 487, 33 } } },
        { CONTROL (importText), { { 0, 249, 325, 30 }, { 0, 313, 406, 38 }, { 0, 374, 487, 45 } } },
        { CONTROL (importButton), { { 0, 284, 325, 22 }, { 0, 357, 406, 28 }, { 0, 427, 487, 33 } } },
        { CONTROL (productLabel), { { 32, 1, 241, 22 }, { 40, 1, 301, 28 }, { 48, 1, 361, 33 } } },
        { CONTROL (logoButton), { { 0, 0, 26, 25 }, { 0, 0, 33, 31 }, { 0, 0, 39, 38 } } },
        { CONTROL (aboutText), { { 0, 34, 325, 311 }, { 0, 43, 406, 387 }, { 0, 51, 487, 464 } } },
        { CONTROL (websiteButton), { { 241, 0, 26, 22 }, { 301, 0, 33, 28 }, { 361, 0, 39, 33 } } },
        { CONTROL (facebookButton), { { 269, 0, 26, 22 }, { 336, 0, 33, 28 }, { 403, 0, 39, 33 } } },
        { CONTROL (twitterButton), { { 297, 0, 26, 22 }, { 371, 0, 33, 28 }, { 445, 0, 39, 33 } } },
    };

    // Converts the table's plain bounds to the rectangle type that getBounds returns.
    juce::Rectangle<int> toRectangle (Bounds b)   { return { b.x, b.y, b.w, b.h }; }
}

//==============================================================================
TEST_F (SettingsOverlayTest, LayoutAtTheThreeScales)
{
    // For each scale: the window and page-host bounds, the tab column's origin, row step and tab
    // size, and the update marker's bounds.
    struct Frame { float scale; Bounds window, pageHost; int tabX, tabY, tabStep, tabW, tabH; Bounds marker; };
    const Frame frames[] = {
        { 1.0f, { 0, 0, 460, 360 }, { 120, 15, 325, 340 }, 15, 15, 23, 100, 22, { 66, 113, 10, 10 } },
        { 1.25f, { 0, 0, 575, 450 }, { 150, 19, 406, 425 }, 19, 19, 29, 125, 28, { 83, 143, 13, 13 } },
        { 1.5f, { 0, 0, 690, 540 }, { 180, 23, 487, 510 }, 23, 23, 35, 150, 33, { 99, 172, 15, 15 } },
    };

    // One window is rescaled three times, so each layout must follow from the new scale alone and
    // not from the previous layout.
    auto window = open();

    for (int i = 0; i < 3; ++i)
    {
        const auto& f = frames[i];
        window->setScale (f.scale);

        EXPECT_EQ (window->getLocalBounds(), toRectangle (f.window)) << f.scale;
        EXPECT_EQ (window->pageHost.getBounds(), toRectangle (f.pageHost)) << f.scale;
        EXPECT_EQ (window->updateMarker.getBounds(), toRectangle (f.marker)) << f.scale;

        // Seven tabs in a column; the "AAX Config" tab has no place.
        const SettingsOverlay::Page tabRow[] = { SettingsOverlay::slidersPage, SettingsOverlay::graphicsPage,
                                                 SettingsOverlay::processingPage, SettingsOverlay::localDataPage,
                                                 SettingsOverlay::updatesPage, SettingsOverlay::helpPage,
                                                 SettingsOverlay::aboutPage };
        // The tab in row r sits at tabY + r × tabStep. At 1.0 the last tab, row 6, is at y = 15 +
        // 6 × 23 = 153.
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ (window->tabButtons[tabRow[row]].getBounds(),
                       juce::Rectangle<int> (f.tabX, f.tabY + row * f.tabStep, f.tabW, f.tabH)) << f.scale << " row " << row;

        EXPECT_TRUE (window->tabButtons[SettingsOverlay::aaxPage].getBounds().isEmpty()) << f.scale;

        // Every page fills the page host from its origin.
        for (const auto& page : window->pages)
            EXPECT_EQ (page.getBounds(), juce::Rectangle<int> (0, 0, f.pageHost.w, f.pageHost.h)) << f.scale;

        for (const auto& c : laidOutControls)
            EXPECT_EQ (c.control (*window).getBounds(), toRectangle (c.atScale[i])) << c.name << " at " << f.scale;

        EXPECT_EQ (window->sensitivitySlider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        // The text box sizes truncate: 50.5 × 1.25 = 63.125 gives 63, and 18.5 × 1.5 = 27.75 gives
        // 27.
        EXPECT_EQ (window->sensitivitySlider.getTextBoxWidth(), (int) (50.5f * f.scale));
        EXPECT_EQ (window->sensitivitySlider.getTextBoxHeight(), (int) (18.5f * f.scale));
        // The status font scales exactly: 14 at 1.0 and 21 at 1.5.
        EXPECT_FLOAT_EQ (window->statusText.getFont().getHeight(), 14.0f * f.scale);

        // The text boxes' skin keeps its own scale.
        EXPECT_EQ (window->checkboxSkin.scale, f.scale);
        EXPECT_EQ (window->symbolSkin.scale, f.scale);
        EXPECT_EQ (window->textEditorSkin.scale, 1.0f);
    }
}

TEST_F (SettingsOverlayTest, TheAaxPageIsLaidOutOnlyInAnAaxHost)
{
    const auto vst3 = open();
    // In a VST3 host the AAX page's controls get no bounds.
    EXPECT_TRUE (vst3->aaxLabel.getBounds().isEmpty());
    EXPECT_TRUE (vst3->aaxIntroText.getBounds().isEmpty());

    const auto aax = open (juce::AudioProcessor::wrapperType_AAX);
    EXPECT_EQ (aax->aaxLabel.getBounds(), juce::Rectangle<int> (0, 0, 325, 22));
    EXPECT_EQ (aax->aaxIntroText.getBounds(), juce::Rectangle<int> (0, 34, 325, 35));
    // Even in an AAX host, the stepped-mode switch and the page's own tab stay without bounds.
    EXPECT_TRUE (aax->aaxSteppedToggle.getBounds().isEmpty());
    EXPECT_TRUE (aax->tabButtons[SettingsOverlay::aaxPage].getBounds().isEmpty());
}

TEST_F (SettingsOverlayTest, TheLastPageShownOpensTheNextWindowInAnyInstance)
{
    auto first = open();
    click (first->tabButtons[SettingsOverlay::helpPage]);

    // Only the shown page is a child of the page host; the other pages are removed from it, not
    // merely hidden.
    EXPECT_EQ (first->pageHost.getNumChildComponents(), 1);
    EXPECT_EQ (first->pageHost.getChildComponent (0), &first->pages[SettingsOverlay::helpPage]);
    // The tabs act as one group, so only the shown page's tab is on.
    for (int i = 0; i < SettingsOverlay::numPages; ++i)
        EXPECT_EQ (first->tabButtons[i].getToggleState(), i == SettingsOverlay::helpPage) << i;

    // Pressing the shown tab again keeps it on.
    click (first->tabButtons[SettingsOverlay::helpPage]);
    EXPECT_TRUE (first->tabButtons[SettingsOverlay::helpPage].getToggleState());
    // The first window is destroyed before the second is built, so the page must be remembered
    // beyond the window itself.
    first.reset();

    TestProcessor otherInstance;
    // A window for another processor instance, given no banner callback, still opens on the help
    // page, so every instance shares the last page shown.
    SettingsOverlay second ("SETTINGS", juce::AudioProcessor::wrapperType_VST3, otherInstance.getController(), editor, services, {});
    EXPECT_EQ (second.pageHost.getChildComponent (0), &second.pages[SettingsOverlay::helpPage]);
    EXPECT_TRUE (second.tabButtons[SettingsOverlay::helpPage].getToggleState());

    second.showPage (SettingsOverlay::slidersPage);
    // Showing a page records it as the last page at once.
    EXPECT_EQ (SettingsOverlay::getLastSettingsPage(), SettingsOverlay::slidersPage);
}

TEST_F (SettingsOverlayTest, ControlsStartFromTheStoredSettings)
{
    struct Case
    {
        const char* name;
        int sliderMode;
        const char* increment;   // nullptr: not stored
        float uiScale;
        bool linear, velocity, mouse, invert, scale100, scale125, scale150;
    };

    // Mode 0 is velocity and mode 1 linear. Increment mode "0", or no stored mode, leaves the
    // mouse picture on, and "1" turns the invert switch on. A scale of 1.3 turns none of the three
    // scale buttons on.
    const Case cases[] = {
        { "velocity", 0, "0", 1.0f, false, true, true, false, true, false, false },
        { "linear, swapped buttons", 1, "1", 1.25f, true, false, false, true, false, true, false },
        // The preference keeps to its range: a stored 2 reads as linear.
        { "mode 2, no increment mode", 2, nullptr, 1.5f, true, false, true, false, false, false, true },
        { "a scale that is none of the three", 0, "0", 1.3f, false, true, true, false, false, false, false },
    };

    auto& preferences = processor.getPreferences();

    for (const auto& c : cases)
    {
        // Each case clears the stored settings itself, because the fixture does so only once per
        // test.
        SettingsStore::releaseDocument();
        dataFolder.deleteRecursively();

        if (c.increment != nullptr)
            store ("sliderIncrement", "mode", c.increment);

        // Stored in every case, so the AAX stepped switch reads as on throughout.
        store ("on_load", "AAX_stepped_force_old_behavior", "1");
        // The sensitivity 57 and the update check 1 are the same in every case, so the slider and
        // the automatic-check toggle are expected the same throughout.
        preferences.getParameter (GlobalParamList::sliderMode).setValue (true, c.sliderMode);
        preferences.getParameter (GlobalParamList::mouseSensitivity).setValue (true, 57.0);
        preferences.getParameter (GlobalParamList::checkForUpdate).setValue (true, 1.0);

        auto window = open();
        // The last argument is true in every case, and the quality toggle is expected on in every
        // case.
        window->showCurrentValues (preferences, c.uiScale, true);

        EXPECT_EQ (window->linearButton.getToggleState(), c.linear) << c.name;
        EXPECT_EQ (window->velocityButton.getToggleState(), c.velocity) << c.name;
        EXPECT_EQ (window->mouseToggle.getToggleState(), c.mouse) << c.name;
        EXPECT_EQ (window->invertButtonsToggle.getToggleState(), c.invert) << c.name;
        EXPECT_EQ (window->scale100Button.getToggleState(), c.scale100) << c.name;
        EXPECT_EQ (window->scale125Button.getToggleState(), c.scale125) << c.name;
        EXPECT_EQ (window->scale150Button.getToggleState(), c.scale150) << c.name;
        EXPECT_EQ (window->sensitivitySlider.getValue(), 57.0) << c.name;
        EXPECT_TRUE (window->autoCheckToggle.getToggleState()) << c.name;
        EXPECT_TRUE (window->highestQualityToggle.getToggleState()) << c.name;
        EXPECT_TRUE (window->aaxSteppedToggle.getToggleState()) << c.name;
        // The legacy ID flag is never stored here, so its switch stays off.
        EXPECT_FALSE (window->aaxLegacyIdToggle.getToggleState()) << c.name;

        // The frame rate is shown, fixed, whatever is stored.
        EXPECT_EQ (window->frameRateSlider.getValue(), 100.0) << c.name;
        EXPECT_EQ (window->frameRateSlider.getTextFromValue (100.0), "100 FPS") << c.name;
        // The slider is disabled and shows 100 whatever rate is stored.
        EXPECT_FALSE (window->frameRateSlider.isEnabled()) << c.name;

        // Setting the values sends nothing.
        pump();
        // showCurrentValues sends no action message, even once pending messages are delivered.
        EXPECT_TRUE (recorder.messages.isEmpty()) << c.name;
    }
}

TEST_F (SettingsOverlayTest, EachControlSendsItsMessage)
{
    auto window = open();
    window->showCurrentValues (processor.getPreferences(), 1.0f, false);

    struct Case { const char* name; std::function<juce::Button& (SettingsOverlay&)> control; const char* message; };
    // Both slider-mode buttons send the same message, as do both increment-mode controls and all
    // three scale buttons. Each click is expected to send exactly one action.
    const Case cases[] = {
        { "Linear", [] (auto& s) -> juce::Button& { return s.linearButton; }, "changeSettings_sliderMode" },
        { "Velocity", [] (auto& s) -> juce::Button& { return s.velocityButton; }, "changeSettings_sliderMode" },
        { "mouse picture", [] (auto& s) -> juce::Button& { return s.mouseToggle; }, "changeSettings_sliderIncrementMode" },
        { "Invert", [] (auto& s) -> juce::Button& { return s.invertButtonsToggle; }, "changeSettings_sliderIncrementMode" },
        { "100%", [] (auto& s) -> juce::Button& { return s.scale100Button; }, "changeSettings_scale" },
        { "125%", [] (auto& s) -> juce::Button& { return s.scale125Button; }, "changeSettings_scale" },
        { "150%", [] (auto& s) -> juce::Button& { return s.scale150Button; }, "changeSettings_scale" },
        { "quality", [] (auto& s) -> juce::Button& { return s.highestQualityToggle; }, "changeSettings_useHighestQualityRendering" },
        { "automatic check", [] (auto& s) -> juce::Button& { return s.autoCheckToggle; }, "changeSettings_checkForUpdate" },
        { "check now", [] (auto& s) -> juce::Button& { return s.checkNowButton; }, "infoOverlay_checkForUpdate" },
    };

    for (const auto& c : cases)
    {
        recorder.messages.clear();
        click (c.control (*window));
        // Joining with "|" turns a missing or extra message into a mismatch with the single
        // expected text.
        EXPECT_EQ (recorder.messages.joinIntoString ("|"), juce::String ("action:") + c.message) << c.name;
    }

    recorder.messages.clear();
    window->sensitivitySlider.setValue (42.0);
    // The frame-rate slider is moved too, yet only the sensitivity slider is expected to send a
    // message.
    window->frameRateSlider.setValue (50.0);
    pump();
    EXPECT_EQ (recorder.messages, juce::StringArray ("action:changeSettings_mouseSensitivity"));
}

TEST_F (SettingsOverlayTest, TheMouseButtonTogglesStayOpposite)
{
    auto window = open();
    window->showCurrentValues (processor.getPreferences(), 1.0f, false);
    // With the default preferences shown, the mouse picture starts on.
    ASSERT_TRUE (window->mouseToggle.getToggleState());

    // Turning invert on turns the mouse picture off, and turning the picture on turns invert off
    // again.
    click (window->invertButtonsToggle);
    EXPECT_TRUE (window->invertButtonsToggle.getToggleState());
    EXPECT_FALSE (window->mouseToggle.getToggleState());

    click (window->mouseToggle);
    EXPECT_TRUE (window->mouseToggle.getToggleState());
    EXPECT_FALSE (window->invertButtonsToggle.getToggleState());

    // The radio group has switched the other scale off before the message is read.
    window->scale125Button.setToggleState (true, juce::dontSendNotification);
    click (window->scale150Button);
    EXPECT_FALSE (window->scale125Button.getToggleState());
}

TEST_F (SettingsOverlayTest, LinksOpenTheirAddresses)
{
    auto window = open();

    // Each link's address, and what the banner says when nothing could open it.
    const juce::String site ("https://www.brisvanelabs.com/products/bvr-vantelle");
    // The banner text used when no browser opened, built around the address that failed.
    const auto page = [] (const juce::String& address) { return "No web browser could be opened. Visit " + address + " instead."; };

    // addresses is what the launcher was asked to open; problems is what reached the banner.
    struct Case { const char* name; std::function<juce::Button& (SettingsOverlay&)> control; juce::StringArray addresses, problems; };
    const Case cases[] = {
        { "download", [] (auto& s) -> juce::Button& { return s.downloadButton; }, { site }, { page (site) } },
        { "website", [] (auto& s) -> juce::Button& { return s.websiteButton; }, { site }, { page (site) } },
        { "manual", [] (auto& s) -> juce::Button& { return s.manualButton; }, { site + "/manual" }, { page (site + "/manual") } },
        { "bug report", [] (auto& s) -> juce::Button& { return s.bugReportButton; }, { "https://www.brisvanelabs.com/support/report-a-bug" },
          { page ("https://www.brisvanelabs.com/support/report-a-bug") } },
        { "facebook", [] (auto& s) -> juce::Button& { return s.facebookButton; }, { "https://www.facebook.com/brisvanelabs" },
          { page ("https://www.facebook.com/brisvanelabs") } },
        { "twitter", [] (auto& s) -> juce::Button& { return s.twitterButton; }, { "https://twitter.com/brisvanelabs" },
          { page ("https://twitter.com/brisvanelabs") } },
        { "support", [] (auto& s) -> juce::Button& { return s.supportButton; },
          { "mailto:support@brisvanelabs.com?subject=Technical%20support%20for%20BVR%20Vantelle" },
          { "No mail program could be opened. Write to support@brisvanelabs.com instead." } },
        { "tutorial (none)", [] (auto& s) -> juce::Button& { return s.tutorialButton; }, {}, {} },
    };

    // Every link is tried once with a launcher that opens and once with a launcher that fails.
    for (const bool opens : { true, false })
    {
        // The launcher's result decides whether a banner text is expected for each link.
        platform.launcher.opens = opens;

        for (const auto& c : cases)
        {
            platform.launcher.addresses.clear();
            problems.clear();
            click (c.control (*window));
            // The tutorial button asks the launcher for nothing in either pass.
            EXPECT_EQ (platform.launcher.addresses, c.addresses) << c.name;
            // A failed launch puts exactly one text on the banner; a successful launch puts none.
            EXPECT_EQ (problems, opens ? juce::StringArray() : c.problems) << c.name;
        }
    }

    // The tutorial button stays enabled although it opens nothing.
    EXPECT_TRUE (window->tutorialButton.isEnabled());
    // No link click sends an action message.
    EXPECT_TRUE (recorder.messages.isEmpty());
}

TEST_F (SettingsOverlayTest, AaxSwitchesStoreTheirKeysAndSayWhetherTheyDid)
{
    auto window = open();

    // The fixture deleted the data folder, so this first click turns the stepped flag on and
    // stores "1".
    click (window->aaxSteppedToggle);
    EXPECT_EQ (setting ("on_load", "AAX_stepped_force_old_behavior"), "1");
    click (window->aaxLegacyIdToggle);
    EXPECT_EQ (setting ("on_load", "AAX_useLegacyPluginID"), "1");
    // A second click turns the legacy flag off again and stores "0".
    click (window->aaxLegacyIdToggle);
    EXPECT_EQ (setting ("on_load", "AAX_useLegacyPluginID"), "0");

    // Each stored flag is reported through the notifier, with a title and a text naming its new
    // state.
    EXPECT_EQ (notifier.messages,
               juce::StringArray ({ "Flag updated: Old step mode is now active. Please reload the affected session.",
                                    "Flag updated: Legacy Plugin ID support is now active. Please restart Pro Tools and "
                                    "reload the affected session.",
                                    "Flag updated: Legacy Plugin ID support is now inactive. Please restart Pro Tools and "
                                    "reload the affected session." }));

    // A settings file that cannot be written: the switch goes back and says so.
    const auto settingsFile = dataFolder.getChildFile (juce::String (JucePlugin_Name) + ".conf");
    // The settings file is removed and a folder of the same name put in its place, so writing the
    // settings fails.
    settingsFile.deleteFile();
    // create() makes the missing parent folders, which turns the settings file's path into a
    // folder.
    settingsFile.getChildFile ("in the way").create();
    notifier.messages.clear();

    click (window->aaxSteppedToggle);
    // The switch was on after the first click. The failed write sets it back, so it is still on.
    EXPECT_TRUE (window->aaxSteppedToggle.getToggleState());
    ASSERT_EQ (notifier.messages.size(), 1);
    // The reason for the failure follows the "Flag not updated: " prefix.
    EXPECT_TRUE (notifier.messages[0].startsWith ("Flag not updated: ")) << notifier.messages[0];
}

TEST_F (SettingsOverlayTest, StatusTextAndMarkerFollowTheEditorsCheck)
{
    auto window = open();
    // Check now shows "Searching..." at once, before any result arrives.
    click (window->checkNowButton);
    EXPECT_EQ (window->statusText.getText(), "Searching...");

    store ("last_update_check", "version", "1.2.0");
    // Records a last check two days back; 86400000 ms is one day.
    store ("last_update_check", "time", juce::String (juce::Time::currentTimeMillis() - 2 * 86400000LL));
    editor.updateAvailable = true;
    // An empty error text means the check succeeded. The status then comes from the stored version
    // and time and from the editor's answer.
    window->updateStatusText ({});

    EXPECT_EQ (window->statusText.getText(), "A product update is available!\nPlease download version 1.2.0");
    EXPECT_TRUE (window->downloadButton.isEnabled());
    EXPECT_TRUE (window->updateMarker.isVisible());

    editor.updateAvailable = false;
    window->updateStatusText ({});
    // The age of the last check is given in whole days.
    EXPECT_EQ (window->statusText.getText(), "Product is up to date.\nSearched for updates 2 day(s) ago.");
    EXPECT_FALSE (window->downloadButton.isEnabled());
    EXPECT_TRUE (window->checkNowButton.isEnabled());
    EXPECT_FALSE (window->updateMarker.isVisible());

    // With an error, the status shows the error and the download button is enabled.
    window->updateStatusText ("http error status: 404");
    EXPECT_EQ (window->statusText.getText(), "Can't check update, http error status: 404\n");
    EXPECT_TRUE (window->downloadButton.isEnabled());
}

TEST_F (SettingsOverlayTest, TheMarkerShowsFromTheStartWhenAnUpdateIsKnown)
{
    editor.updateAvailable = true;
    // The marker already shows right after opening, without any check being made.
    EXPECT_TRUE (open()->updateMarker.isVisible());

    editor.updateAvailable = false;
    EXPECT_FALSE (open()->updateMarker.isVisible());
}

TEST_F (SettingsOverlayTest, AboutAndProcessingTexts)
{
    const auto about = SettingsOverlay::makeAboutText (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_TRUE (about.startsWith ("Version: 1.1.0\nBuild date: "));
    EXPECT_TRUE (about.contains ("\nFormat:  VST3 64bit (Intel)\n\n"));
    EXPECT_TRUE (about.endsWith ("\n"));

    // Wrapper types are told apart by name: in JUCE 7, 6 is the standalone app.
    EXPECT_TRUE (SettingsOverlay::makeAboutText (juce::AudioProcessor::wrapperType_AAX).contains ("Format:  AAX 64bit"));
    // The standalone app has no format name, only the bitness.
    EXPECT_TRUE (SettingsOverlay::makeAboutText (juce::AudioProcessor::wrapperType_Standalone).contains ("Format:  64bit"));

    EXPECT_EQ (SettingsOverlay::makeProcessingText (0, 44100.0).toStdString(),
               "Plugin Latency: 0 samples (0.000 ms)\n\nI/O Sample-Rate: 44100 Hz");
    // The latency in ms is samples ÷ rate × 1000: 6615 ÷ 44100 = 0.15 s, shown as 150.000 with
    // three decimals.
    EXPECT_EQ (SettingsOverlay::makeProcessingText (6615, 44100.0).toStdString(),
               "Plugin Latency: 6615 samples (150.000 ms)\n\nI/O Sample-Rate: 44100 Hz");

    auto window = open();
    window->setProcessorInfo (0, 48000.0);
    EXPECT_EQ (window->processingInfo.getText(), "Plugin Latency: 0 samples (0.000 ms)\n\nI/O Sample-Rate: 48000 Hz");
    // The window shows the about text that makeAboutText gives for VST3, the type the window was
    // opened with.
    EXPECT_EQ (window->aboutText.getText(), about);
}

TEST_F (SettingsOverlayTest, TextsAndTooltips)
{
    auto window = open();

    EXPECT_EQ (window->sensitivitySlider.getTooltip(), "Linear mode mouse sensitivity.");
    EXPECT_EQ (window->linearButton.getTooltip(), "Linear: Control movement proportional to mouse movement.");
    EXPECT_EQ (window->velocityButton.getTooltip(), "Velocity: Control movement depends on mouse speed.");
    EXPECT_TRUE (window->deleteDataButton.getTooltip().startsWith ("Delete local data for all Brisvane Labs plugins."));
    EXPECT_TRUE (window->deleteDataButton.getTooltip().endsWith ("Everything!"));
    EXPECT_TRUE (window->localDataText.getText().endsWith ("\n\nImportant: These operations affect *all* BVR plugins, "
                                                           "not just BVR Vantelle"));
    EXPECT_TRUE (window->exportText.getText().startsWith ("Creates a zip file containing your Brisvane Labs specific "
                                                          "local data: "));
    EXPECT_EQ (window->productLabel.getText(), "BVR Vantelle");
    EXPECT_EQ (window->linearButton.getRadioGroupId(), 1);
    EXPECT_EQ (window->scale150Button.getRadioGroupId(), 22);
    // The slider-mode buttons are in radio group 1 and the 150% button in group 22. The AAX tab
    // belongs to no group.
    EXPECT_EQ (window->tabButtons[SettingsOverlay::aaxPage].getRadioGroupId(), 0);

    // No control takes the keyboard from the host.
    for (auto* control : { static_cast<juce::Component*> (&window->tabButtons[0]), static_cast<juce::Component*> (&window->checkNowButton),
                           static_cast<juce::Component*> (&window->sensitivitySlider), static_cast<juce::Component*> (&window->aboutText) })
        EXPECT_FALSE (control->getWantsKeyboardFocus());
}

//==============================================================================
TEST_F (SettingsOverlayTest, ExportAsksForAFileOnlyWhenThereIsDataToExport)
{
    auto window = open();
    // An empty data folder has nothing to export: no chooser is asked for, and the notifier
    // reports an invalid local data structure.
    click (window->exportButton);

    EXPECT_TRUE (platform.fileDialogs.requests.empty());
    EXPECT_EQ (notifier.messages, juce::StringArray ("Can't find local data: Error: Invalid local data structure."));

    // One settings file is enough for the data folder to count as exportable.
    PackageTestSupport::writeFile (dataFolder.getChildFile ("global.conf"), "<preferences/>");
    PackageTestSupport::TemporaryFolder target;
    // The fake chooser answers with this file.
    platform.fileDialogs.chosenFile = target.folder.getChildFile ("out.zip");
    notifier.messages.clear();
    click (window->exportButton);

    ASSERT_EQ (platform.fileDialogs.requests.size(), 1u);
    const auto& request = platform.fileDialogs.requests[0];
    EXPECT_EQ (request.title, "File to be exported");
    EXPECT_EQ (request.patterns, "*.zip");
    const auto desktop = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);
    // The chooser starts in the desktop folder, or in the home folder where there is no desktop
    // folder.
    EXPECT_EQ (request.startFolder, desktop.isDirectory() ? desktop : juce::File::getSpecialLocation (juce::File::userHomeDirectory));
    EXPECT_TRUE (request.startFolder.isDirectory()); // otherwise the chooser offers the folder's name as the file name
    EXPECT_TRUE (request.forSaving);
    EXPECT_EQ (notifier.messages, juce::StringArray ("Local data export complete: The local data package has been exported."));
    EXPECT_TRUE (target.folder.getChildFile ("out.zip").existsAsFile());
}

TEST_F (SettingsOverlayTest, ImportAsksForAPackageAndACancelDoesNothing)
{
    auto window = open();
    // An empty file stands for a cancelled chooser.
    platform.fileDialogs.chosenFile = juce::File();
    click (window->importButton);

    ASSERT_EQ (platform.fileDialogs.requests.size(), 1u);
    EXPECT_EQ (platform.fileDialogs.requests[0].title, "Select local data package to be imported");
    EXPECT_FALSE (platform.fileDialogs.requests[0].forSaving);
    // A cancelled import shows no message at all.
    EXPECT_TRUE (notifier.messages.isEmpty());
}

TEST_F (SettingsOverlayTest, DeletionNeedsBothConfirmations)
{
    struct Case { const char* name; std::vector<bool> answers; bool deleted; };
    // The second question is asked only after the first is confirmed, and only two yes answers
    // delete anything.
    const Case cases[] = {
        { "cancelled at the first", { false }, false },
        { "cancelled at the second", { true, false }, false },
        { "confirmed twice", { true, true }, true },
    };

    for (const auto& c : cases)
    {
        // Each case writes the data afresh, because a confirmed deletion removes the whole folder.
        PackageTestSupport::writeFile (dataFolder.getChildFile ("global.conf"), "<preferences/>");
        auto window = open();
        notifier.messages.clear();
        click (window->deleteDataButton);

        for (const auto answer : c.answers)
        {
            // Exactly one question waits at each step, so the second is asked only after the first
            // is answered.
            ASSERT_EQ (notifier.questions.size(), 1u) << c.name;
            notifier.answer (answer);
        }

        EXPECT_TRUE (notifier.questions.empty()) << c.name;
        // The data folder is gone only when both answers were yes.
        EXPECT_EQ (dataFolder.exists(), ! c.deleted) << c.name;

        // Both questions and the outcome show over the window, the questions with their own buttons.
        const char* const buttons[] = { "Yes|Cancel", "Yes, totally!|Cancel", "Ok" };

        // Only as many boxes as were shown are checked, so a case cancelled at the first question
        // checks that one box alone.
        for (size_t i = 0; i < notifier.shown.size(); ++i)
        {
            EXPECT_EQ (notifier.shown[i].buttons, buttons[i]) << c.name;
            EXPECT_EQ (notifier.shown[i].icon, i < 2 ? Notifier::Icon::question : Notifier::Icon::none) << c.name;
            EXPECT_EQ (notifier.shown[i].owner, window.get()) << c.name;
        }

        notifier.shown.clear();
        // The first question ends with the identity's user name in quotes and its confirm text in
        // brackets.
        EXPECT_TRUE (notifier.messages[0].endsWith ("\"Test User\".\n\nDo you really want to proceed? [Yes]")) << c.name;

        if (c.answers.size() > 1)
        {
            EXPECT_EQ (notifier.messages[1], "Confirm deletion of local data: You are absolutely sure? [Yes, totally!]") << c.name;
        }

        // One message for each question answered, plus the outcome when the data was deleted.
        EXPECT_EQ (notifier.messages.size(), (int) c.answers.size() + (c.deleted ? 1 : 0)) << c.name;

        if (c.deleted)
        {
            EXPECT_EQ (notifier.messages.strings.getLast(), "Local data deleted: Local data has been deleted.");
        }
    }
}

TEST_F (SettingsOverlayTest, TheChooserAndTheConfirmationsGoUnansweredWithTheWindow)
{
    PackageTestSupport::writeFile (dataFolder.getChildFile ("global.conf"), "<preferences/>");
    PackageTestSupport::TemporaryFolder target;
    // The chooser stays open until the test answers it instead of answering at once.
    platform.fileDialogs.answerAtOnce = false;

    auto window = open();
    click (window->exportButton);
    ASSERT_EQ (platform.fileDialogs.owners.size(), 1u);
    // The chooser belongs to the window that asked for it.
    EXPECT_EQ (platform.fileDialogs.owners[0], window.get());
    ASSERT_NE (platform.fileDialogs.open, nullptr);

    // The deletion question is asked and left unanswered before the window goes.
    click (window->deleteDataButton);
    window.reset();

    // The chooser belonged to the window: gone with it, it can no longer export.
    EXPECT_EQ (platform.fileDialogs.open, nullptr);
    // Answering the closed chooser late writes no file.
    platform.fileDialogs.answer (target.folder.getChildFile ("late.zip"));
    EXPECT_FALSE (target.folder.getChildFile ("late.zip").exists());

    // So did the question's box; an answer that comes all the same asks and deletes nothing.
    notifier.answer (true);
    // The late answer asks no second question.
    EXPECT_TRUE (notifier.questions.empty());
    EXPECT_TRUE (dataFolder.getChildFile ("global.conf").existsAsFile());
    // Only the first question was ever shown.
    EXPECT_EQ (notifier.shown.size(), 1u);
}

TEST_F (SettingsOverlayTest, TheFolderIsShownOnlyWhenItExists)
{
    auto window = open();   // its folder check creates the folder
    // Deleting the folder after opening leaves the view button no folder to find.
    dataFolder.deleteRecursively();
    click (window->viewDataButton);
    // With no folder the launcher is asked for nothing, and the check below shows nothing reached
    // the banner either.
    EXPECT_TRUE (platform.launcher.folders.isEmpty());

    dataFolder.createDirectory();
    click (window->viewDataButton);
    EXPECT_EQ (platform.launcher.folders, juce::StringArray (dataFolder.getFullPathName()));
    EXPECT_TRUE (problems.isEmpty());

    platform.launcher.opens = false;
    click (window->viewDataButton);
    // A failed launch puts the folder's full path on the banner instead.
    EXPECT_EQ (problems, juce::StringArray ("No file manager could be opened. Open " + dataFolder.getFullPathName() + " instead."));
}

TEST_F (SettingsOverlayTest, OpeningChecksTheDataFolderQuietly)
{
    const auto window = open();
    EXPECT_TRUE (dataFolder.isDirectory());
    // The check leaves no ".tmp" entry behind in the folder.
    EXPECT_FALSE (dataFolder.getChildFile (".tmp").exists());
    // Opening reports nothing and opens no folder.
    EXPECT_TRUE (notifier.messages.isEmpty());
    EXPECT_TRUE (platform.launcher.folders.isEmpty());
}

TEST (MouseToggleButton, TheWordsSwapWithItsState)
{
    MouseToggleButton button;
    // The same size the mouse toggle has on the sliders page at scale 1.0.
    button.setBounds (0, 0, 192, 56);

    // Where the ink of the left word starts: "Continuous" is the longer word.
    const auto leftWordStart = [&button] (bool on)
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto image = render (button);

        // Scans the left 30% of the width in the top half, column by column, and returns the first
        // column holding an opaque, dark pixel. For a 192-wide image that is columns 0 to 56.
        for (int x = 0; x < image.getWidth() * 3 / 10; ++x)
            for (int y = 0; y < image.getHeight() / 2; ++y)
                if (image.getPixelAt (x, y).getAlpha() > 0x80 && image.getPixelAt (x, y).getBrightness() < 0.3f)
                    return x;

        // A return of -1 means no ink was found.
        return -1;
    };

    const auto continuousOnTheLeft = leftWordStart (true);
    const auto steppedOnTheLeft = leftWordStart (false);
    EXPECT_GE (steppedOnTheLeft, 0);
    // The longer word starts more than 10 pixels further left than the shorter one, so the words
    // have really changed places with the state.
    EXPECT_LT (continuousOnTheLeft, steppedOnTheLeft - 10);
}

//==============================================================================
TEST_F (SettingsOverlayTest, PagesPaintedAtTwoScales)
{
    // Pictures to look at: VANTELLE_TEST_IMAGES names a folder.
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_TEST_IMAGES", {});
    // File names for the pictures, one for each page in page order; the page index picks the name.
    const char* const pageFiles[] = { "sliders", "graphics", "processing", "aax", "localdata", "updates", "help", "about" };

    auto window = open();
    window->showCurrentValues (processor.getPreferences(), 1.0f, true);
    window->setProcessorInfo (0, 44100.0);
    store ("last_update_check", "version", "1.2.0");
    // A check made just now, so the status reads as current.
    store ("last_update_check", "time", juce::String (juce::Time::currentTimeMillis()));
    editor.updateAvailable = true;
    // An update is known, so the marker appears in the pictures.
    window->updateStatusText ({});

    for (const auto scale : { 1.0f, 1.5f })
    {
        window->setScale (scale);

        for (int page = 0; page < SettingsOverlay::numPages; ++page)
        {
            window->showPage (page);
            const auto image = render (*window);

            // The window's light background, and dark text in the page's heading row.
            EXPECT_TRUE (isNear (image.getPixelAt (5, image.getHeight() - 5), juce::Colour (0xffeeeeeeu)));

            // Files are written only when the variable names a folder; otherwise the test checks
            // only the background.
            if (folder.isNotEmpty())
            {
                // For example, the about page at scale 1.5 is saved as settings-about-150.png.
                const auto file = juce::File (folder).getChildFile ("settings-" + juce::String (pageFiles[page]) + "-"
                                                                    + juce::String ((int) (scale * 100)) + ".png");
                // The old picture is deleted first because FileOutputStream appends to a file that
                // already exists.
                file.deleteFile();
                juce::FileOutputStream out (file);
                juce::PNGImageFormat().writeImageToStream (image, out);
            }
        }
    }
}
