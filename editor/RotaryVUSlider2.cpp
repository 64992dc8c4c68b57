/*
 * Draws the level arc as a ring segment from level1 to level2. updateMeter rebuilds the stored
 * path, then repaints only the area each moved end swept and updates lastLevel1 and lastLevel2;
 * paint fills that path under or over the knob.
 */
#include "editor/RotaryVUSlider2.h"

RotaryVUSlider2::RotaryVUSlider2() = default;
RotaryVUSlider2::~RotaryVUSlider2() = default;

juce::Path RotaryVUSlider2::makeSegment (float fromPosition, float toPosition) const
{
    // Each whole step of ring factor times UI scale makes the ring 6 % of the radius thicker.
    const auto ringSteps = (int) (ringFactor * getScale() + 0.5f);
    // For example, ringFactor 1 at scale 1.5 rounds to 2 steps, so the ring's inner edge sits at
    // 0.88 of the radius.
    const auto inner = 1.0f - 0.06f * (float) ringSteps;
    const auto width = (float) getWidth();

    juce::Path segment;
    segment.addPieSegment (0.0f, 0.0f, width, width, getDialAngle (fromPosition), getDialAngle (toPosition), inner);
    return segment;
}

void RotaryVUSlider2::updateMeter()
{
    meterPath = makeSegment (level1, level2);
    repaintChangedEnd (level1, lastLevel1);
    repaintChangedEnd (level2, lastLevel2);
}

void RotaryVUSlider2::repaintChangedEnd (float level, float& lastLevel)
{
    // Compares dial angles rather than levels, so a level change too small to move the end of the
    // arc causes no repaint.
    if (getDialAngle (level) != getDialAngle (lastLevel))
        repaint (makeSegment (level, lastLevel).getBounds().getSmallestIntegerContainer());

    lastLevel = level;
}

void RotaryVUSlider2::paint (juce::Graphics& g)
{
    if (! knobOverMeter)
        juce::Slider::paint (g);

    if (level1 != level2)
    {
        g.setColour (meterColour);
        g.fillPath (meterPath);
    }

    g.setOpacity (1.0f);

    if (knobOverMeter)
        juce::Slider::paint (g);
}

void RotaryVUSlider2::paintOverChildren (juce::Graphics& g)
{
    paintPointer (g);
}

void RotaryVUSlider2::resized()
{
    BetterSlider::resized();
    updateMeter();
    repaint();
    updateMeter();
}
