#pragma once

#include <juce_graphics/juce_graphics.h>

/** One hot spot of help mode: an area of the editor, the key of its help
    text and where its tip goes. */
struct HelpSpot
{
    /** Where the tip goes relative to the spot; any other value puts the
        bubble at the overlay's origin. */
    enum Placement
    {
        automatic = -1,     // chosen by where the spot lies in the editor
        below = 0,          // horizontally centred
        left = 1,           // vertically centred
        above = 2,
        right = 3,
        belowCentre = 4     // below the spot's centre point
    };

    juce::Rectangle<int> bounds;   // editor coordinates
    juce::String key;
    int placement = below;
};
