#pragma once

#include <juce_graphics/juce_graphics.h>

/** Paints the value marker of a rotary control: a short white wedge of the
    knob's rim at the value's angle (proportion 0 to 1 runs from -132 to +132
    degrees clockwise from twelve o'clock), over a soft shadow moved right and
    down by shadowOffset pixels (the controls pass their UI scale).

    The knob is the circle in a square at the top of the width x height area:
    as high as the area and centred across it when the area is wider, else as
    wide as the area. An empty area draws nothing. Leaves the context's colour
    opaque white. Message thread. */
void drawRotaryPointer (juce::Graphics& g, int width, int height, float proportion, float shadowOffset);
