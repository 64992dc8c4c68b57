#pragma once

#include "editor/BetterSlider.h"

/**
    A bound rotary control that also shows a level as a coloured arc around
    the knob. The owner sets the two ends of the arc (positions 0 to 1 along
    the dial's travel, see getDialAngle) on its tick and calls updateMeter(), which a
    derived dial implements. Not buffered to an image: the meter may move up to
    a hundred times a second and repaints only what changed.

    Message thread only.
*/
class RotaryVUSlider : public BetterSlider
{
public:
    RotaryVUSlider();
    ~RotaryVUSlider() override;

    /** Rebuilds the arc from level1 and level2 and repaints what changed. */
    virtual void updateMeter() = 0;

    /** Thickness of the ring in design pixels before scaling. */
    float ringFactor = 1.0f;

    /** Draws the knob after the arc instead of before it. */
    bool knobOverMeter = false;

    juce::Colour meterColour { 0xffff0000 };

    /** The ends of the arc; nothing is drawn while they are equal. */
    float level1 = 1.0f, level2 = 1.0f;

protected:
    /** The ends at which the arc was last built. */
    float lastLevel1 = 0.0f, lastLevel2 = 0.0f;
    juce::Path meterPath;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryVUSlider)
};
