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
void BrisvaneLabsEditor::createUserPreset()
{
    const auto* dialog = currentOverlayAs<AddUserPresetOverlay>();

    if (dialog == nullptr)
        return;

    const auto result = PresetActions::createUserPreset (*controller, dialog->presetName);

    if (! result.ran())
        return showRefusal (result.refusal);

    audioProcessor.refreshHostDisplay();
}

void BrisvaneLabsEditor::overwriteUserPreset()
{
    const auto* dialog = currentOverlayAs<OverwriteUserPresetOverlay>();

    if (dialog == nullptr)
        return;

    const auto result = PresetActions::overwriteUserPreset (*controller, dialog->recordIndex, dialog->presetName);

    if (! result.ran())
        return showRefusal (result.refusal);

    if (result.renamed)
        audioProcessor.refreshHostDisplay();
}

void BrisvaneLabsEditor::deleteUserPreset()
{
    const auto* dialog = currentOverlayAs<DeleteUserPresetOverlay>();

    if (dialog == nullptr)
        return;

    const auto result = PresetActions::deleteUserPreset (*controller, dialog->recordIndex);

    if (! result.ran())
        return showRefusal (result.refusal);

    audioProcessor.syncAllParametersToHost();
    audioProcessor.refreshHostDisplay();
}

void BrisvaneLabsEditor::revertDefaultPreset()
{
    const auto result = PresetActions::revertDefaultPreset (*controller);

    if (! result.ran())
        return showRefusal (result.refusal);

    audioProcessor.syncAllParametersToHost();
    audioProcessor.refreshHostDisplay();
}

void BrisvaneLabsEditor::storeLiveStateAsDefault()
{
    const auto result = PresetActions::storeLiveStateAsDefault (*controller);

    if (! result.ran())
        return showRefusal (result.refusal);

    // Preset 0 became current: the host shows the program.
    audioProcessor.refreshHostDisplay();
}
