#pragma once

#include "overlays/DialogOverlay.h"

/**
    The preset dialogs without a name field: confirming that a user preset is
    deleted, that the default preset is overwritten or reverted to its factory
    setting, and the notice that no user preset slot is free. Each reports
    its decision with its own action message; the editor acts on it.
*/

/** Sends "deleteUserPresetOverlay_delete". Keeps the record it was opened
    for, so the editor deletes nothing when another preset became current
    meanwhile. */
class DeleteUserPresetOverlay : public DialogOverlay
{
public:
    DeleteUserPresetOverlay (const juce::String& title, const juce::String& presetName, int recordIndex);

    juce::String getText() const override;

    const juce::String presetName;
    const int recordIndex;
};

/** Sends "overwriteDefaultPresetOverlay_overwrite". */
class OverwriteDefaultPresetOverlay : public DialogOverlay
{
public:
    explicit OverwriteDefaultPresetOverlay (const juce::String& title);
};

/** Sends "revertDefaultPresetOverlay_revert". */
class RevertDefaultPresetOverlay : public DialogOverlay
{
public:
    explicit RevertDefaultPresetOverlay (const juce::String& title);
};

/** Tells that every user preset slot is in use; "Ok" only closes it. */
class CannotCreatePresetOverlay : public DialogOverlay
{
public:
    explicit CannotCreatePresetOverlay (const juce::String& title);
};
