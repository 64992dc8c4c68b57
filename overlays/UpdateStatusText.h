#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What the "Updates" page of the settings window says about the update
    check, and which of its two buttons can be pressed. */
namespace UpdateStatusText
{
    struct Status
    {
        juce::String text;

        /** "Check for updates" and "Download latest version": enabled or not;
            no value leaves the button as it is. */
        std::optional<bool> checkEnabled, downloadEnabled;
    };

    /** The status after a check that failed (errorText not empty) or from
        what the last good check stored: the latest version, the time of the
        check (milliseconds since 1970 as a decimal text; one that StoredTime
        does not accept counts as no check yet) and whether that version is
        newer than this build, all as of the moment nowMs. */
    Status make (const juce::String& errorText, const juce::String& storedVersion, const juce::String& storedTime,
                 bool updateAvailable, juce::int64 nowMs);

    /** "Searched for updates ... ago." for the time since the check, in whole
        days, hours or minutes, or in rounded seconds; a time in the future
        is "just a moment ago". */
    juce::String describeAge (juce::int64 elapsedMs);
}
