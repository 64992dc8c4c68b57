/*
 * Checks dotted version texts and orders them for the update check. Numbers are compared as digit
 * strings rather than converted, so parts of any length work without overflow.
 */
#include "editor/VersionText.h"

namespace
{
    constexpr int maxVersionLength = 32;
    constexpr int maxVersionNumbers = 4;

    /** The leading digits of a text without their leading zeros ("" for 0). */
    juce::String leadingNumberDigits (const juce::String& text)
    {
        // "007" gives "7", "0" gives "", and "12b" gives "12".
        return text.initialSectionContainingOnly ("0123456789").trimCharactersAtStart ("0");
    }

    /** Compares the leading numbers of two texts, of any length: -1, 0 or 1. */
    int compareLeadingNumbers (const juce::String& a, const juce::String& b)
    {
        const auto digitsA = leadingNumberDigits (a);
        const auto digitsB = leadingNumberDigits (b);

        // With leading zeros gone, the longer run of digits is the larger number: "10" beats "9".
        if (digitsA.length() != digitsB.length())
            return digitsA.length() > digitsB.length() ? 1 : -1;

        const auto order = digitsA.compare (digitsB);
        return order > 0 ? 1 : (order < 0 ? -1 : 0);
    }
}

juce::String VersionText::getBuildVersion()
{
    return JucePlugin_VersionString;
}

bool VersionText::isReleaseVersion (const juce::String& text)
{
    if (text.isEmpty() || text.length() > maxVersionLength)
        return false;

    const auto numbers = juce::StringArray::fromTokens (text, ".", {});

    if (numbers.size() > maxVersionNumbers)
        return false;

    // An empty part, as in "1..2" or "1.", is refused.
    for (const auto& number : numbers)
        if (number.isEmpty() || ! number.containsOnly ("0123456789"))
            return false;

    return true;
}

int VersionText::compare (const juce::String& version, const juce::String& reference)
{
    const auto parts = juce::StringArray::fromTokens (version, ".", {});
    const auto referenceParts = juce::StringArray::fromTokens (reference, ".", {});

    // Only the parts of version are walked. A missing reference part reads as the empty string,
    // and so as 0, while extra reference parts are ignored: "1.0" against "1.0.5" gives 0.
    for (int i = 0; i < parts.size(); ++i)
        if (const auto order = compareLeadingNumbers (parts[i], referenceParts[i]); order != 0)
            return order;

    return 0;
}
