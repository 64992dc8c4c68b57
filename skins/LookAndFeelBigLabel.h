#pragma once

#include "skins/ScalableLookAndFeel.h"

/** The product name in the settings overlay: large bold near-black text over
    a white copy one pixel lower, the same in every state. JUCE's standard
    colours otherwise. Message thread only. */
class LookAndFeelBigLabel : public juce::ScalableLookAndFeel
{
public:
    void drawLabel (juce::Graphics&, juce::Label&) override;
};
