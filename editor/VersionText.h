#pragma once

#include <juce_core/juce_core.h>

/** Version texts of the update check, such as "1.1.0". */
namespace VersionText
{
    /** The version of this build. */
    juce::String getBuildVersion();

    /** One to four numbers of digits joined by ".", at most 32 characters:
        what the update server answers, and nothing a captive portal or an
        error page could send. */
    bool isReleaseVersion (const juce::String& text);

    /** Compares the parts of `version` in order with those of `reference`,
        each read as its leading whole number, of any length (a missing or
        non-numeric part is 0),
        up to the first part that differs: 1 when `version` is newer there,
        -1 when older, 0 when every part of `version` equals its counterpart. */
    int compare (const juce::String& version, const juce::String& reference);
}
