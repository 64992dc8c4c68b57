#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <vector>

/** Finds the parts of a software-drawn curve that moved since the last
    generation, so that a hundred regenerations a second repaint only them.

    The columns are split into eight segments; each segment whose curve moved
    is repainted as one rectangle, together with the rectangle it repainted
    last time (where the old curve was). Message thread only.
*/
class CurveRepaintRegions
{
public:
    static constexpr int numSegments = 8;

    /** What one regeneration changed. */
    struct Change
    {
        const std::vector<float>& values;          // new pixel y per column
        const std::vector<float>& previousValues;  // same size
        float height;                              // of the layer, in pixels
        float strokeThickness;
        bool fillEnabled;                          // a fill repaints every segment
        bool maskChanged;                          // a stroke-only curve repaints every segment
    };

    /** Calls repaint for every region to redraw and remembers what it repainted. */
    void update (const Change& change, const std::function<void (juce::Rectangle<int>)>& repaint);

    /** The rectangle a segment repainted last, grown by one pixel above and below. */
    juce::Rectangle<int> getStoredRegion (int segment) const noexcept  { return stored[(size_t) segment]; }

private:
    std::array<juce::Rectangle<int>, numSegments> stored;
};
