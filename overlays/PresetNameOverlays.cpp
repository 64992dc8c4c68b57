/*
 * Two name dialogs share one base. They differ only in design, the field's starting text and the
 * rule in acceptsName that NameEntryOverlay applies after each change. Both keep the trimmed name
 * in presetName when confirmed. The overwrite dialog reads its record's name under the controller
 * mutex, both when it opens and on each check.
 */
#include "overlays/PresetNameOverlays.h"

namespace
{
    DialogOverlay::Design nameDesign (const char* text, const char* confirmText, const char* message)
    {
        return { 360.5f, 140.5f, text, DialogOverlay::ButtonRow::wide, confirmText, "Cancel", message };
    }
}

AddUserPresetOverlay::AddUserPresetOverlay (const juce::String& title, ParamStateController& c)
    : AddUserPresetOverlay (title, c, nameDesign ("You are about to create a new global user preset.",
                                                  "Create preset", "addUserPresetOverlay_add"))
{
}

AddUserPresetOverlay::AddUserPresetOverlay (const juce::String& title, ParamStateController& c, Design design)
    : NameEntryOverlay (title, std::move (design), "New preset name:"),
      controller (c)
{
    nameField.setName ("presetNameEditor");

    // The field starts empty.
    confirmButton.setEnabled (false);
}

bool AddUserPresetOverlay::acceptsName (const juce::String& trimmedName)
{
    return trimmedName.isNotEmpty() && ! controller.presetNameExists (trimmedName);
}

void AddUserPresetOverlay::confirm()
{
    // The name of the first decision is the one the editor reads.
    if (hasDecided())
        return;

    presetName = getTrimmedName();
    NameEntryOverlay::confirm();
}

//==============================================================================
OverwriteUserPresetOverlay::OverwriteUserPresetOverlay (const juce::String& title, ParamStateController& c, int index)
    : AddUserPresetOverlay (title, c, nameDesign ("You are about to overwrite the user preset.",
                                                  "Overwrite preset", "overwriteUserPresetOverlay_add")),
      recordIndex (index)
{
    // The dialog opens with the record's current name, which acceptsName accepts, so the confirm
    // button starts enabled.
    presetName = readRecordName();
    nameField.setText (presetName, juce::dontSendNotification);
    confirmButton.setEnabled (true);
}

juce::String OverwriteUserPresetOverlay::readRecordName()
{
    // The lock keeps the records from changing between the index check and the read of the name.
    const juce::ScopedLock sl (controller.getMutex());
    const auto& manager = controller.getParamManager();
    return manager.isValidRecordIndex (recordIndex) ? manager.records[(size_t) recordIndex].name : juce::String();
}

bool OverwriteUserPresetOverlay::acceptsName (const juce::String& trimmedName)
{
    if (trimmedName.isEmpty())
        return false;

    // The record's name is read again on each check, and the comparison is exact. If
    // presetNameExists matches names in any letter case, renaming "Pad" to "PAD" is refused,
    // because "PAD" is not "Pad".
    return ! controller.presetNameExists (trimmedName) || trimmedName == readRecordName();
}
