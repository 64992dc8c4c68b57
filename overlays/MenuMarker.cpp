/*
 * Paints a filled circle over the whole bounds, then the exclamation glyph on top, at the bounds'
 * height.
 */
#include "overlays/MenuMarker.h"

#include "skins/IconGlyphs.h"

void MenuMarker::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    g.setColour (juce::Colour (0xff0084f2u));
    g.fillEllipse (area);

    g.setColour (juce::Colour (0xffffffffu));
    drawIconGlyph (g, IconCodePoint::exclamation, area.getHeight(), area);
}
