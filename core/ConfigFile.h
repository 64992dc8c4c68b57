#pragma once

#include <memory>

#include <juce_core/juce_core.h>

/**
    One XML configuration file of the maker's data folder, in the one text
    format all of them share: UTF-8 declaration, lines wrapped at 255
    characters, CR LF line ends, two-space indentation.

    Files are written whole through a temporary file that then replaces the
    target, so a reader never sees half a file. A read-modify-write of a file
    that other instances or other plug-ins of the maker share must hold a
    ScopedLock for the whole cycle.
*/
class ConfigFile
{
public:
    explicit ConfigFile (const juce::File& file);

    const juce::File& getFile() const noexcept    { return file; }

    /** The parsed document, or nullptr when the file is missing or does not parse. */
    std::unique_ptr<juce::XmlElement> read() const;

    /** Writes the document whole (temporary file, then replace). */
    bool write (const juce::XmlElement& root) const;

    /** Copies the present file to getDamagedCopyFile(), replacing an older copy.
        Call it before a file that does not parse is replaced by a fresh one. */
    bool keepDamagedCopy() const;

    /** Where keepDamagedCopy() puts the copy: the file name followed by ".damaged". */
    juce::File getDamagedCopyFile() const;

    /** The file's modification time in milliseconds (with the file system's
        sub-second part), or 0 when the file cannot be examined. */
    juce::int64 getModificationTime() const;

    //==============================================================================
    /** The shared text format. */
    static const juce::XmlElement::TextFormat& getTextFormat();

    /** The first child element of parent whose name matches, ignoring letter case. */
    static juce::XmlElement* findChild (const juce::XmlElement& parent, juce::StringRef name);

    /** Whether the element's name matches, ignoring letter case. */
    static bool hasName (const juce::XmlElement& element, juce::StringRef name);

    /** Boolean attribute texts: true when the first non-blank character is 1, t, T, y or Y. */
    static bool parseBool (const juce::String& text);

    /** "1" or "0". */
    static juce::String formatBool (bool value);

    //==============================================================================
    /**
        The configuration-file lock: held, no other thread, no other plug-in
        of the maker loaded into the same host and no other process holds it.
        It is recursive within a thread. When another holder does not release
        it in time the lock is not taken; check isLocked() and then leave the
        file alone.
    */
    class ScopedLock
    {
    public:
        ScopedLock();
        ~ScopedLock();

        bool isLocked() const noexcept   { return locked; }

    private:
        bool locked = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedLock)
    };

private:
    juce::File file;
};
