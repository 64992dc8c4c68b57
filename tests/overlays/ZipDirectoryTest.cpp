/*
 * Checks ZipDirectory::read against archives that PackageBuilder builds in memory and the tests
 * then patch byte by byte. The first test reads back each entry's raw name, method, size, checksum
 * and encryption flag. The second breaks the end record, the directory or a local header in turn
 * and expects a fixed problem text with no entries. Every case starts from the same two-entry
 * archive, so the offsets the patches use follow that archive's layout.
 */
#include <gtest/gtest.h>

#include "overlays/ZipDirectory.h"
#include "tests/overlays/PackageTestSupport.h"

using namespace PackageTestSupport;

namespace
{
    // The first entry is stored as given. The second is added with a size argument, and the test
    // below reads it back with method 8 and an uncompressed size of 9.
    juce::MemoryBlock twoEntries()
    {
        return PackageBuilder().add ("global.conf", "<a/>").add ("presets/x", juce::MemoryBlock ("123456789", 9), 9).bytes();
    }
}

TEST (ZipDirectory, ReadsTheRawNameChecksumAndFlagsOfEveryEntry)
{
    auto bytes = twoEntries();
    // A name byte above 0x7F must come back unchanged, byte for byte, rather than converted as
    // text.
    patchName (bytes, 0, "glob\xE0l.conf");
    // Sets the second entry's flags so that isEncrypted reports true for it, while the first
    // entry's flags stay as built.
    patchFlags (bytes, 1, 0x0801);

    const auto contents = ZipDirectory::read (bytes.getData(), bytes.getSize());
    ASSERT_TRUE (contents.ok()) << contents.problem;
    ASSERT_EQ (contents.entries.size(), 2u);

    const auto& first = contents.entries[0];
    EXPECT_EQ (first.name, "glob\xE0l.conf");
    EXPECT_EQ (first.method, 0);
    // The checksum is compared with ZipDirectory's own crc32 of the stored bytes, so the two must
    // agree.
    EXPECT_EQ (first.crc32, ZipDirectory::crc32 ("<a/>", 4));
    EXPECT_FALSE (first.isEncrypted());

    const auto& second = contents.entries[1];
    EXPECT_EQ (second.name, "presets/x");
    EXPECT_EQ (second.method, 8);
    EXPECT_EQ (second.uncompressedSize, 9u);
    EXPECT_EQ (second.crc32, 0xcbf43926u);   // CRC-32's check value, of "123456789"
    EXPECT_TRUE (second.isEncrypted());
}

TEST (ZipDirectory, RefusesWhatJuceWouldReadDifferentlyOrBeyondTheArchive)
{
    const juce::String notZip ("The file is not a zip archive."),
                       misplaced ("The zip archive's directory is not where its end record says."),
                       damaged ("The zip archive's directory is damaged."),
                       outside ("The zip archive's entries do not lie where its directory says.");

    using Patch = std::function<void (juce::MemoryBlock&, size_t end, const std::vector<StoredEntry>&)>;
    struct Case { const char* label; Patch patch; juce::String problem; };
    const Case cases[] = {
        { "nothing", [] (auto& b, auto, auto&) { b.reset(); }, notZip },
        { "text", [] (auto& b, auto, auto&) { b.replaceAll ("just text", 9); }, notZip },
        { "a comment after the end record", [] (auto& b, auto end, auto&)
          {
              // The comment length is made to match the appended comment, and read must still
              // refuse the archive as not a zip.
              writeLittleEndian (b, end + 20, 7, 2);
              b.append ("comment", 7);
          }, notZip },
        { "a second disk", [] (auto& b, auto end, auto&) { writeLittleEndian (b, end + 4, 1, 2); }, misplaced },
        { "the directory beyond the end", [] (auto& b, auto end, auto&) { writeLittleEndian (b, end + 16, (juce::uint32) end + 1); }, misplaced },
        { "another directory size", [] (auto& b, auto end, auto&)
          {
              // Shrinking the recorded directory size by one is enough for read to report the
              // directory as misplaced.
              writeLittleEndian (b, end + 12, readLittleEndian (b, end + 12, 4) - 1);
          }, misplaced },
        { "more entries than records", [] (auto& b, auto end, auto&)
          {
              // Both entry counts are raised to 3 so that they still agree with each other, while
              // only two directory records exist.
              writeLittleEndian (b, end + 8, 3, 2);
              writeLittleEndian (b, end + 10, 3, 2);
          }, damaged },
        { "a name running past the directory", [] (auto& b, auto, auto& entries)
          {
              // The name length field of the second record now reaches far past the end of the
              // directory.
              writeLittleEndian (b, entries[1].offset + 28, 0xffff, 2);
          }, damaged },
        { "a local header beyond the directory", [] (auto& b, auto end, auto& entries)
          {
              writeLittleEndian (b, entries[0].offset + 42, (juce::uint32) end);
          }, outside },
        { "data running into the directory", [] (auto& b, auto, auto& entries)
          {
              writeLittleEndian (b, entries[1].offset + 20, 1000);
          }, outside },
        { "no local header where the directory says", [] (auto& b, auto, auto& entries)
          {
              b[entries[1].localOffset] = 'X';
          }, outside },
    };

    for (const auto& c : cases)
    {
        auto bytes = twoEntries();
        // With no comment, the zip end record is the archive's last 22 bytes, and end points at
        // it. The patches address its fields from there: disk number at 4, entry counts at 8 and
        // 10, directory size at 12, directory offset at 16 and comment length at 20.
        c.patch (bytes, bytes.getSize() - 22, readEntries (bytes));

        const auto contents = ZipDirectory::read (bytes.getData(), bytes.getSize());
        EXPECT_EQ (contents.problem, c.problem) << c.label;
        // Any refusal must also leave the entry list empty, not partly filled.
        EXPECT_TRUE (contents.entries.empty()) << c.label;
    }
}
