#include "editor/StoredTime.h"

std::optional<juce::int64> StoredTime::read (const juce::String& text, juce::int64 nowMs)
{
    if (text.isEmpty() || ! text.containsOnly ("0123456789"))
        return {};

    const auto latest = nowMs + maxAheadMs;
    juce::int64 value = 0;

    // Stops at the first digit past the bound, before the value can overflow.
    for (const auto c : text)
    {
        value = value * 10 + (c - '0');

        if (value > latest)
            return {};
    }

    return value;
}
