#include "product_editor/ProductTickRules.h"

#include "product_editor/ProductControlLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ProductTickRules
{
Requests requestsFor (bool analyserOn, bool dynamicBumpOn)
{
    Requests r;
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

    if (bypassed || mixNormalised >= 1.0f)
        return unseen;

    return (float) (20.0 * std::log10 (1.0 - (double) mixNormalised));
}

float dynamicBumpMeterLevel (double extraGain)
{
    constexpr double fullScaleDb = 6.0;
    const auto db = std::clamp (20.0 * std::log10 (1.0 + extraGain), 0.0, fullScaleDb);
    return std::clamp ((float) (db / fullScaleDb), 0.0f, 1.0f);
}

float frequencyAt (float x, float plotWidth, float minHz, float maxHz)
{
    const auto t = x / plotWidth;

    if (! (t > 0.0f))
        return minHz;

    if (t >= 1.0f)
        return maxHz;

    const auto logMin = std::log (minHz);
    return std::exp (logMin + t * (std::log (maxHz) - logMin));
}

float levelAt (float y, float plotHeight, float minDb, float maxDb)
{
    const auto u = (plotHeight - y) / plotHeight;

    if (! (u > 0.0f))
        return minDb;

    if (u >= 1.0f)
        return maxDb;

    return minDb + u * (maxDb - minDb);
}

bool isInReadoutArea (juce::Point<int> mouse, juce::Rectangle<int> display, float scale)
{
    const auto readoutHeight = std::max (0, display.getHeight() - ProductControlLayout::scaled (140, scale));
    return display.withHeight (readoutHeight).contains (mouse);
}

juce::Colour plotBackground (bool highContrast)
{
    return juce::Colour (0xff232527).withMultipliedBrightness (highContrast ? 1.0f : 1.2f);
}

std::array<double, 7> animationRates (bool fast)
{
    // 20 log2 of the decay ratio per second: 10, 2000, 200 and 1000.
    constexpr double fastRate = 66.43856189774725;
    constexpr double lineRate = 219.31568569324492, crosshairRate = 152.87712379549447,
                     handleRate = 199.3156856932417;

    if (fast)
        return { fastRate, fastRate, fastRate, fastRate, fastRate, fastRate, fastRate };

    return { lineRate, lineRate, lineRate, crosshairRate, handleRate, crosshairRate, handleRate };
}

bool isSettingOn (const juce::String& text)
{
    return std::atoi (text.toRawUTF8()) != 0;
}
} // namespace ProductTickRules
