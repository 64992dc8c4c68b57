#pragma once

#include <memory>

#include "core/ConfigFile.h"

/**
    The user preset part of the product's configuration file in the data
    folder: the root's first "presets" element, holding one "preset" entry
    per saved slot, named by its slot number in "_No_". The other children
    of the root are settings sections and are kept as they are.

    The file is read when the object is built. Hold ConfigFile::ScopedLock
    from then until the document is written back, so that no other instance
    or process changes the file in between.
*/
class UserPresetFile
{
public:
    explicit UserPresetFile (const juce::String& fileName);

    bool exists() const noexcept                 { return fileExisted; }

    /** True when the file exists but does not parse: it must not be overwritten. */
    bool isUnparsable() const noexcept           { return fileExisted && root == nullptr; }

    /** The parsed document, or null when the file is missing or does not parse. */
    juce::XmlElement* getRoot() const noexcept   { return root.get(); }

    /** The root's first "presets" element, or null. */
    juce::XmlElement* findPresets() const;

    /** The first entry with that slot number, or null. */
    juce::XmlElement* findEntry (int slotNumber, bool includeDeleted) const;

    /** Replaces the document by a new root holding an empty "presets" element. */
    juce::XmlElement& createDocument();

    /** Writes the document back whole; false when there is none or the write failed. */
    bool write() const;

    /** The entry's "_No_" read as its leading decimal integer, 0 when there is none. */
    static int readSlotNumber (const juce::XmlElement& entry);

    /** The entry's "_Deleted_" mark. */
    static bool isDeleted (const juce::XmlElement& entry);

private:
    ConfigFile file;
    bool fileExisted = false;
    std::unique_ptr<juce::XmlElement> root;
};
