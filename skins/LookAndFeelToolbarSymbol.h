#pragma once

#include "skins/LookAndFeelToolbar.h"

/** The toolbar skin for icon buttons: a button's one-character text is drawn
    as a glyph of the icon font (Message thread only). */
class LookAndFeelToolbarSymbol : public LookAndFeelToolbar
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
