/*
 * Builds the settings window. Every page's controls are set up once in the constructor and kept in
 * pages, and showPage swaps which page sits in pageHost and remembers it for the whole process.
 * The window listens to every button, tab and slider it sets up. showCurrentValues and
 * setProcessorInfo fill the controls from outside without sending notifications, and stored
 * settings are read through SettingsStore with the controller. Each opening also checks the data
 * folder and reports problems over this window.
 */
#include "overlays/SettingsOverlay.h"

#include "core/DataFolder.h"
#include "core/GlobalParamList.h"
#include "core/SettingsStore.h"
#include "editor/VersionText.h"
#include "overlays/ConfigFolderCheck.h"
#include "skins/IconGlyphs.h"

namespace
{
    // JucePlugin_Name comes from the build. It titles the warning boxes and appears in several
    // page texts.
    const juce::String pluginName (JucePlugin_Name);

    // Tab i carries entry i, and showPage(i) shows pages[i] with tab i toggled, so this list
    // follows the page numbering.
    const juce::String settingsPageNames[SettingsOverlay::numPages] = {
        "Sliders", "Graphics", "Processing", "AAX Config", "Local Data", "Updates", "Help", "About"
    };

    /** Process-wide: the next window opens on the page shown last. */
    int lastSettingsPage = 0;

    // Turns one code point into a one-character string, used as an icon button's text.
    juce::String icon (juce::juce_wchar codePoint)
    {
        return juce::String::charToString (codePoint);
    }

    /** The maker's mark: a ring around three bars of rising height. */
    juce::Path createMakerLogo()
    {
        juce::Path logo;
        logo.addEllipse (0.0f, 0.0f, 26.0f, 26.0f);
        logo.addEllipse (2.5f, 2.5f, 21.0f, 21.0f);
        logo.addRoundedRectangle (7.0f, 13.0f, 3.0f, 6.0f, 1.0f);
        logo.addRoundedRectangle (11.5f, 9.5f, 3.0f, 9.5f, 1.0f);
        logo.addRoundedRectangle (16.0f, 6.0f, 3.0f, 13.0f, 1.0f);
        // Even-odd filling makes the inner ellipse a hole, so the two ellipses draw a ring 2.5
        // units wide. The bars lie inside the hole, so they stay filled.
        logo.setUsingNonZeroWinding (false);
        return logo;
    }

    const char* const credits = "Idea, user interface and signal processing:\n"
                                "the Brisvane Labs team\n"
                                "\n"
                                "Additional documentation:\n"
                                "the Brisvane Labs support team\n"
                                "\n"
                                "Software evaluators:\n"
                                "the Brisvane Labs beta testers";

    /** The word after "Format:" for the wrapper this build runs in. */
    juce::String formatWord (juce::AudioProcessor::WrapperType type)
    {
        // Only the four listed wrappers get a word; every other one leaves the format line with
        // only the bitness.
        switch (type)
        {
            case juce::AudioProcessor::wrapperType_VST:        return " VST2";
            case juce::AudioProcessor::wrapperType_VST3:       return " VST3";
            case juce::AudioProcessor::wrapperType_AudioUnit:  return " AU";
            case juce::AudioProcessor::wrapperType_AAX:        return " AAX";
            case juce::AudioProcessor::wrapperType_Undefined:
            case juce::AudioProcessor::wrapperType_AudioUnitv3:
            case juce::AudioProcessor::wrapperType_Standalone:
            case juce::AudioProcessor::wrapperType_Unity:
            case juce::AudioProcessor::wrapperType_LV2:
                break;
        }

        return {};
    }

    /** The check's messages go to boxes over the settings window. */
    struct FolderCheckReport : ConfigFolderCheck::Report
    {
        // The report holds only references, so it must not outlive the services, the shower or the
        // window it was given.
        FolderCheckReport (const PlatformServices& p, const ShowLaunchProblem& s, juce::Component& w)
            : platform (p), showProblem (s), window (w) {}

        void showWarning (const juce::String& message) override
        {
            platform.notifier.showMessage (pluginName, message, Notifier::Icon::warning, "OK", window);
        }

        void revealFolder (const juce::File& folder) override
        {
            platform.launcher.revealFolder (folder, LaunchProblem::showWhenNotOpened (showProblem, LaunchProblem::folder (folder)));
        }

