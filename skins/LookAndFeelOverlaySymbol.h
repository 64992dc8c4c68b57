#pragma once

#include "skins/LookAndFeelOverlay.h"

/** The overlays' icon buttons: the button text is one code point of the icon
    font. Text buttons engrave their glyph over a white copy on the raised
    box; toggles show the glyph alone, in their on or off colour. Message
    thread only. */
class LookAndFeelOverlaySymbol : public LookAndFeelOverlay
{
public:
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
};
