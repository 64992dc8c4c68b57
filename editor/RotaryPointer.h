#pragma once

#include <juce_graphics/juce_graphics.h>

/** The knob of a rotary control inside an area that starts at the top-left
    corner: a square as high as the area when the area is wider (centred
    across it), otherwise as wide as the area; always top-aligned. */
juce::Rectangle<float> getRotaryKnobSquare (int width, int height);

/** The angle of a value's position on a rotary control (0 to 1), in radians
    clockwise from twelve o'clock: -132 degrees at 0, +132 degrees at 1. */
float getRotaryPointerAngle (float proportion);

/** Paints the value marker of a rotary control: a short white wedge of the
    knob's rim at the value's angle, over a soft shadow moved right and down by
    shadowOffset pixels (the controls pass their UI scale). An empty area draws
    nothing. Leaves the context's colour opaque white. Message thread. */
void drawRotaryPointer (juce::Graphics& g, int width, int height, float proportion, float shadowOffset);
