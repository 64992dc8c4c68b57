#pragma once

#include <juce_graphics/juce_graphics.h>

/** Fonts of the shared Open Sans typefaces (see FontRegistry), at a height in
    pixels limited to 0.1 ... 10000. */
juce::Font makeRegularFont (float height);
juce::Font makeSemiBoldFont (float height);
juce::Font makeBoldFont (float height);
