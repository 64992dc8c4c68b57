#pragma once

#include "skins/LookAndFeelCustomSymbol.h"

/** The product's icon skin with pill-shaped button backgrounds and larger
    button icons. Message thread only. */
class LookAndFeelTarnwick : public LookAndFeelCustomSymbol
{
public:
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
