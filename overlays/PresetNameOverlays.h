#pragma once

#include "core/ParamStateController.h"
#include "overlays/NameEntryOverlay.h"

/**
    The name dialog for a new user preset. Its confirm button is enabled
    while the trimmed name is not empty and no preset, factory or user,
    carries it in any letter case. Confirming keeps the trimmed name in
    presetName and sends "addUserPresetOverlay_add"; the editor then stores
    the preset. Message thread only; the name look-up takes the controller
    mutex for its duration.
*/
class AddUserPresetOverlay : public NameEntryOverlay
{
public:
    AddUserPresetOverlay (const juce::String& title, ParamStateController& controller);

    /** The confirmed name, trimmed. */
    juce::String presetName;

protected:
    AddUserPresetOverlay (const juce::String& title, ParamStateController& controller, Design design);

    bool acceptsName (const juce::String& trimmedName) override;
    void confirm() override;

    ParamStateController& controller;
};

/**
    The name dialog before the current user preset is overwritten: it opens
    with the preset's name, and accepts any name no preset has, or the
    preset's own name exactly. Confirming sends
    "overwriteUserPresetOverlay_add". It keeps the record it was opened for,
    so the editor changes nothing when another preset became current
    meanwhile.
*/
class OverwriteUserPresetOverlay : public AddUserPresetOverlay
{
public:
    OverwriteUserPresetOverlay (const juce::String& title, ParamStateController& controller, int recordIndex);

    const int recordIndex;

protected:
    bool acceptsName (const juce::String& trimmedName) override;

private:
    juce::String readRecordName();
};
