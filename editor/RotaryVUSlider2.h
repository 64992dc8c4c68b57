#pragma once

#include "editor/RotaryVUSlider.h"

/**
    The meter dial: a ring arc in the square at the top of the dial, as wide
    as the dial, between the two levels, in the meter colour; the knob is drawn
    under it (or over it with knobOverMeter), the ruler over both, and the
    value marker on top of everything.

    updateMeter() repaints only the sectors between the old and the new ends
    of the arc. Message thread only.
*/
class RotaryVUSlider2 : public RotaryVUSlider
{
public:
    RotaryVUSlider2();
    ~RotaryVUSlider2() override;

    void updateMeter() override;

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

private:
    juce::Path makeSegment (float fromPosition, float toPosition) const;
    void repaintChangedEnd (float level, float& lastLevel);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryVUSlider2)
};
