/*
 * Small, pure helpers for the editor's tick. They turn flags, mix and gain into request lists,
 * marker offsets and meter levels, and hit-test the readout area. They hold no state, so they can
 * be called in any order.
 */
#include "product_editor/ProductTickRules.h"

#include "product_editor/ProductControlLayout.h"

#include <algorithm>
#include <cmath>

namespace ProductTickRules
{
Requests requestsFor (bool analyserOn, bool dynamicBumpOn)
{
    Requests r;
    // At most seven items are added, which exactly fills the array.
    const auto add = [&r] (int item) { r.items[(size_t) r.count++] = item; };

    add (0);
    add (1);

    if (analyserOn)
        add (3);

    add (2);
    add (4);

    if (dynamicBumpOn)
        add (5);

    add (6);
    return r;
}

float outputMarkerOffsetDb (bool bypassed, float mixNormalised)
{
    constexpr float unseen = -1000.0f;

    // Bypass or full mix returns -1000 dB, far below any drawn range.
    if (bypassed || mixNormalised >= 1.0f)
        return unseen;

    // For example, mix 0.5 gives 20 log10(0.5), about -6.02 dB.
    return (float) (20.0 * std::log10 (1.0 - (double) mixNormalised));
}

float dynamicBumpMeterLevel (double extraGain)
{
    constexpr double fullScaleDb = 6.0;
    // For example, extraGain 1 gives about 6.02 dB, clamped to 6, so the level is 1. extraGain 0.5
    // gives about 3.52 dB, so the level is about 0.59.
    const auto db = std::clamp (20.0 * std::log10 (1.0 + extraGain), 0.0, fullScaleDb);
    return std::clamp ((float) (db / fullScaleDb), 0.0f, 1.0f);
}

bool isInReadoutArea (juce::Point<int> mouse, juce::Rectangle<int> display, float scale)
{
    // At scale 1.25, the bottom 175 pixels are excluded.
    const auto readoutHeight = std::max (0, display.getHeight() - ProductControlLayout::scaled (140, scale));
    return display.withHeight (readoutHeight).contains (mouse);
}

} // namespace ProductTickRules
