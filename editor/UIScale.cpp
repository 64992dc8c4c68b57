/*
 * Keeps the UI scale to three values and derives pixel sizes from it.
 */
#include "editor/UIScale.h"

float UIScale::snap (float requested) noexcept
{
    // The float comparison is exact, so NaN or 1.3 fall through to 1.0.
    return (requested == 1.25f || requested == 1.5f) ? requested : 1.0f;
}

float UIScale::fromSettingText (const juce::String& text)
{
    return snap (text.replaceCharacter (',', '.').getFloatValue());
}

juce::String UIScale::toSettingText (float scale)
{
    return juce::String (snap (scale), 2);
}

int UIScale::scaled (double designLength, float scale) noexcept
{
    return juce::roundToInt (designLength * scale);
}

int UIScale::toolbarHeight (float scale) noexcept
{
    // For example, 28 × 1.25 rounds to 35.
    return scaled (28.0, scale);
}
