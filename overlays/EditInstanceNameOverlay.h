#pragma once

#include "core/BrisvaneLabsAudioProcessor.h"
#include "overlays/NameEntryOverlay.h"

/**
    The dialog that gives this instance another display name. It opens with
    the instance's name; its rename button is enabled while the trimmed name
    is not empty and no live instance, this one included, carries it exactly
    (checked under the live-processor registry lock). Confirming renames the
    instance itself with the trimmed name, then sends
    "editInstanceNamerOverlay_rename", which the editor does not act on.
    Message thread only.
*/
class EditInstanceNameOverlay : public NameEntryOverlay
{
public:
    EditInstanceNameOverlay (const juce::String& title, BrisvaneLabsAudioProcessor& processor);

protected:
    bool acceptsName (const juce::String& trimmedName) override;
    void confirm() override;

private:
    BrisvaneLabsAudioProcessor& processor;
};
