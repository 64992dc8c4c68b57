#pragma once

#include "skins/LookAndFeelToolbar.h"

/** The toolbar's A/B switch: the letters "A" and "B" side by side on the
    toolbar box, the active slot's letter bright and the other dim. The editor
    shows one switch button per active slot, so each skin brightens one letter.
    Message thread only. */
class LookAndFeelToolbarAB : public LookAndFeelToolbar
{
public:
    /** Draws "A" bright. */
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};

class LookAndFeelToolbarBA : public LookAndFeelToolbar
{
public:
    /** Draws "B" bright. */
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&,
                           bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
};
