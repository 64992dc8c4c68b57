/*
 * Holds the state and drawing shared by the rulers. setRange and setCrosshair store values and
 * repaint only when something visible changes, because the component is cached as an image.
 * getAxes maps the stored range onto the component's own pixels for subclasses. drawTag draws a
 * readout from a shape prepared by a subclass.
 */
#include "product_editor/Ruler.h"

#include "editor/FontMakers.h"
#include "skins/Palette.h"

Ruler::Ruler()
{
    setBufferedToImage (true);
    setInterceptsMouseClicks (false, false);
}

void Ruler::drawLabel (juce::Graphics& g, const juce::String& text, int x, int y, int width, int height,
                       juce::Justification justification, juce::Colour colour, float fontHeight)
{
    g.setFont (makeSemiBoldFont (fontHeight));
    g.setColour (colour);
    g.drawText (text, x, y, width, height, justification, true);
}

void Ruler::drawLabel (juce::Graphics& g, const Label& label, juce::Justification justification, float fontHeight)
{
    drawLabel (g, label.text, label.box.getX(), label.box.getY(), label.box.getWidth(), label.box.getHeight(),
               justification, label.colour, fontHeight);
}

void Ruler::drawTag (juce::Graphics& g, const Tag& tag, juce::Justification justification) const
{
    g.setColour (tagColour());
    // The corner radius grows with the UI scale: 2 pixels at scale 1 and 3 at scale 1.5.
    g.fillRoundedRectangle (tag.body, 2.0f * scale);
    g.fillPath (tag.pointer);
    drawLabel (g, tag.label, justification, labelFontSize * scale);
}

bool Ruler::setRange (float newYMin, float newYMax, float newXMin, float newXMax)
{
    // Values are compared exactly, so any change of value, however small, repaints.
    if (newYMin == yMin && newYMax == yMax && newXMin == xMin && newXMax == xMax)
        return false;

    yMin = newYMin;
    yMax = newYMax;
    xMin = newXMin;
    xMax = newXMax;
    repaint();
    return true;
}

void Ruler::setCrosshair (float value, bool visible)
{
    if (value == crosshairValue && visible == crosshairVisible)
        return;

    const auto wasVisible = crosshairVisible;
    crosshairValue = value;
    crosshairVisible = visible;

    // A value change while the readout is hidden both before and after does not repaint.
    if (visible || wasVisible)
        repaint();
}

PlotAxes Ruler::getAxes() const noexcept
{
    // The range is passed x first and then y, followed by this ruler's size in pixels.
    return { xMin, xMax, yMin, yMax, (float) getWidth(), (float) getHeight() };
}

juce::Colour Ruler::labelColour()
{
    return Palette::grey;
}

juce::Colour Ruler::tagColour()
{
    // A dulled, darkened version of the accent blue.
    return Palette::accentBlue.withMultipliedSaturation (0.5f).withMultipliedBrightness (0.3f);
}
