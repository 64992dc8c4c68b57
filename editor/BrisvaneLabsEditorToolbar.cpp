// The toolbar's actions and help mode.
#include "editor/BrisvaneLabsEditor.h"

#include "core/DataFolder.h"
#include "editor/PresetActions.h"

// Each toolbar button is matched by its address. Every branch that can change parameter values
// ends by pushing them to the host with syncAllParametersToHost.
void BrisvaneLabsEditor::buttonClicked (juce::Button* button)
{
    if (button == &undoButton || button == &redoButton)
    {
        // undo and redo return whether anything changed. The host is synced and its display
        // refreshed only then, so a click with nothing to undo leaves the host alone.
        if (button == &undoButton ? controller->undo() : controller->redo())
        {
            audioProcessor.syncAllParametersToHost();
            audioProcessor.refreshHostDisplay();
        }
    }
    else if (button == &previousPresetButton || button == &nextPresetButton)
    {
        // Previous steps by -1 and next by +1.
        stepPreset (button == &previousPresetButton ? -1 : 1);
    }
    else if (button == &stateAButton || button == &stateBButton)
    {
        // Either state button goes through the same switch, and only a parameter sync follows it.
        PresetActions::switchABState (*controller);
        audioProcessor.syncAllParametersToHost();
    }
    else if (button == &copyAToBButton || button == &copyBToAButton)
    {
        // The flag is true for copying A to B, and false for B to A.
        PresetActions::copyABState (*controller, button == &copyAToBButton);
        audioProcessor.syncAllParametersToHost();
    }
    else if (button == &helpButton)
    {
        // The help button's toggle state, already flipped by the click, decides whether help mode
        // turns on or off.
        setHelpMode (helpButton.getToggleState());
    }
    else if (button == &settingsButton)
    {
        openSettings();
    }
}

void BrisvaneLabsEditor::stepPreset (int direction)
{
    // A false result means no preset was changed, so the host is not synced or refreshed.
    if (! PresetActions::stepPreset (*controller, direction))
        return;

    audioProcessor.syncAllParametersToHost();
    audioProcessor.refreshHostDisplay();
}

//==============================================================================
void BrisvaneLabsEditor::setHelpMode (bool on)
{
    // Turning help off only closes the overlay.
    if (! on)
        return closeHelpOverlay();

    auto texts = HelpTexts::loadShipped();
    // The shipped texts come first. The user's "<name>_help.json" from the data folder is read
    // over them, and its problem text is empty when it loaded fine or changed nothing.
    const auto userFileProblem = texts.loadUserFile (juce::File (getDataFolder (audioProcessor.getName() + "_help.json")));

    auto overlay = std::make_unique<DynamicHelpOverlay> (std::move (texts));
    // Spots are registered while the new overlay is still unattached, before any old overlay goes.
    registerHelpSpots (*overlay);
    overlay->setScale (uiScale);

    // Any overlay already open is removed before the new one takes its place.
    closeHelpOverlay();
    helpOverlay = std::move (overlay);
    // The editor listens to the overlay for both its change and action messages.
    helpOverlay->addChangeListener (this);
    helpOverlay->addActionListener (this);
    helpOverlay->setScale (uiScale);
    // The overlay covers the whole editor.
    helpOverlay->setBounds (getLocalBounds());
    addAndMakeVisible (*helpOverlay);

    // Only the help tips show meanwhile.
    tooltipWindow.setEnabled (false);

    // The error is shown only after the overlay is up, and only when the user file had a problem.
    if (userFileProblem.isNotEmpty())
        platform.notifier.showMessage ("Help.json Error", userFileProblem, Notifier::Icon::none, "Ok", *this);
}

void BrisvaneLabsEditor::closeHelpOverlay()
{
    // With no overlay open this does nothing, so setHelpMode can call it unconditionally.
    if (helpOverlay == nullptr)
        return;

    removeChildComponent (helpOverlay.get());
    helpOverlay.reset();
    tooltipWindow.setEnabled (true);
    // dontSendNotification untoggles the button without calling buttonClicked, and so setHelpMode,
    // again.
    helpButton.setToggleState (false, juce::dontSendNotification);
}

// Spots take the controls' bounds as they are at the time of the call.
void BrisvaneLabsEditor::registerHelpSpots (DynamicHelpOverlay& overlay)
{
    // unionOf gives the smallest rectangle that covers both components.
    const auto unionOf = [] (juce::Component& a, juce::Component& b) { return a.getBounds().getUnion (b.getBounds()); };

    overlay.clearHelpSpots();
    overlay.registerHelpSpot (unionOf (undoButton, redoButton), "undoRedo", HelpSpot::below);
    overlay.registerHelpSpot (presetBox.getBounds().getUnion (unionOf (previousPresetButton, nextPresetButton)),
                              "presetManagement", HelpSpot::below);
    // The A/B spot spans from copyAToBButton to stateAButton.
    overlay.registerHelpSpot (unionOf (copyAToBButton, stateAButton), "abStates", HelpSpot::below);
    overlay.registerHelpSpot (settingsButton.getBounds(), "settings", HelpSpot::below);
    overlay.registerHelpSpot (helpButton.getBounds(), "help", HelpSpot::below);
}
