#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/PlatformServices.h"
#include "overlays/MenuMarker.h"
#include "overlays/MouseToggleButton.h"
#include "overlays/WindowOverlay.h"
#include "skins/LfTextEditor.h"
#include "skins/LookAndFeelOverlayCheckbox.h"
#include "skins/LookAndFeelOverlaySymbol.h"

class GlobalParamList;
class ParamStateController;

/**
    The settings window: a column of page tabs on the left and one page of
    controls on the right. Pages, in order: "Sliders" (how dragging a
    control behaves), "Graphics" (UI scale; the frame rate is shown fixed),
    "Processing" (latency, sample rate, rendering quality), "AAX Config"
    (built, but its tab never shows), "Local Data" (export, import, deletion
    and a view of the maker's data folder), "Updates", "Help" and "About".

    The editor builds a new window for every press of its settings button,
    gives the controls their values (showCurrentValues, setProcessorInfo,
    updateStatusText) and shows it in a dialog window. Only the page shown
    last outlives the window, process-wide.

    Most controls only send an action message ("changeSettings_..." or
    "infoOverlay_checkForUpdate"); the editor reads the value back from the
    control. The window itself opens the links, writes the two AAX switches
    into the settings, and runs the local-data operations. Their file chooser
    is a dialog of this window and goes with it, unanswered; their
    confirmations answer later and act without the window, which may be gone
    by then. Constructing the window ends with the check
    that the data folder can be written to.

    Split by topic: construction and pages here, layout and scaling in
    SettingsOverlayLayout.cpp, the controls' actions in
    SettingsOverlayActions.cpp. Message thread only.
*/
class SettingsOverlay : public WindowOverlay,
                        private juce::Slider::Listener
{
public:
    enum Page { slidersPage, graphicsPage, processingPage, aaxPage, localDataPage, updatesPage, helpPage, aboutPage,
                numPages };

    /** What the window asks of the editor that opened it. */
    struct Editor
    {
        virtual ~Editor() = default;

        /** Re-reads the latest version stored by the update check; true when
            it is newer than this build. */
        virtual bool recheckUpdateAvailable() = 0;
    };

    /** The settings store is reached through the controller; neither it, the
        editor nor the platform's objects are owned. A page, mail or folder
        that cannot be opened is told through showProblem. */
    SettingsOverlay (const juce::String& title, juce::AudioProcessor::WrapperType wrapperType,
                     ParamStateController& settings, Editor& editor, PlatformServices platform,
                     ShowLaunchProblem showProblem);
    ~SettingsOverlay() override;

    //==============================================================================
    /** Shows page 0 ... 7 and switches its tab on and every other one off. */
    void showPage (int page);

    /** The page the next window opens on: the one shown last in this process. */
    static int getLastSettingsPage() noexcept;

    /** Sets the controls, without notification, from the preferences (slider
        mode, sensitivity, automatic check), the UI scale, the rendering flag
        and the stored settings (increment mode, AAX switches). */
    void showCurrentValues (GlobalParamList& preferences, float uiScale, bool highestQualityRendering);

    /** Fills the "Processing" page's text. */
    void setProcessorInfo (int latencySamples, double sampleRate);

    /** Rewrites the "Updates" page's status and its buttons after a check
        failed (errorText not empty) or from what the last good check stored,
        and shows the update marker when the editor knows a newer version. */
    void updateStatusText (const juce::String& errorText);

    /** "Version", "Build date" and "Format" lines, then the credits and the
        copyright line. The format word comes from the wrapper type: " VST3"
        for this build, so "Format:" is followed by two spaces. */
    static juce::String makeAboutText (juce::AudioProcessor::WrapperType);

    /** The latency in samples and milliseconds (three decimals), an empty
        line, and the sample rate. */
    static juce::String makeProcessingText (int latencySamples, double sampleRate);

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Also sets the window's size and hands the scale to the overlay skins
        and the window's own button skins; the text-box skin keeps its own. */
    void setScale (float newScale) override;

    //==============================================================================
    // Skins.
    LfTextEditor textEditorSkin;
    LookAndFeelOverlayCheckbox checkboxSkin;
    LookAndFeelOverlaySymbol symbolSkin;

    // "Sliders"
    juce::Label sliderModeLabel;
    juce::ToggleButton linearButton, velocityButton;
    juce::Label sensitivityLabel;
    juce::Slider sensitivitySlider;
    juce::Label mouseConfigLabel;
    MouseToggleButton mouseToggle;
    juce::ToggleButton invertButtonsToggle;

    // "Graphics"
    juce::Label scaleLabel;
    juce::ToggleButton scale100Button, scale125Button, scale150Button;
    juce::Label frameRateLabel;
    juce::Slider frameRateSlider;

    // "Help"
    juce::Label helpLabel;
    juce::TextButton manualButton, tutorialButton, bugReportButton, supportButton;

    // "Updates"
    juce::Label updatesLabel;
    juce::TextEditor statusText;
    juce::TextButton checkNowButton, downloadButton;
    juce::Label autoLookupLabel;
    juce::ToggleButton autoCheckToggle;

    // "Local Data"
    juce::Label localDataLabel;
    juce::TextEditor localDataText;
    juce::Label importLabel;
    juce::TextEditor importText;
    juce::Label exportLabel;
    juce::TextEditor exportText;
    juce::TextButton importButton, exportButton, deleteDataButton, viewDataButton;

    // "AAX Config"
    juce::Label aaxLabel;
    juce::TextEditor aaxIntroText, aaxSteppedText;
    juce::ToggleButton aaxSteppedToggle;
    juce::TextEditor aaxPluginIdText;
    juce::ToggleButton aaxLegacyIdToggle;

    // "Processing"
    juce::Label processingLabel;
    juce::TextEditor processingInfo;
    juce::ToggleButton highestQualityToggle;

    // "About"
    juce::Label productLabel;
    juce::ShapeButton logoButton { {}, juce::Colour (0xff000000u), juce::Colour (0xff000000u), juce::Colour (0xff000000u) };
    juce::TextEditor aboutText;
    juce::TextButton websiteButton, twitterButton, facebookButton;

    // The frame.
    juce::Component pageHost;
    juce::Component pages[numPages];
    juce::ToggleButton tabButtons[numPages];
    MenuMarker updateMarker;

private:
    void sliderValueChanged (juce::Slider*) override;

    // Construction, one page at a time.
    void setUpSlidersPage();
    void setUpGraphicsPage();
    void setUpProcessingPage();
    void setUpAaxPage();
    void setUpHelpPage();
    void setUpUpdatesPage();
    void setUpLocalDataPage();
    void setUpAboutPage();
    void setUpTabs();
    void setUpLabel (juce::Label&, const juce::String& text);
    void setUpTextBox (juce::TextEditor&, const juce::String& text, bool withoutIndents = true);
    void setUpButton (juce::Button&, const juce::String& text, juce::LookAndFeel&, const juce::String& tooltip = {});
    void setUpSlider (juce::Slider&, double maximum, const juce::String& suffix, double doubleClickValue);
    void addToPage (Page, std::initializer_list<juce::Component*> controls);

    // Layout.
    void layOutPages (int width, int height);
    void applyTextFont (std::initializer_list<juce::TextEditor*> boxes);

    // Actions.
    juce::String readSetting (const juce::String& section, const juce::String& key) const;
    void storeAaxSwitch (juce::ToggleButton&, const juce::String& key, const juce::String& noticeStart,
                         const juce::String& noticeEnd);
    void openAddress (const juce::String& address);
    void exportLocalData();
    void importLocalData();
    void askForPackage (const FileDialogs::Request&, std::function<void (const juce::File&)> onChosen);
    void deleteLocalData();
    void viewLocalData();

    const juce::AudioProcessor::WrapperType wrapperType;
    ParamStateController& settings;
    Editor& editor;
    const PlatformServices platform;
    const ShowLaunchProblem showProblem;

    // Declared last: the chooser goes first, before anything it could act on.
    std::unique_ptr<FileDialogs::Open> openChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsOverlay)
};
