#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** The times the update check stores in the settings ("time" and
    "last_popup_time" of "last_update_check"): milliseconds since 1970 as
    plain decimal text. The settings file is anyone's to edit, so a stored
    time is used only when it is one the check could have written. */
namespace StoredTime
{
    /** How far ahead of the clock a stored time may lie: a clock set back a
        little must not make a good time unusable. */
    constexpr juce::int64 maxAheadMs = 86400000;

    /** The time when the text is a plain decimal integer (digits only) from 0
        to nowMs + maxAheadMs; nothing otherwise, which counts as no time. */
    std::optional<juce::int64> read (const juce::String& text, juce::int64 nowMs);
}
