#pragma once

#include "plot/PlotAxes.h"
#include "product_editor/ScalableComponent.h"

/** The base of the display's frequency and level rulers: the range they
    label, the mouse readout (a small tag pointing at the plot) and the
    shared label drawing.

    Rulers are buffered to images: they repaint only when their range,
    readout or scale changes. They take no mouse clicks.

    Message thread only.
*/
class Ruler : public ScalableComponent
{
public:
    /** A text in a box, as drawLabel draws it. */
    struct Label
    {
        juce::String text;
        juce::Rectangle<int> box;
        juce::Colour colour;
    };

    /** A mouse readout: a rounded body, a pointer towards the plot and its text. */
    struct Tag
    {
        juce::Rectangle<float> body;
        juce::Path pointer;
        Label label;
    };

    /** Label text height at UI scale 1. */
    static constexpr float labelFontSize = 15.0f;

    Ruler();

    /** Draws text in the semibold face, shortened with an ellipsis when it
        does not fit the box. */
    static void drawLabel (juce::Graphics& g, const juce::String& text, int x, int y, int width, int height,
                           juce::Justification justification, juce::Colour colour, float fontHeight);

    /** Draws a label at a font height, as the text above. */
    static void drawLabel (juce::Graphics& g, const Label& label, juce::Justification justification, float fontHeight);

    /** Stores a new range and repaints; returns false and does nothing when
        the range is the stored one. */
    bool setRange (float newYMin, float newYMax, float newXMin, float newXMax);

    /** Stores the readout's value and visibility when either changed, and
        repaints when the readout is or was shown. */
    void setCrosshair (float value, bool visible);

    float getCrosshairValue() const noexcept    { return crosshairValue; }
    bool isCrosshairVisible() const noexcept    { return crosshairVisible; }

    /** The range over this ruler's own size. */
    PlotAxes getAxes() const noexcept;

    /** Scale labels are grey, readouts white on a dark blue tag. */
    static juce::Colour labelColour();
    static juce::Colour tagColour();

protected:
    void drawTag (juce::Graphics& g, const Tag& tag, juce::Justification justification) const;

    float xMin = 20.0f, xMax = 40000.0f, yMin = -180.0f, yMax = 10.0f;
    float crosshairValue = 2.0f;
    bool crosshairVisible = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Ruler)
};