        const PlatformServices& platform;
        const ShowLaunchProblem& showProblem;
        juce::Component& window;
    };
}

SettingsOverlay::SettingsOverlay (const juce::String& windowTitle, juce::AudioProcessor::WrapperType type,
                                  ParamStateController& settingsController, Editor& openingEditor,
                                  PlatformServices platformServices, ShowLaunchProblem problemShower)
    : WindowOverlay (windowTitle),
      wrapperType (type),
      settings (settingsController),
      editor (openingEditor),
      platform (platformServices),
      showProblem (std::move (problemShower))
{
    // Each setUp call builds one page's controls and adds them to pages. The tabs come last and
    // start with the first tab toggled, which showPage below then moves to the remembered page.
    setUpSlidersPage();
    setUpGraphicsPage();
    setUpProcessingPage();
    setUpAaxPage();
    setUpHelpPage();
    setUpUpdatesPage();
    setUpLocalDataPage();
    setUpAboutPage();
    setUpTabs();

    // The marker is added hidden and shown only if the editor reports an update. It is added after
    // the tabs, so it lies above them.
    addChildComponent (updateMarker);
    updateMarker.setVisible (editor.recheckUpdateAvailable());
    addAndMakeVisible (pageHost);

    setSize (scaled (460.5f), scaled (360.5f));
    // Opens on the page shown last in any window of this process, which is page 0 for the first
    // window.
    showPage (lastSettingsPage);

    // The report lives on this stack frame, so warnings and folder reveals can reach this window
    // only while the check runs.
    FolderCheckReport report (platform, showProblem, *this);
    ConfigFolderCheck::run (juce::File (getDataFolder ({})), platform.identity, report);
}

SettingsOverlay::~SettingsOverlay() = default;

//==============================================================================
void SettingsOverlay::showPage (int page)
{
    // Only tab `page` ends up toggled, and no notification is sent, so no click handling runs for
    // these changes.
    for (int i = 0; i < numPages; ++i)
        tabButtons[i].setToggleState (i == page, juce::dontSendNotification);

    // Children are removed from the back so the remaining indexes stay valid. The pages are
    // members, so removing them deletes nothing.
    for (int i = pageHost.getNumChildComponents(); --i >= 0;)
        pageHost.removeChildComponent (i);

    // page must be a valid index into pages; it is not checked here.
    pageHost.addAndMakeVisible (pages[page]);
    lastSettingsPage = page;
}

int SettingsOverlay::getLastSettingsPage() noexcept
{
    return lastSettingsPage;
}

void SettingsOverlay::showCurrentValues (GlobalParamList& preferences, float uiScale, bool highestQualityRendering)
{
    const auto off = juce::dontSendNotification;

    // Values other than 0 (velocity) and 1 (linear) leave both buttons as they were.
    switch (preferences.getParameter (GlobalParamList::sliderMode).getValueInt())
    {
        case 0: velocityButton.setToggleState (true, off); linearButton.setToggleState (false, off); break;
        case 1: linearButton.setToggleState (true, off); velocityButton.setToggleState (false, off); break;
        default: break;
    }

    sensitivitySlider.setValue (preferences.getParameter (GlobalParamList::mouseSensitivity).getValueInt(), off);
    autoCheckToggle.setToggleState (preferences.getParameter (GlobalParamList::checkForUpdate).getValueBool(), off);

    // A missing increment mode reads as 0: the mouse buttons are not swapped.
    const bool buttonsSwapped = readSetting ("sliderIncrement", "mode").getIntValue() != 0;
    // Both toggles are set from one value, so they show opposite states.
    mouseToggle.setToggleState (! buttonsSwapped, off);
    invertButtonsToggle.setToggleState (buttonsSwapped, off);

    // These are exact float comparisons, so a scale other than 1, 1.25 or 1.5 leaves all three
    // buttons off.
    scale100Button.setToggleState (uiScale == 1.0f, off);
    scale125Button.setToggleState (uiScale == 1.25f, off);
    scale150Button.setToggleState (uiScale == 1.5f, off);

    highestQualityToggle.setToggleState (highestQualityRendering, off);
    // Each compatibility option is on only when its stored value is exactly "1"; a missing or
    // different value leaves the toggle off.
    aaxSteppedToggle.setToggleState (readSetting ("on_load", "AAX_stepped_force_old_behavior") == "1", off);
    aaxLegacyIdToggle.setToggleState (readSetting ("on_load", "AAX_useLegacyPluginID") == "1", off);
}

