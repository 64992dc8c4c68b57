/*
 * Gives each confirmation dialog its Design: size, text, button row, button labels and the action
 * message sent on confirm. The delete dialog leaves the design text empty and builds its text in
 * getText from the preset name it was opened with. The slots notice has one button and no message.
 */
#include "overlays/PresetConfirmationOverlays.h"

namespace
{
    using Row = DialogOverlay::ButtonRow;

    DialogOverlay::Design deleteDesign()
    {
        // The text is left empty here because getText builds it from the preset name.
        DialogOverlay::Design d { 320.5f, 110.5f, {}, Row::confirmation, "Yes, Delete", "Cancel",
                                  "deleteUserPresetOverlay_delete" };
        d.fixedBaseline = true;
        d.innerLineWidth = true;
        return d;
    }

    DialogOverlay::Design overwriteDefaultDesign()
    {
        DialogOverlay::Design d { 330.5f, 140.5f,
                                  "You are about to overwrite the default preset. Are you sure?\n"
                                  "(the default preset can be reset to factory any time).",
                                  Row::wide, "Yes, overwrite", "Cancel", "overwriteDefaultPresetOverlay_overwrite" };
        d.innerLineWidth = true;
        d.constructionWidth = 360.5f;
        return d;
    }
}

DeleteUserPresetOverlay::DeleteUserPresetOverlay (const juce::String& title, const juce::String& name, int index)
    : DialogOverlay (title, deleteDesign()), presetName (name), recordIndex (index)
{
}

juce::String DeleteUserPresetOverlay::getText() const
{
    // For a preset named Pad 1 this reads: You are about to delete "Pad 1", are you sure?
    return "You are about to delete \"" + presetName + "\", are you sure?";
}

OverwriteDefaultPresetOverlay::OverwriteDefaultPresetOverlay (const juce::String& title)
    : DialogOverlay (title, overwriteDefaultDesign())
{
}

RevertDefaultPresetOverlay::RevertDefaultPresetOverlay (const juce::String& title)
    : DialogOverlay (title, { 360.5f, 140.5f,
                              "You are about to revert your default preset back to the factory setting, are you sure?",
                              Row::confirmation, "Yes, Delete", "Cancel", "revertDefaultPresetOverlay_revert" })
{
}

CannotCreatePresetOverlay::CannotCreatePresetOverlay (const juce::String& title)
    : DialogOverlay (title, { 320.5f, 110.5f,
                              "All available preset slots are already in use. You'll have to delete at least one "
                              "preset before creating a new one.",
                              Row::single, "Ok", {}, {} })
{
}
