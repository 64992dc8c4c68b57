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

    Reading and writing accept the same files: a missing file is created on
    the first save, a document of ours is read and written, and any other
    file (damaged, not a regular file, unreadable) is neither read nor
    written; ConfigFile tells the user why.
*/
class UserPresetFile
{
public:
    explicit UserPresetFile (const juce::String& fileName);

    ConfigFile::Status getStatus() const noexcept   { return status; }

    /** Whether the file speaks for the user slots and may be written: it is
        missing or a document of ours. */
    bool isUsable() const noexcept               { return status == ConfigFile::Status::missing || root != nullptr; }

    /** The parsed document, or null when the file could not be read. */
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
    ConfigFile::Status status = ConfigFile::Status::missing;
    std::unique_ptr<juce::XmlElement> root;
};
