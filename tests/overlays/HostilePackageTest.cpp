// Hostile local-data packages and data folders: entry names that are not
// what they seem, package files that are no files, damaged and encrypted
// entries, and data-folder file names that are not UTF-8. Also built into
// the sanitizer binary.
#include <gtest/gtest.h>

#include "overlays/FileCalls.h"
#include "overlays/FileTree.h"
#include "overlays/LocalData.h"
#include "tests/overlays/PackageTestSupport.h"
#include "tests/support/FolderSnapshot.h"

#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PackageTestSupport;

namespace
{
    namespace fs = std::filesystem;

    // The fixed opening of every refusal message. The tests compare whole messages, so this text
    // must match what LocalData produces word for word; each case appends "\n\n" and its own
    // reason.
    const juce::String invalidPackage ("The file doesn't appear to be a valid local data package. Only packages created via "
                                       "the export function can be imported.");

    // "../" with each byte in an overlong two-byte form, which a lenient
    // decoder turns into real dots and slashes.
    const std::string overlongDotDotSlash ("\xC0\xAE\xC0\xAE\xC0\xAF");

    // Joins times copies of text, so repeat ("d/", 3) gives "d/d/d/". A zero or negative count
    // gives an empty string.
    std::string repeat (const std::string& text, int times)
    {
        std::string result;

        for (int i = 0; i < times; ++i)
            result += text;

        return result;
    }

    /** The data folder sits two levels below a stand-in home, beside which
        nothing may be read or written. */
    class HostilePackage : public ::testing::Test
    {
    protected:
        // Gives the data folder one settings file and one preset, and plants a file in the
        // temporary folder, outside the data folder. An entry name that escaped the data folder
        // would overwrite planted-home.txt, and expectNothingChangedOutside checks that it still
        // reads "home".
        HostilePackage()
        {
            writeFile (data.getChildFile ("global.conf"), "<preferences scale=\"1.5\"/>");
            writeFile (data.getChildFile ("presets/one.xml"), "one");
            writeFile (home ("planted-home.txt"), "home");
        }

        // Resolves a name in the temporary folder itself, the parent of "appdata", so every file
        // made through it lies outside the data folder.
        juce::File home (const juce::String& name) const   { return temporary.folder.getChildFile (name); }

        /** A package of global.conf and one entry whose name is given as raw
            bytes: JUCE's builder writes a stand-in name of the same length,
            which is then replaced in place. */
        static juce::MemoryBlock packageWithEntryNamed (const std::string& name)
        {
            auto bytes = PackageBuilder().add ("global.conf", "<new/>").add (std::string (name.size(), 'x'), "evil").bytes();
            // Index 1 is the second entry. Because the refusal messages count entries from one,
            // the hostile name is reported as "Entry 2".
            patchName (bytes, 1, name);
            return bytes;
        }

        /** Whether everything around the data folder is as the fixture made it. */
        void expectNothingChangedOutside (const std::string& label) const
        {
            EXPECT_EQ (home ("planted-home.txt").loadFileAsString(), "home") << label;
            // A refused import must leave no backup or temporary folder behind. Tests whose import
            // succeeds remove the backup folder before calling this, so the check still applies to
            // them.
            EXPECT_FALSE (localData.getBackupFolder().exists()) << label;
            EXPECT_FALSE (localData.getTemporaryFolder().exists()) << label;
        }

        // Declared first because members are built in order: data and localData are initialised
        // from this folder and need it to exist already.
        TemporaryFolder temporary;
        // The data folder lies two levels below the temporary folder, so an escape needs a name
        // that climbs "../../".
        const juce::File data { temporary.folder.getChildFile ("appdata/Brisvane Labs") };
        const LocalData localData { data };
    };
}

