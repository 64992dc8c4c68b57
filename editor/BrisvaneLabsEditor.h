#pragma once

#include <optional>

#include "core/BrisvaneLabsAudioProcessor.h"
#include "editor/AsyncUrl.h"
#include "editor/BoundControls.h"
#include "editor/EditorTooltipWindow.h"
#include "editor/HostKeys.h"
#include "editor/NativeWindowWatch.h"
#include "editor/PlatformServices.h"
#include "editor/PresetActions.h"
#include "editor/XErrorShield.h"
#include "overlays/BVRDialog.h"
#include "overlays/DynamicHelpOverlay.h"
#include "overlays/InfoBanner.h"
#include "overlays/PresetComboBox.h"
#include "overlays/SettingsOverlay.h"
#include "overlays/WindowOverlay.h"
#include "skins/LookAndFeelContextMenu.h"
#include "skins/LookAndFeelOverlay.h"
#include "skins/LookAndFeelToolbar.h"
#include "skins/LookAndFeelToolbarAB.h"
#include "skins/LookAndFeelToolbarSymbol.h"

/**
    The framework's base editor, which every product editor derives from: the
    toolbar (undo, redo, preset box, previous and next preset, A/B state and
    copy, help, settings), the skins, a black curtain over the first ticks,
    the tick thread that runs periodicUpdate on the message thread, the UI
    scale, the state text on the clipboard, the update check, the
    information banner over the toolbar, the dialogs of the preset and
    instance commands, the settings window and the share window in a dialog
    window of their own, and help mode.

    A product editor calls this constructor first, sizes itself through
    setUIScale afterwards, and calls the base version of every hook it
    overrides.

    Threads: everything runs on the message thread, except the tick thread
    (which only posts tick messages) and the URL thread of the update check
    (whose results arrive under the message-manager lock). A host may destroy
    the editor on another thread: the destructor lets a running tick finish,
    and no tick runs once it has unregistered the editor.
*/
class BrisvaneLabsEditor : public juce::AudioProcessorEditor,
                           public juce::Button::Listener,
                           public juce::ComboBox::Listener,
                           public juce::ChangeListener,
                           public juce::KeyListener,
                           public juce::ActionListener,
                           public AsyncUrl::Listener,
                           public BVRDialog::Listener,
                           public SettingsOverlay::Editor
{
public:
    /** Posts one tick message per interval to the message thread and waits
        (at most 500 ms) until it has run. */
    class TimerThread : public juce::Thread
    {
    public:
        TimerThread() : juce::Thread ({}) {}

        BrisvaneLabsEditor* editor = nullptr;
        int interval = 0;

    private:
        void run() override;
    };

    class TimerThreadMessage;

    /** Menu ids the base acts on; the product uses ids of its own. */
    enum MenuId
    {
        revertPresetItem = 1,
        createPresetItem = 2,
        overwritePresetItem = 3,
        deletePresetItem = 4,
        copyStateItem = 5,
        pasteStateItem = 6,
        shareStateItem = 7,
        storeDefaultItem = 8,
        revertDefaultItem = 9,
        scale100Item = 20,
        scale125Item = 21,
        scale150Item = 22,
        instanceNameItem = 99
    };

    explicit BrisvaneLabsEditor (BrisvaneLabsAudioProcessor& processor,
                                 PlatformServices platformServices = PlatformServices::desktop());
    ~BrisvaneLabsEditor() override;

    void mouseDown (const juce::MouseEvent&) override;

    /** A wheel notch that no control took ends here, not in the host. */
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    void paint (juce::Graphics&) override;

    /** The host's index of the parameter a registered control edits, or -1. */
    int getControlParameterIndex (juce::Component&) override;

    /** Lays out the toolbar; a product calls it first in its own resized. */
    void resized() override;

    //==============================================================================
    /** One tick: follows the settings, the preferences, the presets and the
        undo history, flushes parameter changes and shows the notices. A
        product does its own work and then calls this. Never destroys the editor. */
    virtual void periodicUpdate();

    /** The toolbar's actions: undo, redo, previous and next preset, the A/B
        switch and copies, help mode and the settings window. A product
        handles its own buttons and passes the others here. */
    void buttonClicked (juce::Button*) override;

    /** A preset chosen in the preset box becomes the current preset. */
    void comboBoxChanged (juce::ComboBox*) override;

    /** Ctrl+C copies the state text, Ctrl+V pastes it; every other key goes
        on to the host's window. */
    bool keyPressed (const juce::KeyPress&, juce::Component* origin) override;

    /** The banner, the help overlay or the open dialog's overlay asks to be
        closed; a change message from anything else closes nothing. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    /** The decisions of the dialogs and the settings window's changes (read
        back from the open dialog's overlay while it is still open), the
        update check the settings window asks for, and the banner's action. */
    void actionListenerCallback (const juce::String& message) override;

    /** Shows an overlay in a new dialog window centred over the editor and
        above it, modal to this editor alone (BVRDialog::showOver), without
        taking the keyboard focus; an open dialog goes first. The window owns
        the overlay. */
    void openOverlayDialog (std::unique_ptr<WindowOverlay> overlay);

    /** Whether a dialog of this editor is open: the editor's controls then
        ignore the mouse, the wheel and the keys. */
    bool isBlockedByDialog() const noexcept     { return overlayDialog != nullptr; }

    /** The dialog window's close button: the window goes with its overlay,
        and no action is taken. */
    void dialogClosed (BVRDialog*) override;

    /** Help mode: the help overlay's hot spots. Empties the overlay's list and
        registers the toolbar's five spots; a product calls this first and
        then registers its own. Runs when help mode starts and on every tick
        while it is on. */
    virtual void registerHelpSpots (DynamicHelpOverlay& overlay);

    /** Shows the context menu for a popup-menu click: the product's items,
        the UI scale, the instance name and the state commands. */
    virtual void showContextMenu (const juce::MouseEvent&, const juce::PopupMenu& productItems);

    /** The context menu as showContextMenu shows it. */
    juce::PopupMenu makeContextMenu (const juce::PopupMenu& productItems);

    /** Applies a UI scale (1.25 and 1.5 stay, anything else is 1.0): skins,
        size, the stored setting and the banner. */
    virtual void setUIScale (float scale);

    /** Hands the UI scale to the skins. */
    virtual void propagateScale();

    virtual void reapplyScale()                         { setUIScale (uiScale); }

    virtual void copyStateToClipboard();
    virtual void pasteStateFromClipboard();

    /** Applies a state text as one undo step and resynchronises the host; a
        refused text changes nothing and the banner says why. A text that
        names a preset (the share window's code) also stores the state as a
        new user preset of that name, or the banner says why it did not. */
    virtual void applyStateText (const juce::String& text);

    /** Per tick, for the product's control states. */
    virtual void updateControlAppearance() {}

    /** Per tick when the drag preferences or the increment mode changed:
        applies them to the registered sliders. */
    virtual void setSliderMode (int sliderMode, int sensitivity, int incrementMode);

    /** Makes the registered sliders' value boxes read-only. */
    virtual void lockSliderTextBoxes();

    /** Acts on a menu result: revert, copy and paste the state and the UI
        scale at once; the preset and instance commands through their dialogs.
        0 and other ids do nothing. */
    virtual void showOverlay (int id, juce::Component* origin);

    void textLoaded (AsyncUrl*, const juce::String& text) override;
    void loadFailed (AsyncUrl*, const juce::String& status) override;

    /** Ticks per second, limited to 5 ... 100; restarts the tick thread. */
    virtual void setFrameRate (int framesPerSecond);

    /** Whether the host shows the editor's window: a host hides the window of
        a plug-in it "closes", and minimises it with its own. */
    bool isShownOnScreen() const noexcept       { return windowWatch.isShown(); }

    /** The window was hidden or shown again. While it is hidden no tick runs
        and no timer of the editor or its overlays fires; shown, everything
        resumes at once. A product stops its own work here and calls the base. */
    virtual void shownOnScreenChanged (bool shown);

    /** The end of both popup menus: the result goes to the editor's
        showOverlay while the editor exists. */
    static void contextMenuCallback (int result, juce::Component* component);

    //==============================================================================
    /** Asks the update server for the latest version, unless a request runs. */
    void startUpdateCheck();

    /** Recomputes latestVersion and updateAvailable from the stored reply. */
    void checkUpdateAvailable();

    /** checkUpdateAvailable, for the settings window: true when the stored
        latest version is newer than this build. */
    bool recheckUpdateAvailable() override;

    /** Replaces the banner over the toolbar. */
    void showInfoBanner (juce::Colour colour, const juce::String& text, const juce::String& action, int autoCloseMs);

    /** The update check's status for the settings pages: empty after a good
        reply; after a failure, "http error status: " and the HTTP status
        when the server answered with an error, else what went wrong. An open
        settings window is given every new status. */
    const juce::String& getUpdateStatus() const noexcept   { return updateStatus; }

protected:
    /** Hands the UI scale to the open dialog (window, then overlay), the help
        overlay and the banner; both versions of setUIScale end with it. */
    void applyScaleToOverlays();

    /** Covers the editor in opaque black until its first ticks have run. */
    struct Curtain : juce::Component
    {
        void paint (juce::Graphics& g) override   { g.fillAll (juce::Colour (0xff000000u)); }
    };

    BrisvaneLabsAudioProcessor& audioProcessor;
    PlatformServices platform;

    /** First member: it stands while any window of the editor exists. */
    XErrorShield xErrorShield;

    /** The product's parameter-bound controls: it appends its sliders here
        (declared after this object, they are destroyed first). */
    BoundControls registeredSliders { audioProcessor };

    LookAndFeelToolbar toolbarLookAndFeel;
    LookAndFeelToolbarAB stateALookAndFeel;
    LookAndFeelToolbarBA stateBLookAndFeel;
    LookAndFeelToolbarSymbol symbolLookAndFeel;
    LookAndFeelOverlay overlayLookAndFeel;
    LookAndFeelContextMenu contextMenuLookAndFeel;

    juce::String latestVersion;
    bool updateAvailable = false;
    TimerThread timerThread;
    AsyncUrl asyncUrl;

    int baseWidth = 400, baseHeight = 300;
    int toolbarHeight = 28;
    float uiScale = 1.0f;
    bool sliderModeDirty = true;
    bool scaleMenuEnabled = true;

    EditorTooltipWindow tooltipWindow { nullptr, 700 };
    Curtain curtain;
    juce::ToggleButton undoButton, redoButton, copyAToBButton, copyBToAButton, helpButton, settingsButton,
                       stateAButton, stateBButton, previousPresetButton, nextPresetButton;
    PresetComboBox presetBox;

    std::unique_ptr<InfoBanner> infoBanner;
    HostKeys::PassOnFor dialogKeysToHost { *this };
    std::unique_ptr<BVRDialog> overlayDialog;
    AbstractOverlay* currentOverlay = nullptr;     // shown in overlayDialog, which owns it
    std::unique_ptr<DynamicHelpOverlay> helpOverlay;
    ParamStateController* const controller;

    int tickCount = 0, noticeCycle = 0;
    int frameRate = 25;

    /** Declared last, so it stops before anything it acts on goes. */
    NativeWindowWatch windowWatch { *this, [this] (bool shown) { shownOnScreenChanged (shown); } };

private:
    void runVersionBookkeeping();
    void readStoredUIScale();
    void setUpToolbarButton (juce::ToggleButton&, juce::LookAndFeel&, const juce::String& text,
                             const juce::String& tooltip);
    void fillPresetBox();
    int readStoredFrameRate();

    void followStoredUIScale();
    void applySliderModeWhenChanged();
    void refreshToolbarFromState();
    void showUpdateNotice();
    void reportUpdateFailure (const juce::String& reason);
    void showUpdateStatus();

    /** Shows, in the banner, why a file of the data folder is not used or
        was not written, once per change of what there is to say. */
    void showDataFileNotice();
    void removeInfoBanner();
    juce::Timer& tooltipPolling();

    void closeOverlayDialog();
    void openSettings();
    void setHelpMode (bool on);
    void closeHelpOverlay();
    void showRefusal (const juce::String& text);
    void stepPreset (int direction);

    /** Shows what could not be opened in this editor's banner, while the editor exists. */
    ShowLaunchProblem makeLaunchProblemShower();

    // The settings window's changes: each is stored first and applied only
    // when it was; otherwise the control goes back to what is stored and the
    // user is told.
    void applySettingsChange (const juce::String& message, SettingsOverlay&);
    bool storePreferences (std::initializer_list<std::pair<GlobalParamList::Index, int>> values);
    bool storeSetting (const juce::String& section, const juce::String& key, const juce::String& value);
    void reportSettingNotStored (SettingsOverlay&, const juce::File& file);

    // The preset dialogs' decisions.
    enum class HostUpdate { none, display, valuesAndDisplay };

    /** Shows why an action was refused, or tells the host what it changed. */
    void finishPresetAction (const PresetActions::Result&, HostUpdate);

    /** The preset box's menus are about to open: the presets follow the file
        and the state menu notes what the user sees. */
    void presetMenuOpening (bool stateMenu);

    // What the user saw when the preset box's state menu opened, and what
    // the open preset dialog acts on.
    struct PresetMenuTargets
    {
        PresetActions::Target current, defaultPreset;
    };

    /** The current and the default preset as they are now. */
    PresetMenuTargets takePresetMenuTargets();

    std::optional<PresetMenuTargets> presetMenuTargets;
    PresetActions::Target presetDialogTarget;

    void createUserPreset();
    void overwriteUserPreset();
    void deleteUserPreset();
    void revertDefaultPreset();
    void storeLiveStateAsDefault();

    template <typename OverlayType>
    OverlayType* currentOverlayAs() const   { return overlayDialog != nullptr ? dynamic_cast<OverlayType*> (currentOverlay) : nullptr; }

    juce::String readSetting (const juce::String& section, const juce::String& key);
    void writeSetting (const juce::String& section, const juce::String& key, const juce::String& value);

    juce::String updateStatus;
    int shownDataFileNoticeRevision = -1;

    // The last failed store the user was told of, until a store succeeds:
    // a slider dragged against a read-only file reports it once.
    juce::String reportedStoreFailure;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrisvaneLabsEditor)
};
