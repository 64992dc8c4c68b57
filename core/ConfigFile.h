#pragma once

#include <memory>

#include <juce_core/juce_core.h>

/**
    One XML configuration file of the maker's data folder, in the one text
    format all of them share: UTF-8 declaration, lines wrapped at 255
    characters, CR LF line ends, two-space indentation, root `BrisvaneLabs`.

    Only a regular file (or a link to one) is read or written (RegularFile):
    anything else at the path is left alone. Reading takes at most
    InputLimits::maxDataFileBytes and parses from memory (XmlText). Files
    are written whole through a temporary file that then replaces the
    target, keeping its permission bits and any link to it, so a reader never
    sees half a file. A read-modify-write of a file that other instances or
    other plug-ins of the maker share must hold a ScopedLock for the whole
    cycle.

    Every read and write leaves what the user should know about the file in
    DataFileNotices: why it was not used or not written, or nothing once it
    was.
*/
class ConfigFile
{
public:
    static constexpr const char* rootName = "BrisvaneLabs";

    enum class Status
    {
        read,            // a document of ours
        missing,         // nothing at the path
        notRegularFile,  // a FIFO, device, socket or folder, or a link to one or to nothing: never read or written
        damaged,         // a regular file too big, not well-formed, nested too deeply or with another root
        unreadable       // a regular file that cannot be opened or read: never written either
    };

    struct Contents
    {
        Status status = Status::missing;
        std::unique_ptr<juce::XmlElement> root;   // with read only
        juce::MemoryBlock bytes;                  // the file's bytes, with read only
    };

    explicit ConfigFile (const juce::File& file);

    const juce::File& getFile() const noexcept    { return file; }

    /** Reads the file without blocking. */
    Contents read() const;

    /** Writes the document whole (temporary file, then replace). False, with
        the file unchanged, when something else than a regular file is there,
        the file is read-only or the write failed. writtenBytes, when given,
        receives the bytes written. */
    bool write (const juce::XmlElement& root, juce::MemoryBlock* writtenBytes = nullptr) const;

    /** Copies the present file to getDamagedCopyFile(), replacing an older copy.
        Call it before a damaged file is replaced by a fresh one. */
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

    /** How a notice about a file of the data folder starts: its name, then a space. */
    static juce::String noticeName (const juce::File& file);

    //==============================================================================
    /**
        The configuration-file lock: held, no other thread, no other plug-in
        of the maker loaded into the same host and no other process holds it.
        It is recursive within a thread. When another holder does not release
        it in time the lock is not taken; check isLocked() and then leave the
        file alone. The message thread waits at most 20 ms in all (the host's
        user interface must not stall), other threads up to 3 s for another
        process or module.
    */
    class ScopedLock
    {
    public:
        ScopedLock();
        ~ScopedLock();

        bool isLocked() const noexcept   { return locked; }

        /** The file whose flock keeps other processes and modules out. */
        static juce::File getLockFile();

    private:
        bool locked = false;

        JUCE_DECLARE_NON_COPYABLE (ScopedLock)
    };

private:
    juce::File file;
};
