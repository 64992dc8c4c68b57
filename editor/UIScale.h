#pragma once

#include <juce_core/juce_core.h>

/** The editor's UI scale: 100, 125 or 150 per cent. Every path that sets a
    scale (the stored setting, a menu choice, another editor's change) goes
    through snap, so no other value ever reaches the editor. */
namespace UIScale
{
    /** Exactly 1.25 or 1.5 stay; anything else (1.3, 2, NaN) becomes 1.0. */
    float snap (float requested) noexcept;

    /** A setting text, with "," read as ".", snapped; text that is no number gives 1.0. */
    float fromSettingText (const juce::String& text);

    /** The setting text of a snapped scale: "1.00", "1.25" or "1.50". */
    juce::String toSettingText (float scale);

    /** A design length at scale 1 made whole pixels at the scale: round(length x scale). */
    int scaled (double designLength, float scale) noexcept;

    /** The toolbar's height: 28, 35 or 42 pixels. */
    int toolbarHeight (float scale) noexcept;
}
