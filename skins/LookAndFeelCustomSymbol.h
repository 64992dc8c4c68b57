#pragma once

#include "skins/LookAndFeelCustom.h"

/** The product's dark skin for icon controls: button, toggle and label texts
    are code points drawn as glyphs of the icon font, and a toggle button is a
    rounded pill with its icon in the middle. Message thread only. */
class LookAndFeelCustomSymbol : public LookAndFeelCustom
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

protected:
    /** Draws a button's icon at a font height, inside the button's text margins. */
    void drawButtonIcon (juce::Graphics&, juce::TextButton&, bool highlighted, bool down, float iconHeight);
};
