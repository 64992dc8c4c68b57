#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a text button's one-glyph text in the icon font, as the symbol skins
    do: an opaque on-colour glyph while the button is toggled or held down (and
    then moved down by a press offset), otherwise the off colour, brighter while
    hovered, over a faint shadow copy one pixel right and down. The alphas are
    set, not multiplied, so disabling the button leaves them unchanged.

    area is the text rectangle of the button at rest. Message thread. */
void drawIconButtonText (juce::Graphics&, const juce::TextButton&, bool highlighted, bool down,
                         float iconHeight, juce::Rectangle<int> area, int pressOffset);
