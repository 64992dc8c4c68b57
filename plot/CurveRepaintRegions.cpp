/*
 * Splits a curve's columns into segments and, for each segment whose curve moved, passes one
 * rectangle bounding its column spans to the repaint callback, along with the rectangle that
 * segment passed last time. The rectangles are kept in stored, so each call compares against what
 * the previous call left there.
 */
#include "plot/CurveRepaintRegions.h"

#include <cmath>
#include <limits>

namespace
{
    // A stroke that moved this little is not redrawn.
    constexpr float strokeMoveThreshold = 0.05f;

    // Half the int range, so that a rectangle's width and height never overflow.
    int toIntSaturating (double value) noexcept
    {
        // The limit is INT_MAX / 2, so two clamped edges never differ by more than INT_MAX.
        constexpr auto limit = (double) (std::numeric_limits<int>::max() / 2);
        return (int) juce::jlimit (-limit, limit, value);
    }
}

void CurveRepaintRegions::update (const Change& change, const std::function<void (juce::Rectangle<int>)>& repaint)
{
    const auto numColumns = (int) change.values.size();

    if (numColumns == 0)
        return;

    // Neighbouring segments share a boundary column, and the last segment takes the remainder:
    // with 100 columns the length is 12, segment 0 covers columns 0 to 12 and segment 7 covers 84
    // to 99.
    const auto segmentLength = numColumns / numSegments;
    const auto t = change.strokeThickness;

    for (int segment = 0; segment < numSegments; ++segment)
    {
        const auto first = juce::jmin (segment * segmentLength, numColumns - 1);
        const auto last = segment == numSegments - 1 ? numColumns - 1
                                                     : juce::jmin ((segment + 1) * segmentLength, numColumns - 1);

        auto changed = change.fillEnabled || change.maskChanged;
        auto left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
        auto hasBox = false;

        for (int column = first; column <= last; ++column)
        {
            const auto v = change.values[(size_t) column];
            const auto q = change.previousValues[(size_t) column];
            auto spanTop = v - t, spanBottom = v + t;

            if (change.fillEnabled)
            {
                // Below the bottom edge the fill is out of sight either way.
                if (column != first && v >= change.height && q >= change.height)
                    continue;

                // With a fill, the span covers both the old and the new value, so the area between
                // them is redrawn.
                spanTop = juce::jmin (v, q) - t;
                spanBottom = juce::jmax (v, q) + t;
            }
            else if (std::abs (v - q) > strokeMoveThreshold)
            {
                changed = true;
            }

            // Column indices serve directly as x pixels.
            const auto x = (float) column;

            if (! hasBox)
            {
                left = right = x;
                top = spanTop;
                bottom = spanBottom;
                hasBox = true;
            }
            else
            {
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, spanTop);
                bottom = juce::jmax (bottom, spanBottom);
            }
        }

        auto& previous = stored[(size_t) segment];

        // A segment is skipped when nothing in it moved, or when it has no earlier rectangle and
        // its box is empty, as with a single column where right equals left.
        if (! changed || (previous.isEmpty() && ! (right > left && bottom > top)))
            continue;

        // The box grows by one pixel sideways and three vertically, rounded outward: left 12,
        // right 24, top 40.2 and bottom 55.7 give x 11 to 25 and y 37 to 59.
        const auto x1 = toIntSaturating (std::floor ((double) left - 1.0));
        const auto y1 = toIntSaturating (std::floor ((double) top - 3.0));
        const auto x2 = toIntSaturating (std::ceil ((double) right + 1.0));
        const auto y2 = toIntSaturating (std::ceil ((double) bottom + 3.0));
        const auto region = juce::Rectangle<int>::leftTopRightBottom (x1, y1, x2, y2);

        repaint (region);

        if (! previous.isEmpty() && previous != region)
            repaint (previous);

        // The stored rectangle is one pixel taller on each side, with negative sizes clamped to
        // zero, so that the next change repaints where this curve was.
        previous = { region.getX(), region.getY() - 1,
                     juce::jmax (0, region.getWidth()), juce::jmax (0, region.getHeight() + 2) };
    }
}
