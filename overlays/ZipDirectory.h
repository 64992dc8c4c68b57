#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/**
    The central directory of a zip archive in memory, read byte by byte
    before juce::ZipFile sees the archive: JUCE makes each entry's name a
    juce::String without checking its bytes, and keeps neither an entry's
    CRC-32 nor its flags.

    Only archives that juce::ZipFile reads as this reader does are accepted:
    the end record closes the archive (no comment, one disk), the directory
    lies where the end record says and is as long as it says, and every
    entry's header and data lie in the archive before the directory. The
    entries come in the order of the directory, as in juce::ZipFile.

    Any thread; bounded by the archive's size.
*/
namespace ZipDirectory
{
    struct Entry
    {
        std::string name;   // the raw bytes of the name
        juce::uint16 flags = 0, method = 0;
        juce::uint32 crc32 = 0, compressedSize = 0, uncompressedSize = 0, externalAttributes = 0;

        /** General-purpose flag bit 0: the data is encrypted. */
        bool isEncrypted() const noexcept   { return (flags & 1) != 0; }
    };

    struct Contents
    {
        std::vector<Entry> entries;
        juce::String problem;   // why the bytes are not such an archive; empty when they are

        bool ok() const noexcept   { return problem.isEmpty(); }
    };

    /** The fixed parts of an entry's local header, of its directory record
        and of the end record; names, extra fields and comments come on top. */
    constexpr size_t localHeaderBytes = 30, directoryRecordBytes = 46, endRecordBytes = 22;

    Contents read (const void* data, size_t numBytes);

    /** Continues a zip archive's CRC-32 (start with 0) over the bytes. */
    juce::uint32 crc32 (const void* data, size_t numBytes, juce::uint32 crc = 0);
}
