#pragma once

#include <juce_core/juce_core.h>

/**
    Reading and replacing files that other programs can reach (the data
    folder, the user's help file): only a regular file, found at the path
    itself or through symbolic links, is ever opened for reading or replaced.
    A FIFO, a device, a socket, a folder, a link to one of them or a link to
    nothing is left alone, so that nothing put there can block the caller,
    feed it without end or be destroyed by a write.

    Reading looks at the path without opening it, opens it without blocking,
    checks the opened descriptor again (the file may have been swapped in
    between) and reads at most the given number of bytes.

    Replacing writes a temporary file beside the file's target (the file a
    link points to), gives it the target's permission bits and owner, and
    renames it over the target: a reader never sees half a file, a link stays
    a link, and a failed write (a full disk) leaves the old content.

    Any thread; no locks of its own.
*/
namespace RegularFile
{
    enum class ReadStatus
    {
        read,           // the whole file is in bytes
        missing,        // nothing at the path
        notRegularFile, // a FIFO, device, socket or folder, or a link to one or to nothing
        tooBig,         // more than the limit; nothing was kept
        unreadable      // a regular file that could not be opened or read
    };

    struct Contents
    {
        ReadStatus status = ReadStatus::missing;
        juce::MemoryBlock bytes;
    };

    /** Reads the file when it is a regular file of at most maxBytes bytes. */
    Contents read (const juce::File& file, juce::int64 maxBytes);

    enum class WriteStatus
    {
        written,
        notRegularFile, // something else than a regular file is there, or a link leads to one or to nothing
        readOnly,       // the target exists and this process may not write it
        failed          // the temporary file could not be made, written or renamed; the old content stays
    };

    /** Replaces the file's target with the bytes, or creates the file when
        nothing is at the path (with the permission bits the umask gives). */
    WriteStatus replace (const juce::File& file, const void* data, size_t numBytes);

    /** What identifies one version of the file at the path (links followed):
        equal stamps mean, as far as the file system can tell, equal content. */
    struct Stamp
    {
        juce::int64 modifiedNs = 0, changedNs = 0, size = -1, inode = 0, device = 0;

        bool operator== (const Stamp& other) const noexcept;
        bool operator!= (const Stamp& other) const noexcept   { return ! operator== (other); }
    };

    /** The stamp of the file at the path; size -1 when it cannot be examined. */
    Stamp getStamp (const juce::File& file);
}
