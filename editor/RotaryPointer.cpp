/*
 * Paints a rotary control's value marker. The knob square is found from the area, the proportion
 * becomes an angle over a 264-degree travel, and the marker's half-angle is widened on small
 * knobs. The marker, a slice of the rim between the full radius and 0.866 of it, is filled twice:
 * once moved by shadowOffset in the shadow colour, then in white in place.
 */
#include "editor/RotaryPointer.h"

namespace
{
    constexpr double travelDegrees = 264.0;
    constexpr juce::uint32 shadowArgb = 0x25000000;
    constexpr float innerProportion = 0.866f;

    // The marker's half-angle: 0.048 rad on large knobs; on small ones it is
    // widened so that the marker keeps about four pixels along the rim.
    float markerHalfAngle (float radius)
    {
        constexpr float halfWidthPerRadius = 0.028799006f;   // 2 sin (0.0144)
        constexpr float minimumHalfWidth = 1.2f;
        constexpr float halfAngle = 0.048f;

        const auto halfWidth = halfWidthPerRadius * radius;
        // The widening starts below a radius of about 41.7 (1.2 / 0.0288). Example: radius 20
        // gives halfWidth 0.576 and a half-angle of 0.048 × 1.2 / 0.576 = 0.1 rad.
        return halfWidth >= minimumHalfWidth ? halfAngle : halfAngle * minimumHalfWidth / halfWidth;
    }

    juce::Rectangle<float> knobSquare (int width, int height)
    {
        // Example: 100 × 60 gives x = (int) ((100.5 − 60) × 0.5) = 20 and a 60-pixel square.
        if (width > height)
            return { (float) (int) (((double) width + 0.5 - height) * 0.5), 0.0f, (float) height, (float) height };

        return { 0.0f, 0.0f, (float) width, (float) width };
    }

    float pointerAngle (float proportion)
    {
        // Proportion 0 gives −132 degrees, 0.5 gives 0 and 1 gives +132.
        const double degrees = (double) proportion * travelDegrees - travelDegrees * 0.5;
        return (float) (degrees / 360.0 * juce::MathConstants<double>::twoPi);
    }
}

void drawRotaryPointer (juce::Graphics& g, int width, int height, float proportion, float shadowOffset)
{
    const auto square = knobSquare (width, height);
    g.setColour (juce::Colours::white);

    // The colour is set to white before this early return, so the context ends opaque white on
    // every path.
    if (square.getWidth() <= 0.0f)
        return;

    const auto angle = pointerAngle (proportion);
    const auto halfAngle = markerHalfAngle (square.getWidth() * 0.5f);

    juce::Path marker;
    marker.addPieSegment (square, angle - halfAngle, angle + halfAngle, innerProportion);

    g.setColour (juce::Colour (shadowArgb));
    g.fillPath (marker, juce::AffineTransform::translation (shadowOffset, shadowOffset));
    g.setColour (juce::Colours::white);
    g.fillPath (marker);
}
