#pragma once

#include <cmath>

/** The plot's axes over an area of width x height pixels: frequency maps to
    x logarithmically (xMin at 0, xMax at width), level to y linearly with y
    growing downwards (yMax at 0, yMin at height).

    Single precision throughout, as the plot's fields are; the same mapping
    places the grid, the rulers' labels and the mouse readouts.
*/
struct PlotAxes
{
    float xMin, xMax, yMin, yMax;
    float width, height;

    float xOf (float frequency) const noexcept
    {
        return width * (std::log (frequency) - std::log (xMin)) / (std::log (xMax) - std::log (xMin));
    }

    float yOf (float level) const noexcept
    {
        return height - height * (level - yMin) / (yMax - yMin);
    }

    /** The frequency at x, held at the range's ends outside the area; never
        NaN, not even over an area without width. */
    float frequencyAt (float x) const noexcept
    {
        const auto t = x / width;

        if (! (t > 0.0f))
            return xMin;

        if (t >= 1.0f)
            return xMax;

        return std::exp (std::log (xMin) + t * (std::log (xMax) - std::log (xMin)));
    }

    /** The level at y, held at the range's ends outside the area; never NaN. */
    float levelAt (float y) const noexcept
    {
        const auto u = (height - y) / height;

        if (! (u > 0.0f))
            return yMin;

        if (u >= 1.0f)
            return yMax;

        return yMin + u * (yMax - yMin);
    }
};
