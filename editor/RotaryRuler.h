#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The angle of a position (0 to 1) along a dial's 280-degree travel, in
    radians clockwise from twelve o'clock: -140 degrees at 0, +140 at 1. The
    knob, its ruler and its meter arc share it. */
float getDialAngle (float position);

/**
    The scale of a rotary control: short ticks on the rim of the knob at the
    ruler values of its parameter and a longer mark at the default value,
    along the dial's travel.

    A child of its slider covering the knob's area, with the knob in the
    largest square centred in it; it takes no mouse clicks.
    Ticks use the slider's outline colour, the default mark its fill colour.
    Sizes are design pixels times the UI scale; the shapes are rebuilt when the
    bounds, the marks or the scale change. Message thread only.
*/
class RotaryRuler : public juce::Component
{
public:
    RotaryRuler();

    /** Tick positions as normalised values (0 to 1). */
    void setMarks (std::vector<float> normalisedPositions);
    const std::vector<float>& getMarks() const noexcept   { return marks; }

    /** The default mark's position; drawn only when above 0. */
    void setDefaultMark (float normalisedPosition);
    float getDefaultMark() const noexcept   { return defaultMark; }

    /** Lays the ruler out again when the scale differs from the current one. */
    void setScale (float newScale);
    float getScale() const noexcept         { return scale; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void rebuild();

    std::vector<float> marks;
    float defaultMark = 0.0f;
    float scale = 1.0f;
    juce::Path ticks, defaultTick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RotaryRuler)
};
