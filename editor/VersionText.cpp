#include "editor/VersionText.h"

namespace
{
    constexpr int maxVersionLength = 32;
    constexpr int maxVersionNumbers = 4;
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

    for (const auto& number : numbers)
        if (number.isEmpty() || ! number.containsOnly ("0123456789"))
            return false;

    return true;
}

int VersionText::compare (const juce::String& version, const juce::String& reference)
{
    const auto parts = juce::StringArray::fromTokens (version, ".", {});
    const auto referenceParts = juce::StringArray::fromTokens (reference, ".", {});

    for (int i = 0; i < parts.size(); ++i)
    {
        const auto a = parts[i].getIntValue();
        const auto b = referenceParts[i].getIntValue();

        if (a != b)
            return a > b ? 1 : -1;
    }

    return 0;
}
