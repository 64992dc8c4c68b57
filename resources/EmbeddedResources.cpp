/*
 * Looks up data compiled into the plug-in by name. The lookup hashes the name, scans the generated
 * table for an entry whose hash and exact text both match, and returns that entry's bytes through
 * the generated getter.
 */
#include "resources/EmbeddedResources.h"

#include "BvrResources.h"

#include <cstring>

juce::uint32 hashResourceName (const char* name) noexcept
{
    juce::uint32 hash = 0;

    for (auto* c = name; *c != 0; ++c)
        hash = 31 * hash + (juce::uint32) (signed char) *c;

    return hash;
}

const char* getEmbeddedResource (const char* name, int& size) noexcept
{
    // Cleared first, so every failed lookup leaves a size of 0.
    size = 0;

    if (name == nullptr || *name == 0)
        return nullptr;

    const auto hash = hashResourceName (name);

    // A hash match alone is not enough: another name may share the hash.
    for (int i = 0; i < BvrResources::namedResourceListSize; ++i)
    {
        const auto* entryName = BvrResources::namedResourceList[i];

        if (hashResourceName (entryName) == hash && std::strcmp (entryName, name) == 0)
            return BvrResources::getNamedResource (entryName, size);
    }

    return nullptr;
}

juce::String getEmbeddedText (const char* name)
{
    int size = 0;
    const auto* text = getEmbeddedResource (name, size);
    // The length passed in leaves out the trailing zero byte.
    return text != nullptr ? juce::String::fromUTF8 (text, size) : juce::String();
}