void SettingsOverlay::setProcessorInfo (int latencySamples, double sampleRate)
{
    // Replaces the whole text without a notification, each time new latency or rate values are
    // given.
    processingInfo.setText (makeProcessingText (latencySamples, sampleRate), juce::dontSendNotification);
}

juce::String SettingsOverlay::makeAboutText (juce::AudioProcessor::WrapperType type)
{
    // __DATE__ and __TIME__ give the moment this file was compiled, not when the program runs.
    return "Version: " + VersionText::getBuildVersion() + "\n"
         + "Build date: " + __DATE__ + ", " + __TIME__ + "\n"
         + "Format: " + formatWord (type) + " 64bit (Intel)"
         + "\n\n" + credits + "\n\n"
         + "Copyright (c) Brisvane Labs. All rights reserved.\n";
}

juce::String SettingsOverlay::makeProcessingText (int latencySamples, double sampleRate)
{
    // A latency below one sample, including a negative one, shows 0 ms. For example, 64 samples at
    // 48000 Hz give 64 × 1000 / 48000 = 1.333 ms, shown with three decimals.
    const auto milliseconds = latencySamples >= 1 ? latencySamples * (1000.0 / sampleRate) : 0.0;

    return "Plugin Latency: " + juce::String (latencySamples) + " samples (" + juce::String (milliseconds, 3) + " ms)\n\n"
         + "I/O Sample-Rate: " + juce::String (sampleRate) + " Hz";
}

juce::String SettingsOverlay::readSetting (const juce::String& section, const juce::String& key) const
{
    // value starts empty and comes back empty whenever the store leaves it untouched.
    juce::String value;
    SettingsStore::get (settings, section, key, {}, value);
    return value;
}

//==============================================================================
void SettingsOverlay::setUpSlidersPage()
{
    setUpLabel (mouseConfigLabel, "Mouse Configuration");
    setUpButton (invertButtonsToggle, "Invert Left/Right Buttons", checkboxSkin);
    setUpButton (mouseToggle, {}, overlayLookAndFeel);
    setUpLabel (sliderModeLabel, "Continuous Drag");
    setUpButton (linearButton, "Linear", overlayLookAndFeel, "Linear: Control movement proportional to mouse movement.");
    setUpButton (velocityButton, "Velocity", overlayLookAndFeel, "Velocity: Control movement depends on mouse speed.");
    // Sharing radio group 1 makes the two drag modes exclude each other when clicked.
    linearButton.setRadioGroupId (1);
    velocityButton.setRadioGroupId (1);
    setUpLabel (sensitivityLabel, "Drag Sensitivity");
    // Range 0 to 200 in steps of 1, shown with a percent sign; a double-click sets 100.
    setUpSlider (sensitivitySlider, 200.0, "%", 100.0);
    sensitivitySlider.setTooltip ("Linear mode mouse sensitivity.");

    addToPage (slidersPage, { &mouseConfigLabel, &invertButtonsToggle, &mouseToggle, &sliderModeLabel, &linearButton,
                              &velocityButton, &sensitivityLabel, &sensitivitySlider });
}

void SettingsOverlay::setUpGraphicsPage()
{
    setUpLabel (scaleLabel, "User Interface Scale");
    setUpButton (scale100Button, "100%", overlayLookAndFeel);
    setUpButton (scale125Button, "125%", overlayLookAndFeel);
    setUpButton (scale150Button, "150%", overlayLookAndFeel);

    // Group 22 makes the three scale buttons exclude each other.
    for (auto* button : { &scale100Button, &scale125Button, &scale150Button })
        button->setRadioGroupId (22);

    setUpLabel (frameRateLabel, "Framerate");

    // The editor's rate is fixed: the slider shows it and cannot change it.
    setUpSlider (frameRateSlider, 100.0, " FPS", 25.0);
    frameRateSlider.setValue (100.0, juce::dontSendNotification);
    frameRateSlider.setEnabled (false);

    addToPage (graphicsPage, { &scaleLabel, &scale100Button, &scale125Button, &scale150Button, &frameRateLabel,
                               &frameRateSlider });
}

