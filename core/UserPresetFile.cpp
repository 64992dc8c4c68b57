/*
 * Reads the configuration file once, at construction, and keeps its read status and parsed root.
 * It finds the presets element and the preset entries inside that root, and writes the root back
 * whole.
 */
#include "core/UserPresetFile.h"

#include "core/DataFolder.h"

UserPresetFile::UserPresetFile (const juce::String& fileName)
    : file (juce::File (getDataFolder (fileName)))
{
    auto contents = file.read();
    // The status is kept even when no root came back, so isUsable can tell a missing file, which
    // may be created, from one that could not be read.
    status = contents.status;
    root = std::move (contents.root);
}

juce::XmlElement* UserPresetFile::findPresets() const
{
    return root != nullptr ? ConfigFile::findChild (*root, "presets") : nullptr;
}

juce::XmlElement* UserPresetFile::findEntry (int slotNumber, bool includeDeleted) const
{
    if (auto* presets = findPresets())
        for (auto* entry : presets->getChildIterator())
            if (ConfigFile::hasName (*entry, "preset")
                && readSlotNumber (*entry) == slotNumber
                && (includeDeleted || ! isDeleted (*entry)))
                return entry;

    return nullptr;
}

juce::XmlElement& UserPresetFile::createDocument()
{
    // Everything read before is discarded, settings sections included.
    root = std::make_unique<juce::XmlElement> (ConfigFile::rootName);
    return *root->createNewChildElement ("presets");
}

bool UserPresetFile::write() const
{
    return root != nullptr && file.write (*root);
}

int UserPresetFile::readSlotNumber (const juce::XmlElement& entry)
{
    // Kept in a variable: the pointer below reads from it.
    const auto trimmed = entry.getStringAttribute ("_No_").trimStart();
    auto text = trimmed.getCharPointer();

    const bool negative = *text == '-';

    if (negative || *text == '+')
        ++text;

    juce::int64 magnitude = 0;

    // Limited, so that an absurd number in a hand-edited file cannot overflow.
    for (; text.isDigit(); ++text)
        magnitude = juce::jmin ((juce::int64) std::numeric_limits<int>::max(),
                                magnitude * 10 + (*text - '0'));

    // Leading blanks and one sign are allowed, and reading stops at the first non-digit: " -12ab"
    // gives -12, "x" gives 0, and "99999999999" stops at 2147483647.
    return (int) (negative ? -magnitude : magnitude);
}

bool UserPresetFile::isDeleted (const juce::XmlElement& entry)
{
    return ConfigFile::parseBool (entry.getStringAttribute ("_Deleted_"));
}
