#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A blue dot with an exclamation mark: the settings window puts it on the
    "Updates" tab while a newer version is available. Message thread only. */
class MenuMarker : public juce::Component
{
public:
    void paint (juce::Graphics&) override;
    void resized() override {}
};