//==============================================================================
TEST_F (HostilePackage, EveryEntryNameIsCheckedAsBytesBeforeAnythingIsUnpacked)
{
    // name holds the raw bytes that go into the package. shown is how the refusal message prints
    // that name: bytes that are not valid UTF-8 appear as \xNN, and long names are cut to 96
    // characters followed by "...". For example, 4096 'a's show as 96 'a's, and "presets/" (8)
    // plus 88 'p's also makes 96.
    struct Case { const char* label; std::string name; juce::String shown, problem; };
    const Case cases[] = {
        { "a lone lead byte (Latin-1)", "Voil\xE0 bass.xml", "Voil\\xE0 bass.xml", "name is not valid UTF-8" },
        { "lone continuation bytes, which JUCE reads as ../../", "\xAE\xAE\xAF\xAE\xAE\xAFplanted-home.txt",
          "\\xAE\\xAE\\xAF\\xAE\\xAE\\xAFplanted-home.txt", "name is not valid UTF-8" },
        { "overlong ../../", repeat (overlongDotDotSlash, 2) + "planted-home.txt",
          repeat ("\\xC0\\xAE\\xC0\\xAE\\xC0\\xAF", 2) + "planted-home.txt", "name is not valid UTF-8" },
        { "a three-byte overlong slash", "presets\xE0\x80\xAFone.xml", "presets\\xE0\\x80\\xAFone.xml", "name is not valid UTF-8" },
        { "a surrogate", "\xED\xA0\x80.xml", "\\xED\\xA0\\x80.xml", "name is not valid UTF-8" },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80", "name is not valid UTF-8" },
        { "a NUL", std::string ("global.conf\0.evil", 17), "global.conf\\x00.evil", "name holds a NUL byte" },
        { "4096 bytes", std::string (4096, 'a'), juce::String::repeatedString ("a", 96) + "...",
          "name is longer than 1024 bytes" },
        { "a part of 256 bytes", "presets/" + std::string (256, 'p'), "presets/" + juce::String::repeatedString ("p", 88) + "...",
          "name has a part longer than 255 bytes" },
        { "200 levels", repeat ("d/", 199) + "f", juce::String (repeat ("d/", 48)) + "...",
          "name is nested more than 16 levels deep" },
        { "a backslash", "..\\planted-home.txt", "..\\planted-home.txt", "name holds a backslash" },
    };

    // Taken once, before the loop. Every case is compared against it, so a case that left anything
    // behind would also fail all the cases after it.
    const FolderSnapshot before (FileTree::toPath (data));

    for (const auto& c : cases)
    {
        // Each case overwrites the same hostile.zip in the temporary folder; writePackage returns
        // that file for the import.
        const auto package = writePackage (home ("hostile.zip"), packageWithEntryNamed (c.name));
        const auto outcome = localData.importFrom (package);

        EXPECT_FALSE (outcome.succeeded) << c.label;
        EXPECT_EQ (outcome.title, "Invalid local data package") << c.label;
        // The problem must name the bad entry and its printed name. An import that found the bad
        // name only later, while unpacking, would give a different title and message here.
        EXPECT_EQ (outcome.message, invalidPackage + "\n\nEntry 2, \"" + c.shown + "\": " + c.problem + ".") << c.label;
        // The data folder must be byte for byte as before, so no entry, not even global.conf as
        // the first, may be unpacked before every name has passed.
        EXPECT_TRUE (FolderSnapshot (FileTree::toPath (data)) == before) << c.label;
        expectNothingChangedOutside (c.label);
    }
}