void SettingsOverlay::setUpProcessingPage()
{
    // Starts empty; setProcessorInfo later fills it with the latency and sample rate.
    setUpTextBox (processingInfo, {});
    setUpLabel (processingLabel, "Processing");
    setUpButton (highestQualityToggle, "Highest quality rendering", checkboxSkin);

    addToPage (processingPage, { &processingInfo, &processingLabel, &highestQualityToggle });
}

void SettingsOverlay::setUpAaxPage()
{
    setUpLabel (aaxLabel, "AAX Configuration");
    setUpTextBox (aaxIntroText, "These settings are meant to troubleshoot AAX specific issues. Use only if advised to do so.");
    setUpTextBox (aaxSteppedText, "Enable compatibility with automations created by early AAX versions of this plugin.");
    setUpButton (aaxSteppedToggle, "Force old step mode", checkboxSkin);
    setUpTextBox (aaxPluginIdText, "Fix an AAX Plugin ID issue preventing Protools from identifying " + pluginName
                                     + " on recall.");
    setUpButton (aaxLegacyIdToggle, "Force legacy plugin ID compatibility", checkboxSkin);

    addToPage (aaxPage, { &aaxLabel, &aaxIntroText, &aaxSteppedText, &aaxSteppedToggle, &aaxPluginIdText,
                          &aaxLegacyIdToggle });
}

void SettingsOverlay::setUpHelpPage()
{
    setUpLabel (helpLabel, "Documentation and Support");
    setUpButton (manualButton, "User manual", checkboxSkin);
    setUpButton (tutorialButton, "Official video tutorial", checkboxSkin);
    setUpButton (bugReportButton, "Report a bug", checkboxSkin);
    setUpButton (supportButton, "Support", checkboxSkin);

    addToPage (helpPage, { &helpLabel, &manualButton, &tutorialButton, &bugReportButton, &supportButton });
}

void SettingsOverlay::setUpUpdatesPage()
{
    setUpLabel (updatesLabel, "Product Updates");
    setUpTextBox (statusText, {});
    statusText.setScrollbarsShown (false);
    setUpLabel (autoLookupLabel, "Automatic Lookups");
    setUpButton (downloadButton, "Download latest version", checkboxSkin);
    setUpButton (checkNowButton, "Check for updates", checkboxSkin);
    setUpButton (autoCheckToggle, "Check for updates (once per day)", checkboxSkin);

    addToPage (updatesPage, { &updatesLabel, &statusText, &autoLookupLabel, &downloadButton, &checkNowButton,
                              &autoCheckToggle });
}

void SettingsOverlay::setUpLocalDataPage()
{
    setUpLabel (localDataLabel, "Local Data Management");
    setUpTextBox (localDataText, "Your preferences and presets are saved on your computer in the form of configuration "
                                 "files. The local data manager allows browsing, exporting and importing this data.\n\n"
                                 "Important: These operations affect *all* BVR plugins, not just " + pluginName);
    setUpLabel (importLabel, "Local Data Import");
    setUpTextBox (importText, "Imports a zipped local data package. This operation overwrites any previously present "
                              "local data.");
    setUpLabel (exportLabel, "Local Data Export");
    setUpTextBox (exportText, "Creates a zip file containing your Brisvane Labs specific local data: your preferences "
                              "and your presets.");

    for (auto* text : { &localDataText, &importText, &exportText })
        text->setScrollbarsShown (false);

    setUpButton (importButton, "Import Zip", checkboxSkin);
    setUpButton (exportButton, "Export Zip", checkboxSkin);
    // In these icon buttons the text is a single glyph drawn by symbolSkin, and the tooltip
    // carries the meaning.
    setUpButton (deleteDataButton, icon (IconCodePoint::trash), symbolSkin,
                 "Delete local data for all Brisvane Labs plugins. This includes your preferences and all your user "
                 "presets. Everything!");
    setUpButton (viewDataButton, icon (IconCodePoint::folderOpen), symbolSkin,
                 "View the local data directory in Finder/Explorer.");

    addToPage (localDataPage, { &localDataLabel, &localDataText, &importLabel, &importText, &exportLabel, &exportText,
                                &importButton, &exportButton, &deleteDataButton, &viewDataButton });
}

