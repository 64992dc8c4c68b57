#pragma once

#include "skins/ScalableLookAndFeel.h"

/** The settings overlay's page toggles and section labels: bold dark text
    engraved over a white copy one pixel lower, no boxes. A page toggle is grey
    while off and black while on or under the mouse. Message thread only. */
class LookAndFeelOverlayButton : public juce::ScalableLookAndFeel
{
public:
    LookAndFeelOverlayButton();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;

    /** Bold at 14 x scale: the font of drawButtonText. */
    virtual juce::Font getButtonTextFont();
};