// Some names differ but lead to the same path after normalising, and some are near-duplicates that
// a case-sensitive file system keeps apart. A case with an empty title must import and produce
// exactly after. Any other case must fail with that title and message and leave the data folder
// untouched.
TEST_F (HostilePackage, NamesThatOnlyLookAlikeEndInASoundResult)
{
    using Snapshot = std::map<juce::String, juce::String>;
    // After a successful import the data folder holds only the package's entries. The first case's
    // result therefore lacks the fixture's presets/one.xml, and "<folder>" marks a directory in a
    // snapshot.
    const auto globalConf = std::make_pair (juce::String ("global.conf"), juce::String ("<new/>"));
    const juce::String unzipFailed ("Failed to unzip the provided file.\n\n");

    // Two entries for one path are refused, whatever their kinds: one of
    // them would replace the other unseen.
    struct Case { const char* label; juce::MemoryBlock package; juce::String title, message; Snapshot after; };
    // The first two cases succeed. The next three are caught by the duplicate-path check ("./" and
    // "//" are dropped, and "x/" and "x" are one path), even when the later entry is damaged. The
    // last two pass that check and fail only while writing, so the title is "Opening file failed",
    // yet the data folder must still be unchanged.
    const Case cases[] = {
        { "names that differ only in case", PackageBuilder().add ("global.conf", "<new/>").add ("presets/A.xml", "upper")
                                                            .add ("presets/a.xml", "lower").bytes(),
          {}, {}, { globalConf, { "presets", "<folder>" }, { "presets/A.xml", "upper" }, { "presets/a.xml", "lower" } } },
        { "a folder entry, then a file in it", PackageBuilder().add ("global.conf", "<new/>").add ("x/", "").add ("x/y", "below").bytes(),
          {}, {}, { globalConf, { "x", "<folder>" }, { "x/y", "below" } } },
        { "the same name twice, the second one damaged",
          PackageBuilder().add ("global.conf", "<new/>").add ("global.conf", "<broken").bytes(), "Invalid local data package",
          invalidPackage + "\n\nEntry 2, \"global.conf\": name leads to the same path as entry 1, \"global.conf\".", {} },
        { "names that differ only in \"./\" and \"//\"",
          PackageBuilder().add ("global.conf", "<new/>").add ("presets/one.xml", "one").add ("./presets//one.xml", "two").bytes(),
          "Invalid local data package",
          invalidPackage + "\n\nEntry 3, \"./presets//one.xml\": name leads to the same path as entry 2, \"presets/one.xml\".", {} },
        { "a folder entry and a file of its name", PackageBuilder().add ("global.conf", "<new/>").add ("x/", "").add ("x", "file").bytes(),
          "Invalid local data package", invalidPackage + "\n\nEntry 3, \"x\": name leads to the same path as entry 2, \"x/\".", {} },
        { "a file, then a folder of its name",
          PackageBuilder().add ("global.conf", "<new/>").add ("x", "file").add ("x/y", "below").bytes(),
          "Opening file failed", unzipFailed + "Entry 3, \"x/y\": could not be written.", {} },
        { "a folder, then a file of its name",
          PackageBuilder().add ("global.conf", "<new/>").add ("x/y", "below").add ("x", "file").bytes(),
          "Opening file failed", unzipFailed + "Entry 3, \"x\": could not be written.", {} },
    };

    for (const auto& c : cases)
    {
        // Taken inside the loop because a successful case replaces the data folder; each case
        // starts from whatever the previous one left.
        const auto before = snapshot (data);
        const auto outcome = localData.importFrom (writePackage (home ("alike.zip"), c.package));
        const bool succeeds = c.title.isEmpty();

        EXPECT_EQ (outcome.succeeded, succeeds) << c.label << ": " << outcome.message;

        if (succeeds)
        {
            EXPECT_EQ (snapshot (data), c.after) << c.label;
            // A successful import leaves a backup folder. It is removed so that
            // expectNothingChangedOutside holds and the next import starts without one.
            FileTree::remove (localData.getBackupFolder());
        }
        else
        {
            EXPECT_EQ (outcome.title, c.title) << c.label;
            EXPECT_EQ (outcome.message, c.message) << c.label;
            EXPECT_EQ (snapshot (data), before) << c.label;
        }

        expectNothingChangedOutside (c.label);
    }
}

