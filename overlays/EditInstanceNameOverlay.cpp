/*
 * Adapts NameEntryOverlay for renaming this processor instance: the field opens with its current
 * name, acceptsName decides which trimmed names enable the button, and confirm renames the
 * processor before the base confirm runs.
 */
#include "overlays/EditInstanceNameOverlay.h"

EditInstanceNameOverlay::EditInstanceNameOverlay (const juce::String& title, BrisvaneLabsAudioProcessor& p)
    : NameEntryOverlay (title,
                        { 360.5f, 140.5f, "Rename this specific plugin instance.", ButtonRow::wide, "Rename Instance",
                          "Cancel", "editInstanceNamerOverlay_rename" },
                        "Instance name:"),
      processor (p)
{
    // The text-change notification arrives later; the button is right from the start.
    nameField.setText (processor.getInstanceName(), juce::sendNotification);
    confirmButton.setEnabled (acceptsName (getTrimmedName()));
}

bool EditInstanceNameOverlay::acceptsName (const juce::String& trimmedName)
{
    return trimmedName.isNotEmpty() && ! BrisvaneLabsAudioProcessor::isInstanceNameInUse (trimmedName);
}

void EditInstanceNameOverlay::confirm()
{
    // Once the dialog has decided, a later confirm returns here without renaming the processor a
    // second time.
    if (hasDecided())
        return;

    processor.setInstanceName (getTrimmedName(), false);
    NameEntryOverlay::confirm();
}
