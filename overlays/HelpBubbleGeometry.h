#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Where a help tip's bubble goes: beside its hot spot on the side the
    placement asks for, moved or flipped so that the tip's window (the bubble
    and its margin) stays inside the displays' user areas, centred on the
    spot when nothing fits, and at last pushed into the user area of the
    spot's display. The tip is never larger than that area. Pure functions of
    their inputs.
*/
namespace HelpBubbleGeometry
{
    struct Input
    {
        juce::Rectangle<int> target;            // the hot spot, overlay coordinates
        int placement = 0;                      // HelpSpot::Placement
        int descriptionWidth = 0, descriptionHeight = 0;
        int maxWidth = 300;                     // before scaling
        float scale = 1.0f;
        juce::Rectangle<int> editorArea;        // the editor's top-level component, overlay coordinates
        juce::Point<int> overlayOnScreen;       // the overlay's origin in screen coordinates
        juce::Array<juce::Rectangle<int>> userAreas;   // every display's user area, screen coordinates
    };

    struct Result
    {
        juce::Rectangle<int> bubble;            // overlay coordinates
        juce::Point<int> arrowShift;            // how far the bubble moved to stay on screen
        juce::Point<int> descriptionPosition;   // inside the tip's window
    };

    Result compute (const Input&);

    /** The user area a tip of a spot belongs in: the one holding the spot's
        centre (screen coordinates), or the nearest; empty without any. */
    juce::Rectangle<int> homeArea (const juce::Array<juce::Rectangle<int>>& userAreas, juce::Point<int> spotCentre);

    /** The largest description whose tip still fits in the area. */
    juce::Rectangle<int> largestDescription (juce::Rectangle<int> area, float scale) noexcept;

    /** A design size times the scale rounded to whole pixels, halves up, as
        every size of the bubble and its tip is. */
    inline int roundHalfUp (float v) noexcept   { return (int) std::floor (v + 0.5f); }

    /** The margin around the bubble in the tip's window, for the shadow and the arrow. */
    int windowMargin (float scale) noexcept;

    enum class ArrowSide { none, left, right, top, bottom };

    /** Which edge of the tip's window the arrow leaves from, towards the
        target (both in screen coordinates). */
    ArrowSide arrowSide (juce::Rectangle<int> window, juce::Rectangle<int> target);
}