void SettingsOverlay::setUpAboutPage()
{
    productLabel.setBorderSize ({});
    productLabel.setLookAndFeel (&bigLabelLookAndFeel);
    productLabel.setText (pluginName, juce::dontSendNotification);

    // The flags are JUCE's resizeNowToFitThisShape, maintainShapeProportions and hasDropShadow,
    // all on.
    logoButton.setShape (createMakerLogo(), true, true, true);

    setUpButton (websiteButton, icon (IconCodePoint::globe), symbolSkin, "Brisvane Labs website");
    setUpButton (facebookButton, icon (IconCodePoint::facebook), symbolSkin, "Brisvane Labs Facebook page");
    setUpButton (twitterButton, icon (IconCodePoint::twitter), symbolSkin, "Brisvane Labs @ Twitter");

    // Passing false keeps the editor's default indents, unlike the other text boxes. This text
    // alone also gets a scaled border and scroll bars.
    setUpTextBox (aboutText, makeAboutText (wrapperType), false);
    aboutText.setBorder (juce::BorderSize<int> (scaled (2.5f)));
    aboutText.setScrollbarsShown (true);

    addToPage (aboutPage, { &productLabel, &logoButton, &websiteButton, &facebookButton, &twitterButton, &aboutText });
}

void SettingsOverlay::setUpTabs()
{
    for (int i = 0; i < numPages; ++i)
    {
        auto& tab = tabButtons[i];
        // Tabs never take keyboard focus and report their clicks to this window, like every other
        // control here.
        tab.setLookAndFeel (&buttonLookAndFeel);
        tab.setButtonText (settingsPageNames[i]);
        tab.setRepaintsOnMouseActivity (true);
        tab.setWantsKeyboardFocus (false);
        tab.addListener (this);
        addAndMakeVisible (tab);
    }

    tabButtons[0].setToggleState (true, juce::dontSendNotification);
}

//==============================================================================
void SettingsOverlay::setUpLabel (juce::Label& label, const juce::String& text)
{
    // An empty border lets the text start at the label's edge.
    label.setBorderSize ({});
    label.setLookAndFeel (&buttonLookAndFeel);
    label.setText (text, juce::dontSendNotification);
}

void SettingsOverlay::setUpTextBox (juce::TextEditor& box, const juce::String& text, bool withoutIndents)
{
    box.setLookAndFeel (&textEditorSkin);
    // Multi-line with word wrap, read-only and without a caret: these boxes only display text.
    box.setMultiLine (true, true);
    box.setReadOnly (true);
    box.setCaretVisible (false);
    box.setBorder ({});

    // When true, the text starts at the box's edge. The about text passes false and keeps the
    // editor's indents.
    if (withoutIndents)
        box.setIndents (0, 0);

    box.setText (text, juce::dontSendNotification);
}

void SettingsOverlay::setUpButton (juce::Button& button, const juce::String& text, juce::LookAndFeel& skin,
                                   const juce::String& tooltip)
{
    button.setButtonText (text);
    button.setLookAndFeel (&skin);
    button.setTooltip (tooltip);
    // Every button set up here reports its clicks to this window's buttonClicked.
    button.addListener (this);
}

void SettingsOverlay::setUpSlider (juce::Slider& slider, double maximum, const juce::String& suffix,
                                   double doubleClickValue)
{
    // The vertical bar style fills with the value and shows the number with its suffix.
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setLookAndFeel (&overlayLookAndFeel);
    slider.setRange (0.0, maximum, 1.0);
    slider.setTextValueSuffix (suffix);
    // The range runs in whole numbers from 0 to maximum. A double-click returns to
    // doubleClickValue, for example 100 for sensitivity.
    slider.setDoubleClickReturnValue (true, doubleClickValue);
    slider.setColour (juce::Label::outlineColourId, juce::Colour (0xff444444u));
    slider.addListener (this);
}

void SettingsOverlay::addToPage (Page page, std::initializer_list<juce::Component*> controls)
{
    // Nothing here takes typing: keys stay with the host.
    for (auto* control : controls)
    {
        control->setWantsKeyboardFocus (false);
        // pages[page] is only the page's container. A control added to it shows once showPage puts
        // that container into pageHost.
        pages[page].addAndMakeVisible (control);
    }
}
