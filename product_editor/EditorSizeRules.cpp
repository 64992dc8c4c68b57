/*
 * Holds the size rules for one UI scale. The constructor accepts only the three known scales and
 * their toolbar heights, everything else staying at 1.0 with 29 pixels. The other methods derive
 * sizes from that pair: the minimum, a limit that clamps any size, the default from stored scale-1
 * values, and conversions between the stored form and the current or another scale, always
 * treating the toolbar separately from the scaled area.
 */
#include "product_editor/EditorSizeRules.h"

#include <algorithm>
#include <cmath>

namespace
{
    struct ScaleStep { float scale; int toolbarHeight; };

    constexpr ScaleStep scaleSteps[] = { { 1.0f, 29 }, { 1.25f, 36 }, { 1.5f, 43 } };

    int roundHalfToEven (double value)
    {
        return (int) std::nearbyint (value);   // the default rounding mode rounds halves to even
    }
}

EditorSizeRules::EditorSizeRules (float requestedScale)
{
    // An unmatched scale keeps the 1.0 and 29 defaults.
    for (const auto& step : scaleSteps)
        if (requestedScale == step.scale)
        {
            scale = step.scale;
            toolbarHeight = step.toolbarHeight;
        }
}

int EditorSizeRules::scaled (int designSize) const noexcept
{
    // At 1.25, 734 gives floor(917.5 + 0.5) = 918.
    return (int) std::floor (designSize * (double) scale + 0.5);
}

EditorSize EditorSizeRules::minimumSize() const noexcept
{
    // At 1.25 this is 918 x 536: 400 scaled to 500 plus a 36-pixel toolbar.
    return { scaled (minimumDesignWidth), scaled (minimumDesignHeight) + toolbarHeight };
}

EditorSize EditorSizeRules::limit (EditorSize size) const noexcept
{
    const auto minimum = minimumSize();
    // The minimum is applied first, then the 0..8192 clamp, so the cap wins when the two conflict.
    return { std::clamp (std::max (minimum.width, size.width), 0, maximumDimension),
             std::clamp (std::max (minimum.height, size.height), 0, maximumDimension) };
}

EditorSize EditorSizeRules::defaultSize (double storedWidth, double storedHeight) const noexcept
{
    const auto width = isStored (storedWidth) ? storedWidth : (double) factoryWidth;
    const auto height = isStored (storedHeight) ? storedHeight : (double) factoryHeight;
    // The factory size at 1.25 becomes 850 x 674: 510 x 1.25 = 637.5 rounds up to 638, plus 36.
    return { (int) std::floor (width * scale + 0.5), (int) std::floor (height * scale + 0.5) + toolbarHeight };
}

bool EditorSizeRules::hasStoredDefault (double storedWidth, double storedHeight) noexcept
{
    return isStored (storedWidth) || isStored (storedHeight);
}

EditorSize EditorSizeRules::toStoredDefault (EditorSize current) const noexcept
{
    // 850 x 674 at 1.25 stores 680 x 510: 638 / 1.25 = 510.4 rounds to 510.
    return { roundHalfToEven (current.width / (double) scale),
             roundHalfToEven ((current.height - toolbarHeight) / (double) scale) };
}

EditorSize EditorSizeRules::rescaledTo (const EditorSizeRules& other, EditorSize current) const noexcept
{
    const auto ratio = (double) other.scale / scale;
    // 734 x 429 from 1.0 to 1.5: the 400 rows below the toolbar become 600, plus the new 43-pixel
    // toolbar, giving 1101 x 643.
    return { (int) std::floor (current.width * ratio + 0.5),
             (int) std::floor ((current.height - toolbarHeight) * ratio + 0.5) + other.toolbarHeight };
}