//==============================================================================
TEST_F (HostilePackage, ThePackageFileIsCheckedBeforeJuceReadsIt)
{
    // A FIFO that nobody ever writes to: opening it to read would wait for a writer.
    const auto fifo = home ("fifo.zip");
    // mkfifo returns 0 on success. Without a FIFO the first two cases would test nothing.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);

    // A sparse gigabyte whose end record points at offset 4: JUCE would read
    // everything from there into memory before it found out.
    const auto sparse = home ("sparse.zip");
    {
        // A 22-byte, zero-filled ZIP end-of-central-directory record.
        juce::MemoryBlock endRecord (22, true);
        writeLittleEndian (endRecord, 0, 0x06054b50);
        // Offsets 8 and 10 hold the record's entry counts, both set to 1. Offset 16 holds the
        // central directory's offset, set to 4, near the start of the file.
        writeLittleEndian (endRecord, 8, 1, 2);
        writeLittleEndian (endRecord, 10, 1, 2);
        writeLittleEndian (endRecord, 16, 4);

        const auto fd = ::open (sparse.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE (fd, 0);
        const auto size = (off_t) 1024 * 1024 * 1024;
        // Writing only the last 22 bytes of a 1 GiB file leaves everything before them as a hole,
        // so the file takes little disk space but reports its full size. The record must be the
        // file's last 22 bytes to be found.
        EXPECT_EQ (::pwrite (fd, endRecord.getData(), endRecord.getSize(), size - 22), 22);
        ::close (fd);
    }

    const auto folder = home ("folder.zip");
    folder.createDirectory();

    struct Case { const char* label; juce::File package; juce::String reason; };
    const Case cases[] = {
        { "a FIFO", fifo, "The file is not a regular file." },
        { "a link to a FIFO", home ("link.zip"), "The file is not a regular file." },
        { "a folder", folder, "The file is not a regular file." },
        { "a sparse gigabyte with a far directory", sparse, "The file is larger than 80 MB, the most a package may be." },
    };
    // Made here rather than before the array because home() only names the file; the link must
    // exist before the loop imports it.
    makeLink (home ("link.zip"), fifo);

    // None of the four files may be opened or read into memory. Each must be refused from its type
    // or size alone, with the data folder unchanged.
    const FolderSnapshot before (FileTree::toPath (data));

    for (const auto& c : cases)
    {
        const auto outcome = localData.importFrom (c.package);

        EXPECT_EQ (outcome.title, "Invalid local data package") << c.label;
        EXPECT_EQ (outcome.message, invalidPackage + "\n\n" + c.reason) << c.label;
        EXPECT_TRUE (FolderSnapshot (FileTree::toPath (data)) == before) << c.label;
        expectNothingChangedOutside (c.label);
    }
}

TEST_F (HostilePackage, DamagedAndEncryptedEntriesAreRefusedBeforeTheDataIsReplaced)
{
    const juce::String settings ("<preferences scale=\"1.5\"/>");
    const auto preset = juce::String::repeatedString ("preset ", 100);
    // Level 0 stores presets/one.xml uncompressed, so an offset within settings is also an offset
    // within the stored data. Level 9 deflates the 700 bytes of repeated text.
    const auto original = [&] (int level)
    {
        return PackageBuilder().add ("global.conf", settings)
                               .add ("presets/one.xml", juce::MemoryBlock (preset.toRawUTF8(), preset.getNumBytesAsUTF8()), level)
                               .bytes();
    };

    const auto changed = [&] (int index, size_t at, char value)
    {
        // Level 0 keeps the bytes uncompressed, so the patched byte at position at of entry index
        // is exactly the changed character.
        auto bytes = original (0);
        patchStoredByte (bytes, index, at, value);
        return bytes;
    };

    const auto encrypted = [&]
    {
        // Flag bit 0 with sizes that fit: read as it is, it would be ciphertext.
        auto bytes = original (0);
        // Along with bit 0, this sets bit 11, the UTF-8 name flag of ZIP.
        patchFlags (bytes, 1, 0x0801);
        return bytes;
    };

    const auto compressedAndChanged = [&]
    {
        // A changed byte in deflated data that still inflates to the declared size.
        auto bytes = original (9);
        const auto entry = readEntries (bytes)[1];
        // An entry's data starts after its local header: 30 fixed bytes plus the name, with no
        // extra field written by the builder.
        const auto data = entry.localOffset + 30 + entry.name.size();
        // Flipping one bit in the deflated stream keeps the declared size, so only the CRC-32
        // check can catch it.
        bytes[data + 2] = (char) (bytes[data + 2] ^ 0x10);
        return bytes;
    };

    const auto damaged = [] (int entry, const char* name)
    {
        return "Failed to unzip the provided file.\n\nEntry " + juce::String (entry) + ", \"" + name
             + "\": the data is damaged (its size or CRC-32 does not match).";
    };

    struct Case { const char* label; juce::MemoryBlock bytes; juce::String title, message; };
    // In the first case, "1.5" becomes "9.5" in entry 1, changing the bytes but not their count.
    // Damage is found while unzipping ("Opening file failed"), whereas encryption is refused by
    // the checks that run before unpacking. Either way the data folder must stay as it was.
    const Case cases[] = {
        { "the UI scale 1.5 stored as 9.5", changed (0, (size_t) settings.indexOf ("1.5"), '9'), "Opening file failed",
          damaged (1, "global.conf") },
        { "a changed byte in a deflated entry", compressedAndChanged(), "Opening file failed", damaged (2, "presets/one.xml") },
        { "an encrypted entry", encrypted(), "Invalid local data package",
          invalidPackage + "\n\nEntry 2, \"presets/one.xml\": the entry is encrypted." },
    };

    const FolderSnapshot before (FileTree::toPath (data));

    for (const auto& c : cases)
    {
        const auto outcome = localData.importFrom (writePackage (home ("damaged.zip"), c.bytes));

        EXPECT_EQ (outcome.title, c.title) << c.label;
        EXPECT_EQ (outcome.message, c.message) << c.label;
        EXPECT_TRUE (FolderSnapshot (FileTree::toPath (data)) == before) << c.label;
        expectNothingChangedOutside (c.label);
    }
}

//==============================================================================
TEST_F (HostilePackage, ARoundTripOverFileNamesThatAreNotUtf8StaysInsideTheDataFolder)
{
    const auto plantedName = repeat (overlongDotDotSlash, 2) + "planted-home.txt";
    // writeRawFile keeps each name's bytes as given. This one would climb out of the data folder
    // if an overlong-aware decoder read it as "../../".
    writeRawFile (data, plantedName, "inside");
    writeRawFile (data, "Voil\xE0 bass.xml", "Latin-1");
    writeRawFile (data, "\xFF folder/inner.xml", "below a folder of a bad name");
    writeRawFile (data, "presets/Caf\xC3\xA9.xml", "UTF-8");
    // deep.xml sits below 20 folders, deeper than the 16 levels a package takes.
    writeRawFile (data, repeat ("d/", 20) + "deep.xml", "deeper than a package takes");

    const FolderSnapshot before (FileTree::toPath (data));
    const auto package = home ("export.zip");
    // The export must not change the data folder, and the names it leaves out must be listed in
    // its message.
    const auto exported = localData.exportTo (package);

    ASSERT_TRUE (exported.succeeded) << exported.message;
    EXPECT_TRUE (exported.message.startsWith ("The local data package has been exported.\n\nLeft out of the package:\n"));

    // The file below "\xFF folder" is reported by its full path, with the folder's bad byte
    // escaped.
    const juce::StringArray leftOut { juce::String ("\"" + repeat ("\\xC0\\xAE\\xC0\\xAE\\xC0\\xAF", 2) + "planted-home.txt\""),
                                      "\"Voil\\xE0 bass.xml\"", "\"\\xFF folder/inner.xml\"" };

    for (const auto& name : leftOut)
        EXPECT_TRUE (exported.message.contains ("\n" + name + " (name is not valid UTF-8)")) << name << "\n" << exported.message;

    // The deep tree is reported once, by the folder at level 16 (15 "d/" plus "d"), not by each
    // file below it.
    const juce::String tooDeep ("\"" + repeat ("d/", 15) + "d\" (it holds files more than 16 levels deep)");
    EXPECT_TRUE (exported.message.contains ("\n" + tooDeep)) << exported.message;

    juce::MemoryBlock packageBytes;
    package.loadFileAsData (packageBytes);
    std::set<std::string> names;

    for (const auto& entry : readEntries (packageBytes))
        names.insert (entry.name);

    // Only the three names that are valid UTF-8 and shallow enough reach the package.
    EXPECT_EQ (names, (std::set<std::string> { "global.conf", "presets/one.xml", "presets/Caf\xC3\xA9.xml" }));
    EXPECT_EQ (home ("planted-home.txt").loadFileAsString(), "home");
    EXPECT_TRUE (FolderSnapshot (FileTree::toPath (data)) == before);

    // Our own import takes what the export wrote; the backup keeps every
    // name byte for byte, inside the backup folder.
    const auto imported = localData.importFrom (package);
    ASSERT_TRUE (imported.succeeded) << imported.message;

    // Import replaces the data folder with exactly the package's contents, so the files that were
    // left out no longer appear in it.
    EXPECT_EQ (snapshot (data), (std::map<juce::String, juce::String> { { "global.conf", "<preferences scale=\"1.5\"/>" },
                                                                        { "presets", "<folder>" },
                                                                        { juce::String::fromUTF8 ("presets/Caf\xC3\xA9.xml"), "UTF-8" },
                                                                        { "presets/one.xml", "one" } }));
    // The backup must match the snapshot taken before the export, so every name that was not valid
    // UTF-8 has been moved byte for byte into the backup folder.
    EXPECT_TRUE (FolderSnapshot (FileTree::toPath (localData.getBackupFolder())) == before);
    EXPECT_EQ (home ("planted-home.txt").loadFileAsString(), "home");
    EXPECT_EQ (temporary.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);   // appdata, export.zip, planted-home.txt
}

//==============================================================================
TEST (HostileFileTree, DeepFoldersAreWalkedWithoutAStackFramePerLevel)
{
    TemporaryFolder temporary;
    const auto source = temporary.folder.getChildFile ("source");
    const auto target = temporary.folder.getChildFile ("target");

    // 400 levels on a 64 KiB stack leave about 160 bytes per level, less than a recursive walk
    // would need.
    constexpr int levels = 400;
    auto deepest = FileTree::toPath (source);
    fs::create_directory (deepest);

    // Each call appends "d" to deepest and creates that folder, so deepest ends 400 levels below
    // source.
    for (int i = 0; i < levels; ++i)
        fs::create_directory (deepest /= "d");

    // The only file in the tree, 400 levels below source.
    std::ofstream (deepest / "leaf.txt") << "leaf";

    // On a stack far smaller than a frame per level would need.
    struct SmallStack : juce::Thread
    {
        SmallStack() : juce::Thread ("small stack", 64 * 1024) {}

        void run() override
        {
            // Both walks run on the small stack. A walk that used a stack frame per level would
            // crash the thread instead of returning.
            copyError = FileTree::copyInto (juce::File (source), juce::File (target), FileCalls::system());
            listing = FileTree::listRegularFiles (juce::File (source), 16);
        }

        juce::String source, target;
        FileTree::Failure copyError;
        FileTree::Listing listing;
    } walker;

    walker.source = source.getFullPathName();
    walker.target = target.getFullPathName();
    // A timeout of -1 waits until run() returns, however long the walks take.
    ASSERT_TRUE (walker.startThread());
    ASSERT_TRUE (walker.waitForThreadToExit (-1));

    // An empty Failure means the whole 400-level tree was copied.
    EXPECT_FALSE (walker.copyError);
    std::string leaf;
    std::ifstream (FileTree::toPath (target) / repeat ("d/", levels) / "leaf.txt") >> leaf;
    EXPECT_EQ (leaf, "leaf");

    EXPECT_FALSE (walker.listing.unreadable);
    // With a depth limit of 16, the leaf at level 401 is not listed. Only the first folder past
    // the limit is reported, as a path relative to source.
    EXPECT_TRUE (walker.listing.files.empty());
    EXPECT_EQ (walker.listing.deeperFolders, (std::vector<fs::path> { fs::path (repeat ("d/", 15) + "d") }));
}
