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

    // Set up off the desktop, so that its native window is made once.
    dialog->setTitleBarTextCentred (false);
    dialog->setUsingNativeTitleBar (false);
    dialog->setContentOwned (overlay.release(), true);
    dialog->setResizable (false, false);
    dialog->setDropShadowEnabled (true);
    dialog->setOpaque (true);
    dialog->setRepaintsOnMouseActivity (false);
    dialog->setAlwaysOnTop (true);
    dialog->addToDesktop();

    dialog->centreWithSize (dialog->getWidth(), dialog->getHeight());
    dialog->setVisible (true);
    dialog->enterModalState (false, nullptr, false);

    overlayDialog = std::move (dialog);
    overlayDialog->centreAroundComponent (this, overlayDialog->getWidth(), overlayDialog->getHeight());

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
        overlayDialog->setScale (uiScale);
        currentOverlay->setScale (uiScale);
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
