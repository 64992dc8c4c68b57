/*
 * Draws the overlay check box's tick box as the shared raised button box, with a check-mark glyph
 * over it when ticked. The glyph is drawn twice: first a faint dark copy one pixel further right
 * and down, then the black glyph. Colours come from the overlay-checkbox table set in the
 * constructor.
 */
#include "skins/LookAndFeelOverlayCheckbox.h"

#include "skins/IconGlyphs.h"
#include "skins/SkinColourTables.h"

LookAndFeelOverlayCheckbox::LookAndFeelOverlayCheckbox()
{
    applySkinColours (*this, getSkinColourTable (SkinColourTable::overlayCheckbox));
}

void LookAndFeelOverlayCheckbox::drawTickBox (juce::Graphics& g, juce::Component& component,
                                              float x, float y, float w, float h,
                                              bool ticked, bool, bool highlighted, bool down)
{
    // The box starts three pixels below y, so it sits lower than the area it is given.
    drawButtonBox (g, x, y + 3.0f, w, h, highlighted, down, component.isEnabled());

    if (! ticked)
        return;

    // The glyph is centred in the box grown on every side, so that drawText
    // never drops a glyph wider than the box.
    const auto grow = 10.0f * scale;
    // jmax keeps the area from going negative for a tiny or negative box size; with w = 16 at
    // scale 1 the area is 16 + 20 = 36 wide.
    const auto areaW = juce::jmax (0.0f, w + 2.0f * grow);
    const auto areaH = juce::jmax (0.0f, h + 2.0f * grow);
    const auto glyphHeight = 13.0f * scale;

    g.setColour (juce::Colour (0x22000000u));
    drawIconGlyph (g, IconCodePoint::check, glyphHeight, { x + 2.0f - grow, y + 2.0f - grow, areaW, areaH });
    g.setColour (juce::Colours::black);
    drawIconGlyph (g, IconCodePoint::check, glyphHeight, { x + 1.0f - grow, y + 1.0f - grow, areaW, areaH });
}
