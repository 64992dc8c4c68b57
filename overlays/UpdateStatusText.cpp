/*
 * Picks the update status text and button states, and the first matching case wins: a failed
 * check, no stored version, no readable check time, up to date, or an update available.
 */
#include "overlays/UpdateStatusText.h"

#include "editor/StoredTime.h"

UpdateStatusText::Status UpdateStatusText::make (const juce::String& errorText, const juce::String& storedVersion,
                                                 const juce::String& storedTime, bool updateAvailable, juce::int64 nowMs)
{
    if (errorText.isNotEmpty())
        return { "Can't check update, " + errorText + "\n", true, true };

    // With no stored version the text is empty and both buttons are left as they are.
    if (storedVersion.isEmpty())
        return {};

    // A time the check cannot have written counts as none.
    const auto checked = StoredTime::read (storedTime, nowMs);

    if (! checked.has_value())
        return { "Haven't searched for updates yet", true, false };

    if (! updateAvailable)
        return { "Product is up to date.\n" + describeAge (nowMs - *checked), true, false };

    return { "A product update is available!\nPlease download version " + storedVersion, true, true };
}

juce::String UpdateStatusText::describeAge (juce::int64 elapsedMs)
{
    // Single precision, as the sentence has always been computed.
    const auto elapsed = (float) elapsedMs;

    struct Unit { int count; const char* name; };
    // Larger units are truncated and only seconds are rounded. For example, 90,000 ms gives 0
    // days, 0 hours and 1 minute, so the text reads "1 minute(s) ago". A negative time makes every
    // count zero or less.
    const Unit units[] = { { (int) (elapsed / 86400000.0f), "day" },
                           { (int) (elapsed / 3600000.0f), "hour" },
                           { (int) (elapsed / 60000.0f), "minute" },
                           { (int) (elapsed / 1000.0f + 0.5f), "second" } };

    for (const auto& unit : units)
        if (unit.count >= 1)
            return "Searched for updates " + juce::String (unit.count) + " " + unit.name + "(s) ago.";

    return "Searched for updates just a moment ago.";
}
