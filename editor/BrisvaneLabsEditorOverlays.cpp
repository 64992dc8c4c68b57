// The editor's dialog window and what it does with the preset dialogs' decisions.
#include "editor/BrisvaneLabsEditor.h"

#include "editor/PresetActions.h"
#include "overlays/PresetConfirmationOverlays.h"
#include "overlays/PresetNameOverlays.h"

void BrisvaneLabsEditor::openOverlayDialog (std::unique_ptr<WindowOverlay> overlay)
{
    closeOverlayDialog();

    auto& shown = *overlay;
    currentOverlay = overlay.get();

    auto dialog = std::make_unique<BVRDialog> (shown.getTitle());
    dialog->setScale (uiScale);

    shown.setScale (uiScale);
    shown.setBufferedToImage (true);

    dialog->setContent (std::move (overlay));

    // Modal to this editor alone: the editor ignores the mouse and the wheel
    // (keys go on to the host) while every other editor goes on working.
    overlayDialog = std::move (dialog);
    overlayDialog->showOver (*this);

    shown.addChangeListener (this);
    shown.addActionListener (this);
    overlayDialog->addListener (this);

    // Clicked, the dialog has the keyboard focus; what it does not use is the host's.
    overlayDialog->addKeyListener (&dialogKeysToHost);
}

void BrisvaneLabsEditor::dialogClosed (BVRDialog* dialog)
{
    if (dialog != nullptr && dialog == overlayDialog.get())
        closeOverlayDialog();
}

void BrisvaneLabsEditor::closeOverlayDialog()
{
    currentOverlay = nullptr;
    overlayDialog.reset();
}

void BrisvaneLabsEditor::applyScaleToOverlays()
{
    if (helpOverlay != nullptr)
        helpOverlay->setScale (uiScale);

    if (infoBanner != nullptr)
        infoBanner->setScale (uiScale);

    if (overlayDialog != nullptr)
    {
        // The window grows or shrinks around its centre and stays on the screen.
        const auto centre = overlayDialog->getBounds().getCentre();
        overlayDialog->setScale (uiScale);
        currentOverlay->setScale (uiScale);
        overlayDialog->keepOnScreenAround (centre);
    }
}

//==============================================================================
void BrisvaneLabsEditor::finishPresetAction (const PresetActions::Result& result, HostUpdate update)
{
    if (! result.ran())
        return showRefusal (result.refusal);

    if (update == HostUpdate::valuesAndDisplay)
        audioProcessor.syncAllParametersToHost();

    // Its change details include programChanged: after a create, rename or
    // delete the host is asked to read the program list again.
    if (update != HostUpdate::none)
        audioProcessor.refreshHostDisplay();
}

void BrisvaneLabsEditor::createUserPreset()
{
    if (const auto* dialog = currentOverlayAs<AddUserPresetOverlay>())
        finishPresetAction (PresetActions::createUserPreset (*controller, dialog->presetName), HostUpdate::display);
}

void BrisvaneLabsEditor::overwriteUserPreset()
{
    if (const auto* dialog = currentOverlayAs<OverwriteUserPresetOverlay>())
    {
        const auto result = PresetActions::overwriteUserPreset (*controller, presetDialogTarget, dialog->presetName);
        finishPresetAction (result, result.renamed ? HostUpdate::display : HostUpdate::none);
    }
}

void BrisvaneLabsEditor::deleteUserPreset()
{
    if (currentOverlayAs<DeleteUserPresetOverlay>() != nullptr)
        finishPresetAction (PresetActions::deleteUserPreset (*controller, presetDialogTarget),
                            HostUpdate::valuesAndDisplay);
}

void BrisvaneLabsEditor::revertDefaultPreset()
{
    if (currentOverlayAs<RevertDefaultPresetOverlay>() != nullptr)
        finishPresetAction (PresetActions::revertDefaultPreset (*controller, presetDialogTarget), HostUpdate::valuesAndDisplay);
}

void BrisvaneLabsEditor::storeLiveStateAsDefault()
{
    // Preset 0 became current: the host shows the program.
    if (currentOverlayAs<OverwriteDefaultPresetOverlay>() != nullptr)
        finishPresetAction (PresetActions::storeLiveStateAsDefault (*controller, presetDialogTarget), HostUpdate::display);
}
