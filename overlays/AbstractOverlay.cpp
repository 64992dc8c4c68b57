/*
 * Sets up every overlay to paint through a cached image and to re-lay out when the UI scale
 * changes. It also draws text over a light copy offset one pixel down.
 */
#include "overlays/AbstractOverlay.h"

#include "editor/FontMakers.h"

AbstractOverlay::AbstractOverlay()
{
    setBufferedToImage (true);
}

AbstractOverlay::~AbstractOverlay() = default;

void AbstractOverlay::setScale (float newScale)
{
    if (newScale == scale)
        return;

    scale = newScale;
    // The layout is redone before the repaint, so the cached image is drawn with the new sizes.
    resized();
    repaint();
}

void AbstractOverlay::drawShadowedText (juce::Graphics& g, const juce::String& text, int x, int y, int width,
                                        int height, float fontHeight, bool bold, juce::Justification justification,
                                        bool useColour, juce::Colour colour)
{
    g.setFont (bold ? makeBoldFont (fontHeight) : makeRegularFont (fontHeight));

    // A half-transparent white copy goes first, one pixel lower, so the main text covers it
    // everywhere except along its lower edge.
    g.setColour (juce::Colour (0x7fffffffu));
    g.drawText (text, juce::Rectangle<float> ((float) x, (float) (y + 1), (float) width, (float) height),
                justification, true);

    g.setColour (useColour ? colour : juce::Colour (0x55000000u));
    g.drawText (text, juce::Rectangle<float> ((float) x, (float) y, (float) width, (float) height),
                justification, true);
}

void AbstractOverlay::drawShadowedLine (juce::Graphics& g, const juce::String& text, int x, int baselineY,
                                        int maximumLineWidth, juce::Colour colour)
{
    // The font height follows the scale, for example 14 × 1.5 = 21 at a scale of 1.5.
    g.setFont (makeRegularFont (14.0f * scale));

    g.setColour (juce::Colour (0x99ffffffu));
    g.drawMultiLineText (text, x, baselineY + 1, maximumLineWidth, juce::Justification::left);

    g.setColour (colour);
    g.drawMultiLineText (text, x, baselineY, maximumLineWidth, juce::Justification::left);
}
