#pragma once

#include <juce_graphics/juce_graphics.h>

/** The typeface every skin answers from getTypefaceForFont: the shared Open
    Sans Regular face of the font registry, whatever the font asks for. Fonts
    made with the registry's makers carry their own typeface and never ask. */
juce::Typeface::Ptr getSkinTypeface();
