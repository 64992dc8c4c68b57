#pragma once

#include <juce_graphics/juce_graphics.h>

/** Fonts of the shared Open Sans typefaces (see FontRegistry), at a height in
    pixels limited to 0.1 ... 10000. */
juce::Font makeRegularFont (float height);
juce::Font makeSemiBoldFont (float height);
juce::Font makeBoldFont (float height);

/** A font on the typeface at the height, limited as above. A null typeface
    gives JUCE's default sans-serif face, so text is still drawn when the
    registry has nothing to hand out. */
juce::Font makeFontOnTypeface (juce::Typeface::Ptr typeface, float height);
