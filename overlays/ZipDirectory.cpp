/*
 * Reads a zip archive's end record and central directory from memory into entries, or returns a
 * problem text for any layout it does not expect. read walks the directory records in order and
 * checks each record's bounds before reading its fields. It also checks each entry's local header
 * and data against the directory's start. Bytes only decodes little-endian fields at offsets
 * already checked. crc32 is independent of read and can be chained over pieces of data.
 */
#include "overlays/ZipDirectory.h"

#include <array>

namespace
{
    constexpr juce::uint32 endSignature = 0x06054b50, directorySignature = 0x02014b50, localSignature = 0x04034b50;
    using ZipDirectory::localHeaderBytes, ZipDirectory::directoryRecordBytes, ZipDirectory::endRecordBytes;

    /** Little-endian fields of a byte range that was checked to hold them. */
    struct Bytes
    {
        const unsigned char* data;

        // These reads do no bounds check, so callers must first make sure that 2 or 4 bytes from
        // the offset lie within the archive.
        juce::uint16 u16 (size_t at) const   { return juce::ByteOrder::littleEndianShort (data + at); }
        juce::uint32 u32 (size_t at) const   { return juce::ByteOrder::littleEndianInt (data + at); }
    };

    /** Whether the entry's local header and data lie before the directory. */
    bool localDataFits (const Bytes& archive, size_t offset, juce::uint32 compressedSize, size_t directoryStart)
    {
        // The offset comparison comes first so that directoryStart - offset cannot wrap around;
        // the header length check then guards the signature and field reads.
        if (offset > directoryStart || directoryStart - offset < localHeaderBytes || archive.u32 (offset) != localSignature)
            return false;

        // The fixed header, the name length at offset 26 and the extra field length at offset 28,
        // plus the data, are summed in 64 bits so the total cannot overflow.
        const auto extent = (juce::uint64) localHeaderBytes + archive.u16 (offset + 26) + archive.u16 (offset + 28) + compressedSize;
        return extent <= directoryStart - offset;
    }
}

ZipDirectory::Contents ZipDirectory::read (const void* data, size_t numBytes)
{
    const Bytes archive { static_cast<const unsigned char*> (data) };
    const auto fail = [] (const char* problem) { return Contents { {}, problem }; };

    // The end record must be the last 22 bytes of the data, which rules out an archive comment.
    if (numBytes < endRecordBytes || archive.u32 (numBytes - endRecordBytes) != endSignature)
        return fail ("The file is not a zip archive.");

    const auto end = numBytes - endRecordBytes;
    const auto numEntries = archive.u16 (end + 10);
    const auto directorySize = (size_t) archive.u32 (end + 12);
    const auto directoryStart = (size_t) archive.u32 (end + 16);

    const bool oneDisk = archive.u16 (end + 4) == 0 && archive.u16 (end + 6) == 0 && archive.u16 (end + 8) == numEntries;

    // Example: with the end record at 78, a directory starting at 30 must be exactly 48 bytes
    // long, so that it ends where the end record begins.
    if (! oneDisk || archive.u16 (end + 20) != 0 || directoryStart > end || end - directoryStart != directorySize)
        return fail ("The zip archive's directory is not where its end record says.");

    Contents contents;
    contents.entries.reserve (numEntries);

    for (size_t at = directoryStart, i = 0; i < numEntries; ++i)
    {
        if (end - at < directoryRecordBytes || archive.u32 (at) != directorySignature)
            return fail ("The zip archive's directory is damaged.");

        // The record length is the fixed part plus the name, extra field and comment lengths; it
        // must fit before the end record, and the next record starts right after it.
        const auto recordBytes = directoryRecordBytes + archive.u16 (at + 28) + archive.u16 (at + 30) + archive.u16 (at + 32);

        if (end - at < recordBytes)
            return fail ("The zip archive's directory is damaged.");

        Entry entry;
        entry.flags = archive.u16 (at + 8);
        entry.method = archive.u16 (at + 10);
        entry.crc32 = archive.u32 (at + 16);
        entry.compressedSize = archive.u32 (at + 20);
        entry.uncompressedSize = archive.u32 (at + 24);
        entry.externalAttributes = archive.u32 (at + 38);
        entry.name.assign (reinterpret_cast<const char*> (archive.data + at + directoryRecordBytes), archive.u16 (at + 28));

        if (! localDataFits (archive, archive.u32 (at + 42), entry.compressedSize, directoryStart))
            return fail ("The zip archive's entries do not lie where its directory says.");

        contents.entries.push_back (std::move (entry));
        at += recordBytes;
    }

    return contents;
}

juce::uint32 ZipDirectory::crc32 (const void* data, size_t numBytes, juce::uint32 crc)
{
    static const auto table = []
    {
        std::array<juce::uint32, 256> t {};

        for (juce::uint32 n = 0; n < 256; ++n)
        {
            auto c = n;

            for (int k = 0; k < 8; ++k)
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;

            t[n] = c;
        }

        return t;
    }();

    const auto* bytes = static_cast<const unsigned char*> (data);
    // Inverting before and after lets calls chain: continuing crc32 over b from the result for a
    // gives the CRC of a followed by b.
    crc = ~crc;

    for (size_t i = 0; i < numBytes; ++i)
        crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);

    return ~crc;
}
