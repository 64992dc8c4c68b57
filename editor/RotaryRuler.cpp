/*
 * Maps positions onto a 280-degree dial and draws a rotary ruler from two cached paths. Every
 * setter and resized calls rebuild, which finds the largest square centred in the bounds, turns
 * the marks into short ticks and the default into a longer one, and repaints. paint only fills the
 * cached paths, in the slider's outline and fill colours.
 */
#include "editor/RotaryRuler.h"

namespace
{
    struct TickSize
    {
        float length, width;
    };

    constexpr TickSize scaleTick { 4.0f, 1.0f };
    constexpr TickSize defaultMarkTick { 6.0f, 2.0f };

    // A radial bar from the rim inwards at the position's angle.
    void addTick (juce::Path& path, juce::Rectangle<float> knob, float position, TickSize size, float scale)
    {
        const auto radius = knob.getWidth() * 0.5f;
        // A tick never reaches past the centre. Example: a default mark at scale 3 (18 pixels) on
        // a 15-pixel radius is cut to 15.
        const auto length = juce::jmin (size.length * scale, radius);
        const auto width = size.width * scale;

        juce::Path tick;
        // The bar is built pointing at twelve o'clock, from the rim at −radius inwards, then
        // rotated about the origin and moved onto the knob's centre.
        tick.addRectangle (-width * 0.5f, -radius, width, length);
        tick.applyTransform (juce::AffineTransform::rotation (getDialAngle (position))
                                 .translated (knob.getCentre()));
        path.addPath (tick);
    }
}

float getDialAngle (float position)
{
    // Degrees are turned into radians (π/180). Example: 0.5 gives (140 − 140) = 0, and 1 gives 140
    // degrees, about 2.443 rad.
    return (position * 280.0f - 140.0f) * 0.017453292f;
}

RotaryRuler::RotaryRuler()
{
    setInterceptsMouseClicks (false, false);
}

void RotaryRuler::setMarks (std::vector<float> normalisedPositions)
{
    marks = std::move (normalisedPositions);
    rebuild();
}

void RotaryRuler::setDefaultMark (float normalisedPosition)
{
    defaultMark = normalisedPosition;
    rebuild();
}

void RotaryRuler::setScale (float newScale)
{
    if (newScale == scale)
        return;

    scale = newScale;
    // A changed scale goes through resized, which rebuilds the paths.
    resized();
}

void RotaryRuler::resized()
{
    rebuild();
}

void RotaryRuler::rebuild()
{
    ticks.clear();
    defaultTick.clear();

    const auto bounds = getLocalBounds().toFloat();
    const auto side = juce::jmin (bounds.getWidth(), bounds.getHeight());
    const auto knob = juce::Rectangle<float> (side, side).withCentre (bounds.getCentre());

    // An empty square leaves both paths cleared, so nothing is drawn.
    if (knob.getWidth() > 0.0f)
    {
        for (auto position : marks)
            addTick (ticks, knob, position, scaleTick, scale);

        // A default at or below 0 draws no mark, including a default at the very bottom of the
        // range.
        if (defaultMark > 0.0f)
            addTick (defaultTick, knob, defaultMark, defaultMarkTick, scale);
    }

    repaint();
}

void RotaryRuler::paint (juce::Graphics& g)
{
    // Passing true lets findColour fall back to the parents, so the slider's colours apply when
    // none is set on the ruler.
    g.setColour (findColour (juce::Slider::rotarySliderOutlineColourId, true));
    g.fillPath (ticks);
    g.setColour (findColour (juce::Slider::rotarySliderFillColourId, true));
    g.fillPath (defaultTick);
}
