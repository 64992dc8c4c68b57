/*
 * Tests the local-data actions against a real temporary folder: export to a zip package, import
 * from one with a backup of the previous data, and deletion. A fixture seeds a data folder with a
 * global configuration, a presets file and a preset. Most tests run one action on a LocalData
 * built over that folder, then compare snapshots of the data, the backup and the package with how
 * they looked before. Failures are injected through RecordingFileCalls, whose before hook can
 * return an error code or throw for a chosen call. Its call log lets tests check the order of
 * opens, syncs, renames and exchanges. Crash tests throw in the middle of an import and then run
 * settleInterruptedImport, or start a processor, to check recovery.
 */
#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/ExclusiveFileLock.h"
#include "core/InputLimits.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "overlays/FileTree.h"
#include "overlays/LocalData.h"
#include "tests/core/PresetTestSupport.h"
#include "tests/overlays/PackageTestSupport.h"
#include "tests/overlays/RecordingFileCalls.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <set>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PackageTestSupport;

namespace
{
    using Snapshot = std::map<juce::String, juce::String>;

    // Every test gets a fresh temporary folder holding an appdata data folder with three files.
    // The members are initialised in declaration order, so temporary exists before data and
    // localData are built from it. The constructor body then fills the folder.
    class LocalDataTest : public ::testing::Test
    {
    protected:
        LocalDataTest()
        {
            // These three files are the baseline the tests count on. For example, a plain export
            // yields exactly 3 entries, and the top-level global.conf is what export requires and
            // what an import package must hold.
            writeFile (data.getChildFile ("global.conf"), "<preferences/>");
            writeFile (data.getChildFile ("BVR Vantelle.conf"), "<BrisvaneLabs/>");
            writeFile (data.getChildFile ("presets/one.xml"), "one");
        }

        // Names paths under the temporary folder but outside the data folder. Tests use them for
        // packages, link targets and files that no action may touch.
        juce::File outside (const juce::String& name) const   { return temporary.folder.getChildFile (name); }

        // Loads the whole package into memory for readEntries, whose entries give each stored name
        // and method, without going through juce::ZipFile.
        juce::MemoryBlock readPackage (const juce::File& file) const
        {
            juce::MemoryBlock bytes;
            file.loadFileAsData (bytes);
            return bytes;
        }

        TemporaryFolder temporary;
        const juce::File data { temporary.folder.getChildFile ("appdata/Brisvane Labs") };
        const LocalData localData { data };
    };

    // Returns a zero-filled block of the given size. Zeros deflate to almost nothing, so packages
    // built from them stay small on disk while their inflated sizes reach the limits under test.
    juce::MemoryBlock zeros (size_t size)
    {
        juce::MemoryBlock block (size, true);
        return block;
    }

    /** While it lives, writes beyond 16 KiB fail with EFBIG, as under a
        file-size limit. */
    struct FileSizeLimit
    {
        // SIGXFSZ is ignored first, because a write past RLIMIT_FSIZE otherwise kills the process;
        // with the signal ignored, the write fails with EFBIG instead. Only the soft limit drops
        // to 16 KiB; the hard limit is kept so the destructor may raise it again.
        FileSizeLimit()
        {
            getrlimit (RLIMIT_FSIZE, &previous);
            previousHandler = std::signal (SIGXFSZ, SIG_IGN);
            const rlimit limit { 16 * 1024, previous.rlim_max };
            setrlimit (RLIMIT_FSIZE, &limit);
        }

        // Puts back the earlier limit and signal handler, so later tests in the same process can
        // write files of any size again.
        ~FileSizeLimit()
        {
            setrlimit (RLIMIT_FSIZE, &previous);
            std::signal (SIGXFSZ, previousHandler);
        }

        // Copying is deleted because two copies would each restore the limit and handler, and the
        // second restore could undo a newer limit.
        FileSizeLimit (const FileSizeLimit&) = delete;
        FileSizeLimit& operator= (const FileSizeLimit&) = delete;

        // The limits and the SIGXFSZ handler that were in force before construction, kept for the
        // destructor to restore.
        rlimit previous {};
        void (*previousHandler) (int) = nullptr;
    };

    using Call = RecordingFileCalls::Call;

    /** A folder's permission bits in octal, as "755". */
    juce::String bitsOf (const juce::File& folder)
    {
        // Uses lstat rather than stat, so a link reports its own mode and not its target's.
        // Masking with 07777 drops the file-type bits and keeps the permission, setuid, setgid and
        // sticky bits: a folder made with mode 0750 gives "750".
        struct stat info {};
        ::lstat (FileTree::toPath (folder).c_str(), &info);
        return juce::String::formatted ("%o", info.st_mode & 07777);
    }

    /** Whether the path is the folder or lies inside it. */
    bool isIn (const std::filesystem::path& path, const juce::File& folder)
    {
        // Compares path strings. The "/" added to the prefix keeps a sibling from counting as
        // inside: with root "/t/a", "/t/a/b" matches but "/t/ab" does not.
        const auto root = FileTree::toPath (folder).string();
        return path.string() == root || path.string().rfind (root + "/", 0) == 0;
    }

    // Thrown from a before hook to stop an import at a chosen call, as a killed process would
    // stop. The file system is left however that call found it.
    struct SimulatedCrash {};

    /** File calls on a file system whose exchange fails with `error` (none when it is 0). */
    struct RefusedExchange : RecordingFileCalls
    {
        // Only calls of kind "exchange" get the error. std::errc() is 0, and its error code
        // converts to false, so with 0 every exchange goes through. Tests that add their own hook
        // capture this one first, as refuse, and return its result last.
        explicit RefusedExchange (std::errc error)
        {
            before = [error] (const Call& call)
            {
                return call.kind == "exchange" ? std::make_error_code (error) : std::error_code();
            };
        }
    };

    /** The names beside the folder that begin with its own. */
    std::set<juce::String> besides (const juce::File& folder)
    {
        // Lists the parent non-recursively with the pattern name + "*". This shows the data folder
        // and any sibling whose name extends it, such as the backup or a work folder. Tests
        // compare the result with just the data folder and its backup to prove no work folder was
        // left behind.
        std::set<juce::String> names;
        for (const auto& entry : juce::RangedDirectoryIterator (folder.getParentDirectory(), false, folder.getFileName() + "*",
                                                                juce::File::findFilesAndDirectories))
            names.insert (entry.getFile().getFileName());
        return names;
    }
}

//==============================================================================
TEST_F (LocalDataTest, ExportStoresExactlyTheRegularFilesUnderTheirRelativeNames)
{
    // A hidden file must be packed. The empty folder, the link to a file and the link to a folder
    // must not be packed, so the secret outside the data never reaches the package.
    writeFile (data.getChildFile (".hidden"), "hidden");
    data.getChildFile ("empty").createDirectory();
    writeFile (outside ("secret/key"), "secret");
    makeLink (data.getChildFile ("linked.conf"), outside ("secret/key"));
    makeLink (data.getChildFile ("linkedFolder"), outside ("secret"));

    const auto package = outside ("export.zip");
    const auto outcome = localData.exportTo (package);

    EXPECT_TRUE (outcome.succeeded);
    EXPECT_EQ (outcome.title, "Local data export complete");
    EXPECT_EQ (outcome.message, "The local data package has been exported.");

    // Maps each entry name to its zip method. Method 0 is "stored", so the expected map asks for
    // exactly these four names, all stored uncompressed.
    std::map<juce::String, int> methods;
    for (const auto& entry : readEntries (readPackage (package)))
        methods[entry.name] = entry.method;

    const std::map<juce::String, int> expected { { ".hidden", 0 }, { "BVR Vantelle.conf", 0 },
                                                 { "global.conf", 0 }, { "presets/one.xml", 0 } };
    EXPECT_EQ (methods, expected);

    // Reads one entry back through juce::ZipFile to check that the stored bytes match the source
    // file.
    juce::ZipFile zip (package);
    std::unique_ptr<juce::InputStream> entry (zip.createStreamForEntry (*zip.getEntry ("presets/one.xml")));
    EXPECT_EQ (entry->readEntireStreamAsString(), "one");
}

// Each case starts from a fresh folder with a valid global.conf and then breaks it.
// checkExportable must report the same invalid-structure problem each time, and exportTo must fail
// without creating the package file.
TEST (LocalDataExport, NeedsARegularGlobalConf)
{
    struct Case { const char* name; std::function<void (const juce::File& data, const juce::File& outside)> arrange; };
    const Case cases[] = {
        { "no data folder", [] (auto& data, auto&) { data.deleteRecursively(); } },
        { "no global.conf", [] (auto& data, auto&) { data.getChildFile ("global.conf").deleteFile(); } },
        { "global.conf is a link", [] (auto& data, auto& outside)
          {
              // A link named global.conf that points to a real configuration elsewhere still
              // fails: the check accepts only a regular file there.
              data.getChildFile ("global.conf").deleteFile();
              writeFile (outside.getChildFile ("elsewhere.conf"), "<preferences/>");
              makeLink (data.getChildFile ("global.conf"), outside.getChildFile ("elsewhere.conf"));
          } },
    };

    for (const auto& c : cases)
    {
        TemporaryFolder temporary;
        const auto data = temporary.folder.getChildFile ("Brisvane Labs");
        writeFile (data.getChildFile ("global.conf"), "<preferences/>");
        c.arrange (data, temporary.folder);

        const LocalData localData (data);
        const auto problem = localData.checkExportable();
        ASSERT_TRUE (problem.has_value()) << c.name;
        EXPECT_EQ (problem->title, "Can't find local data") << c.name;
        EXPECT_EQ (problem->message, "Error: Invalid local data structure.") << c.name;

        const auto package = temporary.folder.getChildFile ("export.zip");
        EXPECT_FALSE (localData.exportTo (package).succeeded) << c.name;
        EXPECT_FALSE (package.exists()) << c.name;
    }
}

TEST_F (LocalDataTest, ExportRefusesDataBeyondWhatImportAcceptsAndNamesTheFileAndTheLimit)
{
    // One file of exactly the per-file limit. Each case builds on it so as to land one step past
    // one limit.
    const auto fullFile = zeros ((size_t) InputLimits::maxPackageFileBytes);
    // Creates the parent folder first, because replaceWithData writes only the file and would fail
    // under a missing folder.
    const auto writeBytes = [] (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.getData(), bytes.getSize());
    };

    struct Case { const char* name; std::function<void()> arrange; juce::String reasonEnd; };
    const Case cases[] = {
        { "too many files", [&]
          {
              // maxPackageEntries files plus the fixture's three exceed the entry limit. The
              // expected text names file 1001 against 1000 files, so the export stops at the first
              // file past the limit.
              for (int i = 0; i < InputLimits::maxPackageEntries; ++i)
                  writeFile (data.getChildFile ("many/" + juce::String (i)), {});
          },
          " is file 1001, more than the 1000 files a package may hold." },
        { "a file beyond the read cap", [&] { writeBytes (data.getChildFile ("many/big.bin"), zeros (fullFile.getSize() + 1)); },
          " is larger than 1 MB, the most a file of the local data may hold." },
        { "more bytes in all", [&]
          {
              // Writes maxPackageBytes / maxPackageFileBytes full files, 64 files of 1 MB for the
              // 64 MB total in the message. These fill the total exactly, and the fixture's small
              // files then push it over, so the message has no single oversized file to blame.
              for (int i = 0; i < InputLimits::maxPackageBytes / InputLimits::maxPackageFileBytes; ++i)
                  writeBytes (data.getChildFile ("many/" + juce::String (i)), fullFile);
          },
          " the files hold more than 64 MB, the most a package may hold." },
    };

    for (const auto& c : cases)
    {
        // Cleared before each case, so files from the previous case do not add to this case's
        // count or bytes.
        data.getChildFile ("many").deleteRecursively();
        c.arrange();

        const auto package = outside ("export.zip");
        // A package already at the path must survive a refused export byte for byte.
        writeFile (package, "an older package");

        const auto outcome = localData.exportTo (package);
        EXPECT_FALSE (outcome.succeeded) << c.name;
        EXPECT_EQ (outcome.title, "Local data export failed") << c.name;
        EXPECT_TRUE (outcome.message.startsWith ("The local data holds more than a package can take.\n\n")) << c.name;
        EXPECT_TRUE (outcome.message.endsWith (c.reasonEnd)) << c.name << ": " << outcome.message;
        EXPECT_EQ (package.loadFileAsString(), "an older package") << c.name;

        // The file named is one of the data's.
        const auto named = outcome.message.fromFirstOccurrenceOf ("\"", false, false).upToFirstOccurrenceOf ("\"", false, false);
        // The message quotes the offending file by its path relative to the data folder. The text
        // between its first two quote marks, resolved under data, must be a real file.
        EXPECT_TRUE (data.getChildFile (named).existsAsFile()) << c.name << ": " << outcome.message;
    }
}

TEST_F (LocalDataTest, ExportLeavesDamagedCopiesOutOfThePackageAndItsLimits)
{
    // The copy the plug-in keeps of a damaged file can be larger than a package takes.
    const auto big = zeros ((size_t) InputLimits::maxPackageFileBytes + 1);
    // A .damaged copy one byte over the per-file limit. Export must skip such copies and leave
    // them out of the limits, or this file alone would fail the whole export.
    data.getChildFile ("global.conf.damaged").replaceWithData (big.getData(), big.getSize());
    writeFile (data.getChildFile ("presets/one.xml.damaged"), "<broken");

    const auto package = outside ("export.zip");
    const auto outcome = localData.exportTo (package);

    ASSERT_TRUE (outcome.succeeded) << outcome.message;
    EXPECT_EQ (outcome.title, "Local data export complete");
    // The skipped copies are not silent: the success message lists each one by relative path,
    // after a blank line, with the reason it was left out.
    EXPECT_TRUE (outcome.message.startsWith ("The local data package has been exported.\n\nLeft out of the package:\n"));
    EXPECT_TRUE (outcome.message.contains ("\n\"global.conf.damaged\" (a damaged file that the plug-in set aside)"));
    EXPECT_TRUE (outcome.message.contains ("\n\"presets/one.xml.damaged\" (a damaged file that the plug-in set aside)"));

    std::set<std::string> names;
    for (const auto& entry : readEntries (readPackage (package)))
        names.insert (entry.name);

    // Only the three regular data files are packed; neither .damaged copy is.
    EXPECT_EQ (names, (std::set<std::string> { "BVR Vantelle.conf", "global.conf", "presets/one.xml" }));
}

// An old file at the package path is replaced whole. The new zip has exactly the fixture's 3
// entries, and the test checks that no .partial side file remains beside it.
TEST_F (LocalDataTest, ExportReplacesAnExistingPackageWhole)
{
    const auto package = outside ("export.zip");
    writeFile (package, "an older package");

    ASSERT_TRUE (localData.exportTo (package).succeeded);
    EXPECT_EQ (juce::ZipFile (package).getNumEntries(), 3);

    // Nothing is left beside it.
    EXPECT_EQ (package.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, "*.partial"), 0);
}

//==============================================================================
TEST_F (LocalDataTest, ExportThenImportGivesTheDataBack)
{
    // A file several folders deep checks that nested folders survive the round trip.
    writeFile (data.getChildFile ("deep/er/file.txt"), "deep");
    const auto before = snapshot (data);
    const auto package = outside ("roundtrip.zip");
    ASSERT_TRUE (localData.exportTo (package).succeeded);

    // Both changes made after the export, one edited file and one new file, must be undone. Import
    // replaces the whole folder rather than merging the package into it.
    writeFile (data.getChildFile ("global.conf"), "changed since");
    writeFile (data.getChildFile ("added.txt"), "added since");

    const auto outcome = localData.importFrom (package);
    EXPECT_TRUE (outcome.succeeded) << outcome.message;
    EXPECT_EQ (snapshot (data), before);
}

TEST_F (LocalDataTest, ImportLeavesExactlyThePackageAndMergesThePreviousDataIntoTheBackup)
{
    // A link inside the data that leads outside. Neither the backup copy nor the removal of the
    // old data may follow it.
    writeFile (outside ("secret/key"), "secret");
    makeLink (data.getChildFile ("linkedFolder"), outside ("secret"));

    // An earlier backup holds an older copy of the presets file and a file the data lacks. The
    // expected backup shows the previous data overwriting the same-named file while the other
    // earlier file stays.
    const auto backup = localData.getBackupFolder();
    writeFile (backup.getChildFile ("BVR Vantelle.conf"), "an earlier backup");
    writeFile (backup.getChildFile ("only-in-backup.txt"), "kept");

    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>")
                                                                            .add ("presets/two.xml", "two").bytes());
    // The package holds only global.conf and a second preset, so afterwards the data must hold
    // those and nothing of the fixture's other files.
    const auto outcome = localData.importFrom (package);

    EXPECT_TRUE (outcome.succeeded);
    EXPECT_EQ (outcome.title, "Local data import complete");
    EXPECT_EQ (outcome.message, "The local data package has been imported. Note that the previous local data can be "
                                "recovered from the folder \"" + backup.getFullPathName() + "\".");

    // The data now holds only the package's entries. The old presets file, one.xml and
    // linkedFolder are all gone from it.
    EXPECT_EQ (snapshot (data), (Snapshot { { "global.conf", "<new/>" }, { "presets", "<folder>" },
                                            { "presets/two.xml", "two" } }));
    // The backup is a merge: the previous data's files replace the earlier backup's same-named
    // file, the earlier only-in-backup file stays, and the link is not copied.
    EXPECT_EQ (snapshot (backup), (Snapshot { { "BVR Vantelle.conf", "<BrisvaneLabs/>" }, { "global.conf", "<preferences/>" },
                                              { "only-in-backup.txt", "kept" }, { "presets", "<folder>" },
                                              { "presets/one.xml", "one" } }));

    // The link was neither copied through nor removed through.
    EXPECT_EQ (outside ("secret/key").loadFileAsString(), "secret");
    // The folder the package was unpacked into is gone after a successful import.
    EXPECT_FALSE (localData.getTemporaryFolder().exists());
}

TEST_F (LocalDataTest, ImportWithoutPreviousDataSaysNothingOfABackup)
{
    // With no data folder there is nothing to back up. The message drops the backup sentence, and
    // no backup folder is created.
    data.deleteRecursively();
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());

    const auto outcome = localData.importFrom (package);
    EXPECT_TRUE (outcome.succeeded);
    EXPECT_EQ (outcome.message, "The local data package has been imported.");
    EXPECT_EQ (snapshot (data), (Snapshot { { "global.conf", "<new/>" } }));
    EXPECT_FALSE (localData.getBackupFolder().exists());
}

// Every malformed package must fail with a fixed title and message. Data, backup, temporary folder
// and the outside files must be left untouched, and the absolute-path entry must never be created.
TEST_F (LocalDataTest, BadPackagesLeaveTheDataAsItWas)
{
    const auto evil = outside ("evil");
    // A link outside the data for the link-entry case to pack. Its target must still read "target"
    // after every case.
    writeFile (outside ("target.conf"), "target");
    makeLink (outside ("link.conf"), outside ("target.conf"));

    const auto manyEntries = [&]
    {
        // global.conf plus maxPackageEntries entries is one entry over the limit, so the expected
        // message counts 1001 entries.
        PackageBuilder builder;
        builder.add ("global.conf", "<new/>");
        for (int i = 0; i < InputLimits::maxPackageEntries; ++i)
            builder.add ("many/" + juce::String (i), "x");
        return builder.bytes();
    };

    const auto tooManyBytes = [&]
    {
        // Full-size entries compressed at level 9 keep the zip small. With global.conf first,
        // entry 65 is big/63, the 64th full file; 64 MB plus global.conf's 6 bytes is the first
        // total over 64 MB, so the message names it.
        PackageBuilder builder;
        builder.add ("global.conf", "<new/>");
        const auto fullFile = zeros ((size_t) InputLimits::maxPackageFileBytes);
        for (int i = 0; i <= InputLimits::maxPackageBytes / InputLimits::maxPackageFileBytes; ++i)
            builder.add ("big/" + juce::String (i), fullFile, 9);
        return builder.bytes();
    };

    const auto understated = [&]
    {
        // An entry that inflates to twice the per-file limit while its declared size is patched
        // down to 100. The expected message shows the limit is enforced on bytes actually
        // inflated, not on the size the entry declares.
        auto bytes = PackageBuilder().add ("global.conf", "<new/>")
                                     .add ("bomb", zeros ((size_t) InputLimits::maxPackageFileBytes * 2), 9).bytes();
        patchDeclaredSize (bytes, 1, 100);
        return bytes;
    };

    const auto device = [&]
    {
        // An empty entry whose external attributes are patched so it claims a special file type.
        // It must be refused like a link.
        auto bytes = PackageBuilder().add ("global.conf", "<new/>").add ("device", "").bytes();
        patchAttributes (bytes, 1, 0x21b60000u);   // a character device
        return bytes;
    };

    // Every invalid-package message is this text, a blank line, and then the reason; because()
    // builds it from the reason.
    const juce::String invalid ("The file doesn't appear to be a valid local data package. Only packages created via "
                                "the export function can be imported.");
    const auto because = [&] (const juce::String& reason) { return invalid + "\n\n" + reason; };

    struct Case { const char* name; std::function<juce::MemoryBlock()> bytes; juce::String title, message; };
    const Case cases[] = {
        { "not a zip", [] { return juce::MemoryBlock ("just text", 9); }, "Invalid local data package",
          because ("The file is not a zip archive.") },
        { "no global.conf", [] { return PackageBuilder().add ("other.conf", "x").bytes(); }, "Invalid local data package",
          because ("It holds no file \"global.conf\" at its top level.") },
        { "nested global.conf", [] { return PackageBuilder().add ("Brisvane Labs/global.conf", "x").bytes(); },
          "Invalid local data package", because ("It holds no file \"global.conf\" at its top level.") },
        { "../evil", [] { return PackageBuilder().add ("global.conf", "x").add ("../evil", "evil").bytes(); },
          "Invalid local data package", because ("Entry 2, \"../evil\": name leads out of the folder.") },
        { "absolute path", [&] { return PackageBuilder().add ("global.conf", "x").add (evil.getFullPathName(), "evil").bytes(); },
          "Invalid local data package", because ("Entry 2, \"" + evil.getFullPathName() + "\": name is an absolute path.") },
        { "link entry", [&] { return PackageBuilder().add ("global.conf", "x").addFile (outside ("link.conf"), "link.conf").bytes(); },
          "Invalid local data package", because ("Entry 2, \"link.conf\": the entry is a link, a device or another special file.") },
        { "device entry", device, "Invalid local data package",
          because ("Entry 2, \"device\": the entry is a link, a device or another special file.") },
        { "too many entries", manyEntries, "Invalid local data package",
          because ("The package holds 1001 entries, more than the 1000 a package may hold.") },
        { "too many inflated bytes", tooManyBytes, "Invalid local data package",
          because ("Entry 65, \"big/63\": with it the entries hold more than 64 MB, the most a package may hold.") },
        { "more inflated than declared", understated, "Invalid local data package",
          because ("Entry 2, \"bomb\": larger than 1 MB, the most a file of the local data may hold.") },
        { "an entry that cannot be written", [] { return PackageBuilder().add ("global.conf", "x").add ("x", "file")
                                                                         .add ("x/y", "under a file").bytes(); },
          "Opening file failed", "Failed to unzip the provided file.\n\nEntry 3, \"x/y\": could not be written." },
    };

    // Taken once, before all cases. Every case and the missing-file check must leave the data
    // exactly like this.
    const auto before = snapshot (data);

    for (const auto& c : cases)
    {
        // bad.zip is overwritten in each case, so one case's bytes never reach the next.
        const auto package = writePackage (outside ("bad.zip"), c.bytes());
        const auto outcome = localData.importFrom (package);

        EXPECT_FALSE (outcome.succeeded) << c.name;
        EXPECT_EQ (outcome.title, c.title) << c.name;
        EXPECT_EQ (outcome.message, c.message) << c.name;
        EXPECT_EQ (snapshot (data), before) << c.name;
        // A refused package must be rejected before any backup or unpack folder is made, not
        // cleaned up afterwards.
        EXPECT_FALSE (localData.getBackupFolder().exists()) << c.name;
        EXPECT_FALSE (localData.getTemporaryFolder().exists()) << c.name;
        EXPECT_FALSE (evil.exists()) << c.name;
        EXPECT_EQ (outside ("target.conf").loadFileAsString(), "target") << c.name;
    }

    // A path with no file behind it gets the invalid-package title, with "could not be read" as
    // the reason.
    const auto missing = localData.importFrom (outside ("missing.zip"));
    EXPECT_EQ (missing.title, "Invalid local data package");
    EXPECT_EQ (missing.message, because ("The file could not be read."));
    EXPECT_EQ (snapshot (data), before);
}

TEST_F (LocalDataTest, ImportKeepsTheDataFolderPermissionBitsOnTheNewDataAndTheBackup)
{
    // The usual umask, under which a folder made with the default mode is open to all.
    struct Umask
    {
        // Sets umask 022 for the test and restores it on scope exit. The member is initialised at
        // construction, so previous holds the umask to put back.
        ~Umask()   { ::umask (previous); }
        const mode_t previous = ::umask (022);
    } umask;

    ::chmod (FileTree::toPath (data).c_str(), 0700);
    // With the data folder at 0700, both the new data and the backup must end at 700. A folder
    // made plainly under umask 022 would be 755.
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());

    ASSERT_TRUE (localData.importFrom (package).succeeded);
    EXPECT_EQ (bitsOf (data), juce::String ("700"));
    EXPECT_EQ (bitsOf (localData.getBackupFolder()), juce::String ("700"));
}

TEST_F (LocalDataTest, AFailedBackupImportsNothing)
{
    // A file where the backup folder should be: the copy cannot go there.
    writeFile (localData.getBackupFolder(), "in the way");
    // A regular file at the backup path makes the backup copy fail. The import must stop before
    // the data is touched and leave that file as it was.
    const auto before = snapshot (data);
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());

    const auto outcome = localData.importFrom (package);
    EXPECT_FALSE (outcome.succeeded);
    EXPECT_EQ (outcome.title, "Local data import failed");
    EXPECT_TRUE (outcome.message.contains ("Nothing was imported; the local data is as it was."));
    EXPECT_EQ (snapshot (data), before);
    EXPECT_EQ (localData.getBackupFolder().loadFileAsString(), "in the way");
}

TEST_F (LocalDataTest, AStaleTemporaryFolderNeverLeaksIntoAnImport)
{
    // A temporary folder left over from an earlier run, holding its own global.conf and another
    // file.
    const auto stale = localData.getTemporaryFolder();
    writeFile (stale.getChildFile ("global.conf"), "<stale/>");
    writeFile (stale.getChildFile ("stale.conf"), "stale");

    // Its "global.conf" does not make a package without one valid ...
    const auto withoutGlobal = writePackage (outside ("a.zip"), PackageBuilder().add ("other.conf", "x").bytes());
    // A package without global.conf stays invalid even though the stale folder has one, so
    // validity comes from the package itself and not from the folder it is unpacked into.
    EXPECT_EQ (localData.importFrom (withoutGlobal).title, "Invalid local data package");

    // ... and its files do not join a valid one.
    writeFile (stale.getChildFile ("stale.conf"), "stale");
    // After a successful import the data holds only the package's global.conf; nothing of the
    // stale folder joins it.
    const auto valid = writePackage (outside ("b.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());
    EXPECT_TRUE (localData.importFrom (valid).succeeded);
    EXPECT_EQ (snapshot (data), (Snapshot { { "global.conf", "<new/>" } }));
}

namespace
{
    /** The data beside an earlier backup and an exported package, which a
        failed export or import leaves as they were, and the start of what
        it says of each. */
    class FailedLocalDataTest : public LocalDataTest
    {
    protected:
        // An earlier backup file and an older package exist before every test, so expectAsItWas
        // can prove a failed action left both untouched.
        FailedLocalDataTest()
        {
            writeFile (backup.getChildFile ("earlier.txt"), "an earlier backup");
            writeFile (package, "an older package");
        }

        /** Takes what expectAsItWas() compares with, once the data is arranged. */
        void keepAsItIs()
        {
            // Must be called after the test adds its own files and before the action runs, because
            // these snapshots are what expectAsItWas compares against.
            before = snapshot (data);
            backupBefore = snapshot (backup);
        }

        // Besides data, backup and package, checks two more things. Only the data folder and its
        // backup may sit beside the data, and no .partial file may remain in the temporary folder,
        // so neither a work folder nor a half-written package survives the failure.
        void expectAsItWas (const std::string& name) const
        {
            EXPECT_EQ (snapshot (data), before) << name;
            EXPECT_EQ (snapshot (backup), backupBefore) << name;
            EXPECT_EQ (package.loadFileAsString(), "an older package") << name;
            EXPECT_EQ (besides (data), (std::set<juce::String> { "Brisvane Labs", "Brisvane Labs.old" })) << name;
            EXPECT_EQ (temporary.folder.getNumberOfChildFiles (juce::File::findFiles, "*.partial"), 0) << name;
        }

        static juce::String quoted (const juce::File& file)   { return "\"" + file.getFullPathName() + "\""; }

        // The import's work folders. unpacked receives the extracted package; newBackup, the
        // backup's name plus ".new", is where the new backup is built before it takes the backup's
        // place.
        const juce::File backup { localData.getBackupFolder() }, package { outside ("export.zip") };
        const juce::File unpacked { localData.getTemporaryFolder() }, newBackup { data.getSiblingFile ("Brisvane Labs.old.new") };

        // Each failing stage has its own message start. Tests append ": ", the cause and the
        // matching ending: packageKept for export and dataKept for import.
        const juce::String notWritten { "The package could not be written to " + quoted (package) };
        const juce::String packageKept { " A file of that name was left as it was." };
        const juce::String notUnpacked { "The package could not be unpacked into " + quoted (unpacked) };
        const juce::String notBackedUp { "The present local data could not be backed up into " + quoted (backup) };
        const juce::String dataKept { " Nothing was imported; the local data is as it was." };

        Snapshot before, backupBefore;
    };
}

TEST_F (FailedLocalDataTest, AFullDiskOrAFileSizeLimitIsNamedWithTheFolderOrFileAndLeavesEverythingAsItWas)
{
    // 64 KiB, four times the 16 KiB that FileSizeLimit allows, so copying or unpacking this file
    // crosses the limit.
    const auto big = zeros (64 * 1024);
    data.getChildFile ("big.bin").replaceWithData (big.getData(), big.getSize());
    keepAsItIs();

    // small holds only tiny files, so with it only a full-disk sync can fail. large carries the 64
    // KiB file, so unpacking it crosses the size limit.
    const auto small = writePackage (outside ("small.zip"), PackageBuilder().add ("global.conf", "<new/>")
                                                                            .add ("presets/two.xml", "two").bytes());
    const auto large = writePackage (outside ("large.zip"), PackageBuilder().add ("global.conf", "<new/>")
                                                                            .add ("big.bin", big).bytes());

    const juce::String full (": the disk is full."), tooLarge (": a file would be larger than the system allows.");

    struct Case
    {
        const char* name;
        bool sizeLimit;
        std::function<bool (const std::filesystem::path&)> fullAtSync;
        std::function<LocalData::Outcome (const LocalData&)> run;
        juce::String title, message;
    };

    // Fails no sync, for the cases whose failure comes from the file-size limit instead.
    const auto none = [] (const std::filesystem::path&) { return false; };
    const auto exportIt = [&] (const LocalData& l) { return l.exportTo (package); };
    const auto importSmall = [&] (const LocalData& l) { return l.importFrom (small); };

    // Each case picks either a full disk at the sync of one path, or a size limit during the run,
    // and gives the stage the message must name.
    const Case cases[] = {
        { "the package synced on a full disk", false, [] (auto& path) { return path.extension() == ".partial"; }, exportIt,
          "Local data export failed", notWritten + full + packageKept },
        { "the package beyond the file-size limit", true, none, exportIt,
          "Local data export failed", notWritten + tooLarge + packageKept },
        { "the unpacked files synced on a full disk", false, [&] (auto& path) { return path == FileTree::toPath (unpacked); },
          importSmall, "Local data import failed", notUnpacked + full + dataKept },
        { "an unpacked file beyond the file-size limit", true, none, [&] (const LocalData& l) { return l.importFrom (large); },
          "Local data import failed", notUnpacked + tooLarge + dataKept },
        { "the new backup synced on a full disk", false, [&] (auto& path) { return isIn (path, newBackup); },
          importSmall, "Local data import failed", notBackedUp + full + dataKept },
    };

    for (const auto& c : cases)
    {
        RecordingFileCalls calls;
        // Fails with ENOSPC only those syncs on the case's chosen path, so the message must name a
        // full disk together with the stage that path belongs to.
        calls.before = [&] (const Call& call)
        {
            return call.syncs() && c.fullAtSync (call.path) ? std::make_error_code (std::errc::no_space_on_device)
                                                             : std::error_code();
        };

        // The limit lives only inside this lambda. It is lifted before the assertions and
        // expectAsItWas read or write anything.
        const auto outcome = [&]
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit.emplace();

            // A LocalData built with the recording calls routes its file operations through the
            // hook above.
            return c.run (LocalData (data, calls));
        }();

        EXPECT_FALSE (outcome.succeeded) << c.name;
        EXPECT_EQ (outcome.title, c.title) << c.name;
        EXPECT_EQ (outcome.message, c.message) << c.name;
        expectAsItWas (c.name);
    }
}

TEST_F (FailedLocalDataTest, EveryOtherCauseIsNamedInTheSystemsWordsWithTheFolderWrittenOrTheFileReadAndLeavesEverythingAsItWas)
{
    keepAsItIs();
    const auto newPackage = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>")
                                                                               .add ("presets/two.xml", "two").bytes());

    struct Place
    {
        const char* name;
        bool exports;
        std::function<bool (const Call&)> fails;
        std::function<juce::String (const juce::String& cause)> message;
    };

    // Builds a predicate for one call kind on one exact path. The path is converted once and
    // captured by value, so the predicate does not depend on file outliving it.
    const auto at = [] (const char* kind, const juce::File& file)
    {
        return [kind, path = FileTree::toPath (file)] (const Call& call) { return call.kind == kind && call.path == path; };
    };
    const auto ourData = data.getChildFile ("presets/one.xml");
    // For each place, exports chooses exportTo or importFrom, and message builds the expected text
    // around the cause's words. Those words are expected exactly as the system words the error.
    const Place places[] = {
        { "making the folder to unpack into", false, at ("makeFolder", unpacked),
          [&] (auto& cause) { return "The folder " + quoted (unpacked) + " could not be prepared: " + cause + "." + dataKept; } },
        { "making a folder of the package", false, at ("makeFolder", unpacked.getChildFile ("presets")),
          [&] (auto& cause) { return notUnpacked + ": " + cause + "." + dataKept; } },
        { "writing a file of the package", false, at ("open", unpacked.getChildFile ("global.conf")),
          [&] (auto& cause) { return notUnpacked + ": " + cause + "." + dataKept; } },
        { "making the new backup", false, at ("makeFolder", newBackup),
          [&] (auto& cause) { return notBackedUp + ": " + cause + "." + dataKept; } },
        { "reading the earlier backup", false, at ("open", backup.getChildFile ("earlier.txt")),
          [&] (auto& cause) { return notBackedUp + ": " + quoted (backup.getChildFile ("earlier.txt")) + " could not be read: " + cause + "." + dataKept; } },
        { "reading the data to back it up", false, at ("open", ourData),
          [&] (auto& cause) { return notBackedUp + ": " + quoted (ourData) + " could not be read: " + cause + "." + dataKept; } },
        { "writing the new backup", false, at ("open", newBackup.getChildFile ("presets/one.xml")),
          [&] (auto& cause) { return notBackedUp + ": " + cause + "." + dataKept; } },
        { "reading the data to export it", true, at ("open", ourData),
          [&] (auto& cause) { return "The local data could not be read.\n\n" + quoted (ourData) + " could not be read: " + cause + "."; } },
        { "writing the package", true, [] (const Call& call) { return call.kind == "open" && call.path.extension() == ".partial"; },
          [&] (auto& cause) { return notWritten + ": " + cause + "." + packageKept; } },
    };

    struct Cause { std::errc error; const char* words; };
    // EDQUOT has no std::errc name, so it is cast. Each cause's words must appear verbatim, for
    // example "permission denied" for EACCES.
    const Cause causes[] = { { std::errc (EDQUOT), "disk quota exceeded" }, { std::errc::permission_denied, "permission denied" },
                             { std::errc::read_only_file_system, "read-only file system" }, { std::errc::io_error, "input/output error" } };

    for (const auto& place : places)
    {
        for (const auto& cause : causes)
        {
            const auto name = std::string (place.name) + ", " + cause.words;
            // Set once the place is reached, so a place the action never touches cannot pass the
            // case without failing anything.
            bool failed = false;

            RecordingFileCalls calls;
            calls.before = [&] (const Call& call)
            {
                const bool here = place.fails (call);
                failed = failed || here;
                return here ? std::make_error_code (cause.error) : std::error_code();
            };

            const LocalData failing (data, calls);
            const auto outcome = place.exports ? failing.exportTo (package) : failing.importFrom (newPackage);

            // Asserted first: if the chosen call never happened, the remaining checks would test
            // nothing.
            ASSERT_TRUE (failed) << name;
            EXPECT_FALSE (outcome.succeeded) << name;
            EXPECT_EQ (outcome.title, place.exports ? "Local data export failed" : "Local data import failed") << name;
            EXPECT_EQ (outcome.message, place.message (cause.words)) << name;
            expectAsItWas (name);
        }
    }
}

TEST_F (LocalDataTest, ImportSyncsEachNewFolderWholeWithItsBitsBeforeItTakesItsPlaceAndTheirFolderAfterEachSwap)
{
    const auto backup = localData.getBackupFolder();
    const auto unpacked = localData.getTemporaryFolder();
    const auto newBackup = data.getSiblingFile ("Brisvane Labs.old.new");
    const auto parent = FileTree::toPath (data.getParentDirectory());
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>")
                                                                            .add ("presets/two.xml", "two").bytes());

    // Bits of the data folder that no new folder has of itself.
    ::chmod (FileTree::toPath (data).c_str(), 0750);

    // Each file and folder of `folder` as it is now, by path relative to it, and its bits.
    using Look = std::pair<std::set<juce::String>, juce::String>;
    // A folder's look is its set of relative paths together with its bits. Compared at sync time
    // with the final place, it proves the folder was already complete and carried its final mode
    // when it was synced.
    const auto lookOf = [] (const juce::File& folder)
    {
        std::set<juce::String> names;
        for (const auto& entry : snapshot (folder))
            names.insert (entry.first);
        return Look { names, bitsOf (folder) };
    };

    struct Case { const char* name; std::errc exchangeError; };
    // An exchange error of 0 lets the exchange succeed. EINVAL makes the import fall back to two
    // renames, and both paths are held to the same ordering.
    const Case cases[] = { { "folders exchanged", std::errc() }, { "two renames instead", std::errc::invalid_argument } };

    for (const auto& c : cases)
    {
        // Each case starts from a fresh earlier backup, because the previous case's import
        // replaced it.
        FileTree::remove (backup);
        writeFile (backup.getChildFile ("earlier.txt"), "an earlier backup");

        // What each folder synced held at the time.
        std::map<std::filesystem::path, Look> whenSynced;
        RefusedExchange calls (c.exchangeError);
        // Wraps the refusing hook. It records each syncfs target's look at that moment, then
        // returns refuse's result so the exchange error still applies.
        calls.before = [&, refuse = calls.before] (const Call& call)
        {
            if (call.kind == "syncfs")
                whenSynced.emplace (call.path, lookOf (juce::File (call.path.string())));

            return refuse (call);
        };

        ASSERT_TRUE (LocalData (data, calls).importFrom (package).succeeded) << c.name;

        const auto& log = calls.calls;
        // Returns the index of the first call in the log that matches, or log.size() when none
        // does.
        const auto first = [&] (auto&& matches)
        {
            return (size_t) (std::find_if (log.begin(), log.end(), matches) - log.begin());
        };

        // A swap is the first call that moves either the new folder or its place. That covers both
        // an exchange and the first rename of the fallback.
        const auto firstMoving = [&] (const juce::File& folder, const juce::File& place)
        {
            return first ([&] (auto& call) { return call.moves (FileTree::toPath (folder)) || call.moves (FileTree::toPath (place)); });
        };

        const auto backupSwap = firstMoving (newBackup, backup), dataSwap = firstMoving (unpacked, data);
        // The backup must be swapped in before the data is swapped, so the previous data is
        // already held by the backup when it leaves the data folder.
        ASSERT_LT (backupSwap, dataSwap) << c.name;

        // Each new folder is synced, complete and with its final bits, before it moves.
        struct NewFolder { juce::File folder, place; size_t swap; };

        for (const auto& n : { NewFolder { newBackup, backup, backupSwap }, NewFolder { unpacked, data, dataSwap } })
        {
            // Each new folder's file system must be synced, with a syncfs on that folder, before
            // its swap. At that moment the folder must already look like its final place, and the
            // place must end with the data folder's bits, 750.
            const Call sync { "syncfs", FileTree::toPath (n.folder), {} };
            EXPECT_LT (first ([&] (auto& call) { return call == sync; }), n.swap) << c.name;
            EXPECT_EQ (whenSynced[sync.path], lookOf (n.place)) << c.name;
            EXPECT_EQ (bitsOf (n.place), juce::String ("750")) << c.name;
        }

        // Their folder is synced after the backup's swap, before the data's, and last.
        std::vector<size_t> parentSyncs;
        // Collects the syncs of the parent folder. There must be exactly two: one between the
        // backup's swap and the data's swap, and one as the very last call, so each swap is made
        // durable.
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i] == Call { "sync", parent, {} })
                parentSyncs.push_back (i);

        ASSERT_EQ (parentSyncs.size(), 2u) << c.name;
        EXPECT_GT (parentSyncs[0], backupSwap) << c.name;
        EXPECT_LT (parentSyncs[0], dataSwap) << c.name;
        EXPECT_EQ (parentSyncs[1], log.size() - 1) << c.name;
    }
}

TEST_F (LocalDataTest, TheSyncsOfAnImportDoNotGrowWithItsFiles)
{
    const auto syncsOfImport = [&] (int files)
    {
        PackageBuilder builder;
        builder.add ("global.conf", "<new/>");
        // Spreads the files over ten folders, presets0 to presets9, so the import also makes many
        // folders.
        for (int i = 1; i < files; ++i)
            builder.add ("presets" + juce::String (i % 10) + "/" + juce::String (i) + ".xml", "preset");

        // Over data and a backup of as many files, by the same names.
        const auto package = writePackage (outside ("new.zip"), builder.bytes());
        // An unrecorded import first leaves data and a backup with the same names, so the recorded
        // import replaces folders of full size.
        EXPECT_TRUE (localData.importFrom (package).succeeded) << files;

        RecordingFileCalls calls;
        EXPECT_TRUE (LocalData (data, calls).importFrom (package).succeeded) << files;
        return std::count_if (calls.calls.begin(), calls.calls.end(), [] (auto& call) { return call.syncs(); });
    };

    // A sync of each new folder's file system and one of their folder after each swap.
    EXPECT_EQ (syncsOfImport (1), 4);
    EXPECT_EQ (syncsOfImport (InputLimits::maxPackageEntries), 4);
}

TEST_F (LocalDataTest, ExportSyncsThePackageBeforeItsRenameAndItsFolderAfter)
{
    const auto package = outside ("export.zip");
    RecordingFileCalls calls;
    ASSERT_TRUE (LocalData (data, calls).exportTo (package).succeeded);

    // The calls that follow the reading of the data.
    const auto& log = calls.calls;
    // The first call on a .partial path marks where writing the package starts; all reading of the
    // data comes before it.
    const auto written = std::find_if (log.begin(), log.end(), [] (const Call& call) { return call.path.extension() == ".partial"; });
    ASSERT_NE (written, log.end());
    const auto partial = written->path;
    // The expected tail, and nothing after it: open the partial file, sync it, rename it over the
    // package, then sync the package's folder, the temporary folder here, so the rename lasts.
    EXPECT_EQ (std::vector<Call> (written, log.end()), (std::vector<Call> { { "open", partial, {} },
                                                                            { "sync", partial, {} },
                                                                            { "rename", partial, FileTree::toPath (package) },
                                                                            { "sync", FileTree::toPath (temporary.folder), {} } }));
}

//==============================================================================
// The import's folder swaps on a file system that cannot exchange two folders,
// and the process ending between the two renames that stand in for it.

TEST_F (LocalDataTest, WhereFoldersCannotBeExchangedTwoRenamesStandInAndOtherErrorsChangeNothing)
{
    // EINVAL and ENOTSUP say the file system cannot exchange, so the import falls back to renames
    // and succeeds. EXDEV and EACCES are real failures that must leave data and backup unchanged.
    struct Case { std::errc error; bool imported; };
    const Case cases[] = { { std::errc::invalid_argument, true }, { std::errc::function_not_supported, true },
                           { std::errc::cross_device_link, false }, { std::errc::permission_denied, false } };

    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());
    const auto backup = localData.getBackupFolder();

    for (const auto& c : cases)
    {
        // Data and backup are rebuilt in every case, because a successful case replaced both.
        FileTree::remove (backup);
        writeFile (backup.getChildFile ("earlier.txt"), "an earlier backup");
        FileTree::remove (data);
        writeFile (data.getChildFile ("global.conf"), "<preferences/>");
        writeFile (data.getChildFile ("presets/one.xml"), "one");
        const auto before = snapshot (data);
        const auto backupBefore = snapshot (backup);

        const RefusedExchange calls (c.error);
        const auto outcome = LocalData (data, calls).importFrom (package);
        const auto name = std::make_error_code (c.error).message();

        EXPECT_EQ (outcome.succeeded, c.imported) << name << ": " << outcome.message;
        const Snapshot imported { { "global.conf", "<new/>" } };
        EXPECT_EQ (snapshot (data), c.imported ? imported : before) << name;

        // On success the backup is the earlier backup merged with the previous data, the same
        // merge the import test above expects.
        auto expectedBackup = backupBefore;
        if (c.imported)
            expectedBackup.insert (before.begin(), before.end());
        EXPECT_EQ (snapshot (backup), expectedBackup) << name;

        // Nothing is left beside them.
        EXPECT_EQ (data.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2) << name;
    }
}

TEST (LocalDataCrash, NoCrashBetweenTheRenamesAndNoRestartLosesThePreviousData)
{
    // The processor's own data folder, since a restart is a processor starting.
    const juce::File data (getDataFolder ({}));
    // Works on the real data folder a processor would use. Each case therefore clears data,
    // set-aside and backup first, and the test removes them at the end.
    const LocalData localData (data);
    const auto setAside = localData.getSetAsideFolder();
    const auto backup = localData.getBackupFolder();
    const auto userPresets = data.getChildFile ("BVR Vantelle.conf");
    // A preset the user would lose. Searching for its name shows where the previous data went.
    const juce::String mine ("<BrisvaneLabs><presets><preset slot=\"9\" _Name_=\"Mine\"/></presets></BrisvaneLabs>");

    struct Case
    {
        const char* name;
        std::function<void()> afterCrash;
        bool dataBackBeforeImport, imported;
    };

    // A restart puts the set-aside data back before the import. Without a restart, the import must
    // recover it itself. A writer that recreated the folder blocks the import, so the previous
    // data stays in set-aside.
    const Case cases[] = {
        { "restart, then import", [] { const BvrSilvaranAudioProcessor restarted; }, true, true },
        { "import without a restart", [] {}, false, true },
        { "a writer that does not put the data back made the folder anew", [&]
          {
              writeFile (data.getChildFile ("global.conf"), "<BrisvaneLabs/>");
              writeFile (userPresets, "<BrisvaneLabs/>");
          }, false, false },
    };

    for (const auto& c : cases)
    {
        for (const auto& folder : { data, setAside, backup })
            FileTree::remove (folder);

        writeFile (data.getChildFile ("global.conf"), "<BrisvaneLabs><sliderMode>linear</sliderMode></BrisvaneLabs>");
        writeFile (userPresets, mine);
        const auto package = writePackage (data.getSiblingFile ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());

        // Killed once the data went aside, before the new data takes its place.
        RefusedExchange calls (std::errc::invalid_argument);
        // Throws just as the unpacked folder is about to be renamed to the data folder. That
        // happens after the fallback's first rename has moved the data aside.
        calls.before = [&, refuse = calls.before] (const RecordingFileCalls::Call& call)
        {
            if (call == RecordingFileCalls::Call { "rename", FileTree::toPath (localData.getTemporaryFolder()), FileTree::toPath (data) })
                throw SimulatedCrash();

            return refuse (call);
        };

        EXPECT_THROW (LocalData (data, calls).importFrom (package), SimulatedCrash) << c.name;
        // At this point the data folder is missing, so the previous data survives only where the
        // import moved it.
        ASSERT_FALSE (data.exists()) << c.name;

        c.afterCrash();
        // Only the restart case puts the user's presets back before the next import.
        EXPECT_EQ (userPresets.loadFileAsString().contains ("Mine"), c.dataBackBeforeImport) << c.name;

        const auto outcome = localData.importFrom (package);
        EXPECT_EQ (outcome.succeeded, c.imported) << c.name << ": " << outcome.message;

        // The user's presets are where the message says.
        const auto keeper = c.imported ? backup : setAside;
        EXPECT_TRUE (outcome.message.contains ("\"" + keeper.getFullPathName() + "\"")) << c.name << ": " << outcome.message;
        EXPECT_TRUE (keeper.getChildFile ("BVR Vantelle.conf").loadFileAsString().contains ("Mine")) << c.name;
        EXPECT_TRUE (keeper.getChildFile ("global.conf").loadFileAsString().contains ("linear")) << c.name;
    }

    for (const auto& folder : { data, setAside, backup })
        FileTree::remove (folder);
}

TEST (LocalDataCrash, AStartAfterAKillAtAnyRenameOfTheTwoSwapsLeavesABackupAndTheNextImportGoesOn)
{
    // The processor's own data folder, since a start is a processor starting.
    const juce::File data (getDataFolder ({}));
    const LocalData localData (data);
    const auto backup = localData.getBackupFolder();
    // Gives the paths of the data folder's work siblings by suffix, so each kill point can clear
    // all of them.
    const DataFolderTarget target (data);
    TemporaryFolder temporary;
    const auto package = writePackage (temporary.folder.getChildFile ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());
    const Snapshot previous { { "BVR Vantelle.conf", "mine" }, { "global.conf", "<previous/>" } };
    const Snapshot imported { { "global.conf", "<new/>" } };

    // Where folders cannot be exchanged: the backup's swap takes renames 1 to
    // 3, the data's 4 to 6; the process is killed before one of them.
    for (int killedAt = 1; killedAt <= 6; ++killedAt)
    {
        // Removes the data folder (empty suffix) and every work sibling, so each kill point starts
        // from the same state.
        for (const auto* suffix : { "", DataFolderTarget::temporary, DataFolderTarget::backup, DataFolderTarget::newBackup,
                                    DataFolderTarget::setAside, DataFolderTarget::backupSetAside })
            FileTree::remove (target.getSibling (suffix));

        for (const auto& [name, text] : previous)
            writeFile (data.getChildFile (name), text);

        writeFile (backup.getChildFile ("earlier.txt"), "earlier");

        RefusedExchange calls (std::errc::invalid_argument);
        int renames = 0;
        // Counts renames and throws at the killedAt-th, before that rename happens. Every rename
        // of both fallback swaps is therefore tried as a kill point.
        calls.before = [&, refuse = calls.before] (const Call& call)
        {
            if (call.kind == "rename" && ++renames == killedAt)
                throw SimulatedCrash();

            return refuse (call);
        };

        EXPECT_THROW (LocalData (data, calls).importFrom (package), SimulatedCrash) << killedAt;

        // Runs start-up recovery. Afterwards the data must be wholly the previous data or wholly
        // the imported data, never a mix, and the earlier backup file must be intact.
        settleInterruptedImport();

        const auto afterStart = snapshot (data);
        EXPECT_TRUE (afterStart == previous || afterStart == imported) << killedAt;
        EXPECT_EQ (backup.getChildFile ("earlier.txt").loadFileAsString(), "earlier") << killedAt;

        // Whatever the kill point, the next import must succeed. The backup must still hold the
        // previous presets file, and only data and backup may remain beside each other.
        const auto outcome = localData.importFrom (package);
        EXPECT_TRUE (outcome.succeeded) << killedAt << ": " << outcome.message;
        EXPECT_EQ (snapshot (data), imported) << killedAt;
        EXPECT_EQ (backup.getChildFile ("BVR Vantelle.conf").loadFileAsString(), "mine") << killedAt;
        EXPECT_EQ (besides (data), (std::set<juce::String> { "Brisvane Labs", "Brisvane Labs.old" })) << killedAt;
    }

    for (const auto& folder : { data, backup })
        FileTree::remove (folder);
}

TEST_F (LocalDataTest, AFullDiskDuringTheBackupLeavesTheEarlierBackupAsItWas)
{
    const auto backup = localData.getBackupFolder();
    writeFile (backup.getChildFile ("BVR Vantelle.conf"), "an earlier backup");
    writeFile (backup.getChildFile ("big.bin"), "an earlier big file");
    // 64 KiB of data under a 16 KiB limit, so copying it into the new backup fails partway.
    const auto big = zeros (64 * 1024);
    data.getChildFile ("big.bin").replaceWithData (big.getData(), big.getSize());

    const auto backupBefore = snapshot (backup);
    const auto before = snapshot (data);
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());

    // Writes beyond 16 KiB fail as on a full disk (EFBIG instead of ENOSPC).
    const auto outcome = [&]
    {
        const FileSizeLimit fullDisk;
        return localData.importFrom (package);
    }();

    EXPECT_FALSE (outcome.succeeded);
    EXPECT_EQ (outcome.message, "The present local data could not be backed up into \"" + backup.getFullPathName()
                                  + "\": a file would be larger than the system allows. Nothing was imported; the local data is as it was.");
    // The earlier backup, including its own big.bin, is unchanged, so the new backup is built
    // beside the old one and never copied over it.
    EXPECT_EQ (snapshot (backup), backupBefore);
    EXPECT_EQ (snapshot (data), before);
    // Only data and backup remain in the parent; the half-built new backup is gone.
    EXPECT_EQ (data.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

//==============================================================================
// A data folder that is a link, as when the configuration lives in a
// repository of dotfiles: every action works where it leads, the link stays.
class LinkedLocalDataTest : public LocalDataTest
{
protected:
    // Moves the fixture's data under dotfiles and puts a link at the old path. It also adds a link
    // inside the target to an outside folder, which no action may follow.
    LinkedLocalDataTest()
    {
        target.getParentDirectory().createDirectory();
        std::filesystem::rename (data.getFullPathName().toStdString(), target.getFullPathName().toStdString());
        makeLink (data, target);
        writeFile (outside ("secret/key"), "secret");
        makeLink (target.getChildFile ("linkedFolder"), outside ("secret"));
    }

    // The link still leads to the same target, the outside secret is intact, and the link is alone
    // in its parent, so no backup or work folder was made beside the link.
    void expectLinkKept() const
    {
        EXPECT_EQ (std::filesystem::read_symlink (data.getFullPathName().toStdString()).string(),
                   target.getFullPathName().toStdString());
        EXPECT_EQ (outside ("secret/key").loadFileAsString(), "secret");

        // Nothing was made beside the link.
        EXPECT_EQ (data.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
    }

    const juce::File target { temporary.folder.getChildFile ("dotfiles/Brisvane Labs") };
    // The target's contents as the fixture leaves them. A snapshot shows a link as "-> " plus its
    // target, and a folder as "<folder>".
    const Snapshot targetData { { "BVR Vantelle.conf", "<BrisvaneLabs/>" }, { "global.conf", "<preferences/>" },
                                { "linkedFolder", "-> " + outside ("secret").getFullPathName() },
                                { "presets", "<folder>" }, { "presets/one.xml", "one" } };
};

TEST_F (LinkedLocalDataTest, ExportPacksTheFilesWhereTheLinkLeads)
{
    const auto package = outside ("export.zip");
    ASSERT_TRUE (localData.exportTo (package).succeeded);

    std::set<juce::String> names;
    for (const auto& entry : readEntries (readPackage (package)))
        names.insert (entry.name);

    // The files are read through the data link, but linkedFolder, a link inside the target, is
    // left out.
    EXPECT_EQ (names, (std::set<juce::String> { "BVR Vantelle.conf", "global.conf", "presets/one.xml" }));
    expectLinkKept();
}

TEST_F (LinkedLocalDataTest, ImportReplacesWhatIsWhereTheLinkLeadsWithTheBackupBesideIt)
{
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());
    // The backup goes beside the target, not beside the link, and getBackupFolder already reports
    // that place.
    const auto backup = target.getSiblingFile ("Brisvane Labs.old");
    EXPECT_EQ (localData.getBackupFolder(), backup);

    const auto outcome = localData.importFrom (package);

    EXPECT_TRUE (outcome.succeeded) << outcome.message;
    EXPECT_EQ (outcome.message, "The local data package has been imported. Note that the previous local data can be "
                                "recovered from the folder \"" + backup.getFullPathName() + "\".");
    EXPECT_EQ (snapshot (target), (Snapshot { { "global.conf", "<new/>" } }));

    auto backedUp = targetData;
    // The backup holds the previous data without the inner link.
    backedUp.erase ("linkedFolder");
    EXPECT_EQ (snapshot (backup), backedUp);

    expectLinkKept();
    // Only the target and its backup sit beside the target.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);
}

TEST_F (LinkedLocalDataTest, DeletionEmptiesTheFolderWhereTheLinkLeads)
{
    // Deletion empties the target but keeps it as a folder, so the link still leads somewhere and
    // the folder can still be shown.
    const auto outcome = localData.deleteAll();

    EXPECT_TRUE (outcome.succeeded) << outcome.message;
    EXPECT_EQ (outcome.title, "Local data deleted");
    EXPECT_TRUE (target.isDirectory());
    EXPECT_EQ (snapshot (target), Snapshot());
    expectLinkKept();
    EXPECT_TRUE (localData.canShowFolder());
}

TEST (LinkedLocalData, TheWorkFoldersTakeTheDataFolderNameAndLeaveTheUsersFoldersBesideTheTargetAlone)
{
    // The processor's own data folder, since a start is a processor starting.
    const juce::File data (getDataFolder ({}));
    TemporaryFolder temporary;
    const auto dotfiles = temporary.folder.getChildFile ("dotfiles");
    // The target is named "config", unlike the data folder, so names built from the target's name
    // can be told apart from those built from the data folder's name.
    const auto target = dotfiles.getChildFile ("config");
    writeFile (target.getChildFile ("global.conf"), "<preferences/>");
    writeFile (target.getChildFile ("presets/one.xml"), "one");
    FileTree::remove (data);
    data.getParentDirectory().createDirectory();
    makeLink (data, target);

    // Folders named like work folders but built from the target's name. They belong to the user;
    // every step must leave them as they were, because the work folders take the data folder's
    // name.
    const juce::StringArray usersFolders { "config.temp", "config.old", "config.old.new", "config.replaced", "config.old.replaced" };
    const auto usersOwn = [&]
    {
        std::vector<Snapshot> folders;
        for (const auto& name : usersFolders)
            folders.push_back (snapshot (dotfiles.getChildFile (name)));
        return folders;
    };

    const LocalData localData (data);
    const auto package = temporary.folder.getChildFile ("export.zip");
    // The backup is named after the data folder and placed beside the target.
    const auto backup = dotfiles.getChildFile ("Brisvane Labs.old");

    struct Step { const char* name; std::function<void()> run; };
    const Step steps[] = {
        { "export", [&] { EXPECT_TRUE (localData.exportTo (package).succeeded); } },
        { "import", [&]
          {
              const auto imported = localData.importFrom (package);
              EXPECT_TRUE (imported.succeeded) << imported.message;
              EXPECT_TRUE (imported.message.endsWith ("\"" + backup.getFullPathName() + "\".")) << imported.message;
              EXPECT_EQ (snapshot (backup), (Snapshot { { "global.conf", "<preferences/>" }, { "presets", "<folder>" },
                                                        { "presets/one.xml", "one" } }));
          } },
        { "delete", [&] { EXPECT_TRUE (localData.deleteAll().succeeded); } },
        { "a start with the target empty", [&]
          {
              // A start with an empty target must bring nothing back and must not touch the user's
              // folders.
              settleInterruptedImport();
              EXPECT_EQ (snapshot (target), Snapshot());
          } },
    };

    for (const auto& step : steps)
    {
        // Recreated before every step, so a change made by any single step shows up.
        for (const auto& name : usersFolders)
        {
            FileTree::remove (dotfiles.getChildFile (name));
            writeFile (dotfiles.getChildFile (name + "/global.conf"), "the user's own " + name);
        }

        const auto before = usersOwn();
        step.run();
        EXPECT_EQ (usersOwn(), before) << step.name;
    }

    // Beside the target: the user's folders and the backup, nothing else.
    std::set<juce::String> beside, expected { "config", "Brisvane Labs.old" };
    for (const auto& entry : juce::RangedDirectoryIterator (dotfiles, false, "*", juce::File::findFilesAndDirectories))
        beside.insert (entry.getFile().getFileName());
    for (const auto& name : usersFolders)
        expected.insert (name);

    EXPECT_EQ (beside, expected);
    FileTree::remove (data);
}

TEST_F (LocalDataTest, ALinkToAFolderNamedOnlyLikeTheDataFolderIsWorkedOnLikeAnyOther)
{
    // A target whose name only extends the data folder's name. It must not be taken for a backup
    // or work folder; every action works on it, and the backup goes beside it.
    const auto target = outside ("dotfiles/Brisvane Labs.2024");
    target.getParentDirectory().createDirectory();
    std::filesystem::rename (FileTree::toPath (data), FileTree::toPath (target));
    makeLink (data, target);

    EXPECT_FALSE (localData.checkExportable().has_value());
    EXPECT_TRUE (localData.canShowFolder());
    EXPECT_TRUE (localData.exportTo (outside ("export.zip")).succeeded);

    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());
    const auto imported = localData.importFrom (package);
    EXPECT_TRUE (imported.succeeded) << imported.message;
    EXPECT_EQ (snapshot (target), (Snapshot { { "global.conf", "<new/>" } }));
    // The previous preset lands in the backup beside the target.
    EXPECT_EQ (target.getSiblingFile ("Brisvane Labs.old/presets/one.xml").loadFileAsString(), "one");

    EXPECT_TRUE (localData.deleteAll().succeeded);
    EXPECT_EQ (snapshot (target), Snapshot());
}

TEST_F (LocalDataTest, ALinkThatLeadsToNoPlaceForTheDataIsRefusedByEveryAction)
{
    struct Case { const char* name; juce::File linkTarget; juce::String reason; };
    // Each refusal message starts by naming the link. The case adds why its target is no place for
    // the data, and each action adds its own ending.
    const auto self = "The local data folder \"" + data.getFullPathName() + "\" is a link";
    const Case cases[] = {
        { "to nothing", outside ("gone"), self + " that leads to no folder." },
        { "to a file", outside ("file.txt"), self + " to \"" + outside ("file.txt").getFullPathName() + "\", which is not a folder." },
        { "to its own folder", data.getParentDirectory(),
          self + " to \"" + data.getParentDirectory().getFullPathName() + "\", which holds the link itself or your home folder." },
        { "to the backup beside it", data.getSiblingFile ("Brisvane Labs.old"),
          self + " to \"" + data.getSiblingFile ("Brisvane Labs.old").getFullPathName()
            + "\", which is named as the backup and the work folders beside it are." },
    };

    // A file for the file case and a backup for the backup case. The data folder itself is removed
    // so makeLink can put each case's link at its path.
    writeFile (outside ("file.txt"), "a file");
    writeFile (data.getSiblingFile ("Brisvane Labs.old/global.conf"), "<backup/>");
    FileTree::remove (data);
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());

    for (const auto& c : cases)
    {
        makeLink (data, c.linkTarget);
        // A snapshot of the whole temporary folder. Every action must refuse without changing
        // anything anywhere under it.
        const auto before = snapshot (temporary.folder);

        const auto exported = localData.checkExportable();
        ASSERT_TRUE (exported.has_value()) << c.name;
        EXPECT_EQ (exported->message, c.reason + " Nothing was exported.") << c.name;
        // exportTo refuses with the same message checkExportable gave.
        EXPECT_EQ (localData.exportTo (outside ("export.zip")).message, exported->message) << c.name;

        const auto imported = localData.importFrom (package);
        EXPECT_EQ (imported.title, "Local data import failed") << c.name;
        EXPECT_EQ (imported.message, c.reason + " Nothing was imported; the local data is as it was.") << c.name;

        const auto deleted = localData.deleteAll();
        EXPECT_EQ (deleted.title, "Deletion of local data failed") << c.name;
        EXPECT_EQ (deleted.message, c.reason + " Nothing was deleted.") << c.name;

        EXPECT_FALSE (localData.canShowFolder()) << c.name;
        EXPECT_EQ (snapshot (temporary.folder), before) << c.name;
        // The link is removed so the next case can make its own at the same path.
        FileTree::remove (data);
    }
}

//==============================================================================
TEST_F (LocalDataTest, DeletionRemovesTheFolderButNothingALinkPointsTo)
{
    writeFile (outside ("secret/key"), "secret");
    // A link inside the data to an outside folder. Deletion must remove the link without emptying
    // the folder it leads to.
    makeLink (data.getChildFile ("linkedFolder"), outside ("secret"));

    // Data an unfinished import set aside would come back at the next start.
    writeFile (localData.getSetAsideFolder().getChildFile ("global.conf"), "<set aside/>");

    // Deletion also removes the set-aside folder, so data there cannot return at the next start.
    const auto outcome = localData.deleteAll();
    EXPECT_TRUE (outcome.succeeded);
    EXPECT_EQ (outcome.title, "Local data deleted");
    EXPECT_EQ (outcome.message, "Local data has been deleted.");
    EXPECT_FALSE (data.exists());
    EXPECT_FALSE (localData.getSetAsideFolder().exists());
    EXPECT_EQ (outside ("secret/key").loadFileAsString(), "secret");

    // Nothing to delete is no failure.
    EXPECT_TRUE (localData.deleteAll().succeeded);
    // With nothing left there is no folder to show.
    EXPECT_FALSE (localData.canShowFolder());
}

//==============================================================================
namespace
{
    /** Whether nobody, this process included, holds the configuration-file
        lock now. */
    bool configurationLockIsFree()
    {
        // Tries the lock with a zero timeout, so the probe never waits. If it gets the lock it
        // leaves again at once, so the probe itself holds nothing afterwards.
        ExclusiveFileLock probe (ConfigFile::ScopedLock::getLockFile());

        if (! probe.enter (0))
            return false;

        probe.exit();
        return true;
    }
}

TEST_F (LocalDataTest, ExportLetsTheLockGoBeforeItWritesAndSyncsThePackage)
{
    std::vector<bool> lockFreeAtEachSync;
    RecordingFileCalls calls;
    // Probes the lock at each sync. The two syncs are the package file and its folder, and both
    // must happen with the lock already released.
    calls.before = [&] (const RecordingFileCalls::Call& call)
    {
        if (call.kind == "sync")
            lockFreeAtEachSync.push_back (configurationLockIsFree());

        return std::error_code();
    };

    ASSERT_TRUE (LocalData (data, calls).exportTo (outside ("export.zip")).succeeded);
    EXPECT_EQ (lockFreeAtEachSync, (std::vector<bool> { true, true }));
}

TEST_F (LocalDataTest, TheFolderViewDoesNotWaitForTheLock)
{
    // Holds the configuration lock for the whole test. canShowFolder must answer without waiting,
    // so hasReleased stays false.
    const FileLockHeldElsewhere otherPlugin;

    EXPECT_TRUE (localData.canShowFolder());
    EXPECT_FALSE (otherPlugin.hasReleased());
}

TEST_F (LocalDataTest, ImportChecksThePackageBeforeItWaitsForTheLock)
{
    writeFile (outside ("not a package.zip"), "just text");
    const FileLockHeldElsewhere otherPlugin;

    // Text that is not a zip is refused while the lock is still held elsewhere, which proves the
    // package is checked before any wait for the lock.
    const auto outcome = localData.importFrom (outside ("not a package.zip"));

    EXPECT_EQ (outcome.title, "Invalid local data package");
    EXPECT_FALSE (otherPlugin.hasReleased());
}

TEST (LocalDataQuestions, DeletionAsksTwiceAndNamesTheUser)
{
    // The first question ends with the given user name in quotes, followed by the question. The
    // second question is fixed text with its own confirm label.
    const auto first = LocalData::firstDeletionQuestion ("Jane Doe");
    EXPECT_EQ (first.title, "Deletion of local data");
    EXPECT_TRUE (first.message.endsWith ("\"Jane Doe\".\n\nDo you really want to proceed?"));
    EXPECT_EQ (first.confirmText, "Yes");

    const auto second = LocalData::secondDeletionQuestion();
    EXPECT_EQ (second.title, "Confirm deletion of local data");
    EXPECT_EQ (second.message, "You are absolutely sure?");
    EXPECT_EQ (second.confirmText, "Yes, totally!");
}

//==============================================================================
// Permissions do not stop root: these run only for an ordinary user (the
// test run repeats them as one when it runs as root).
class UnprivilegedLocalData : public LocalDataTest
{
protected:
    // Root ignores permission bits, so the chmod-based failures below would not happen; under root
    // the test is skipped.
    void SetUp() override
    {
        if (geteuid() == 0)
            GTEST_SKIP() << "runs as root, where permissions do not bite; the unprivileged run covers it";
    }
};

TEST_F (UnprivilegedLocalData, AnExportWhoseWriteFailsLeavesTheOldPackage)
{
    // A read-only folder stops the export from creating its side file, so the export fails with
    // permission denied and the old package stays as it was.
    const auto folder = outside ("read-only");
    const auto package = folder.getChildFile ("export.zip");
    writeFile (package, "an older package");
    folder.setReadOnly (true);

    const auto outcome = localData.exportTo (package);
    EXPECT_FALSE (outcome.succeeded);
    EXPECT_EQ (outcome.title, "Local data export failed");
    EXPECT_EQ (outcome.message, "The package could not be written to \"" + package.getFullPathName()
                                  + "\": permission denied. A file of that name was left as it was.");
    EXPECT_EQ (package.loadFileAsString(), "an older package");
}

TEST_F (UnprivilegedLocalData, ImportFillsItsNewFoldersClosedAndGivesThemTheDataFolderBitsOnceFilledEvenWithoutWriteBits)
{
    // The usual umask, under which a folder made with the default mode is open to all.
    struct Umask
    {
        ~Umask()   { ::umask (previous); }
        const mode_t previous = ::umask (022);
    } umask;

    const auto backup = localData.getBackupFolder();
    const auto unpacked = localData.getTemporaryFolder();
    const auto newBackup = data.getSiblingFile ("Brisvane Labs.old.new");
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>")
                                                                            .add ("presets/two.xml", "two").bytes());

    // With no data folder to take bits from, the new one keeps those it was filled with.
    FileTree::remove (data);
    // With no previous data folder, the new one keeps 700, the closed mode it was filled with, not
    // 755 from the umask.
    ASSERT_TRUE (localData.importFrom (package).succeeded);
    EXPECT_EQ (bitsOf (data), juce::String ("700"));

    // The modes include 0555 and 0500, which lack owner write. The import must still fill such
    // folders and place them.
    for (const mode_t mode : { 0555, 0500, 0700, 0750 })
    {
        const auto bits = juce::String::formatted ("%o", mode);

        for (const auto& folder : { data, backup })
        {
            // Restores the owner bits first so remove_all can enter and delete folders that an
            // earlier mode closed. Errors are ignored because the folders may not exist yet.
            std::error_code ignored;
            std::filesystem::permissions (FileTree::toPath (folder), std::filesystem::perms::owner_all,
                                          std::filesystem::perm_options::add, ignored);
            std::filesystem::remove_all (FileTree::toPath (folder), ignored);
        }

        writeFile (data.getChildFile ("global.conf"), "<preferences/>");
        writeFile (data.getChildFile ("presets/one.xml"), "one");
        ::chmod (FileTree::toPath (data).c_str(), mode);

        std::set<juce::String> bitsWhenSynced;
        RecordingFileCalls calls;
        // Records the bits of unpacked or newBackup at every sync inside them. The only value ever
        // seen must be the final mode, so the bits are set after filling and before syncing.
        calls.before = [&] (const Call& call)
        {
            for (const auto& folder : { unpacked, newBackup })
                if (call.syncs() && isIn (call.path, folder))
                    bitsWhenSynced.insert (bitsOf (folder));

            return std::error_code();
        };

        // The second import replaces data and a backup that carry the bits.
        for (int i = 0; i < 2; ++i)
        {
            // Runs twice. The second import replaces a data folder and a backup that already carry
            // the mode, including the read-only ones.
            const auto outcome = LocalData (data, calls).importFrom (package);
            EXPECT_TRUE (outcome.succeeded) << bits << ": " << outcome.message;
        }

        EXPECT_EQ (bitsOf (data), bits);
        EXPECT_EQ (bitsOf (backup), bits);
        EXPECT_EQ (bitsWhenSynced, (std::set<juce::String> { bits })) << bits;
        EXPECT_EQ (snapshot (data), (Snapshot { { "global.conf", "<new/>" }, { "presets", "<folder>" }, { "presets/two.xml", "two" } })) << bits;
        EXPECT_EQ (besides (data), (std::set<juce::String> { "Brisvane Labs", "Brisvane Labs.old" })) << bits;
    }
}

TEST_F (UnprivilegedLocalData, AFailedDeletionSaysSo)
{
    // A read-only presets folder blocks the removal of its file, so deletion fails, names the data
    // folder, and leaves one.xml in place.
    const auto locked = data.getChildFile ("presets");
    locked.setReadOnly (true);

    const auto outcome = localData.deleteAll();
    EXPECT_FALSE (outcome.succeeded);
    EXPECT_EQ (outcome.title, "Deletion of local data failed");
    EXPECT_TRUE (outcome.message.contains (data.getFullPathName()));
    EXPECT_TRUE (locked.getChildFile ("one.xml").existsAsFile());
}

TEST_F (UnprivilegedLocalData, AFileOrFolderOfTheDataThatCannotBeReadIsNamedWithTheCause)
{
    const auto backup = localData.getBackupFolder();
    const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());
    const auto before = snapshot (data);

    struct Case { const char* name; juce::File closed; mode_t bits; };
    // bits restores each item's mode afterwards. Mode 0 makes a file unreadable and a folder
    // unlistable, and both must be named with the cause.
    const Case cases[] = { { "a file", data.getChildFile ("presets/one.xml"), 0644 }, { "a folder", data.getChildFile ("presets"), 0755 } };

    for (const auto& c : cases)
    {
        const auto unreadable = "\"" + c.closed.getFullPathName() + "\" could not be read: permission denied";
        ::chmod (FileTree::toPath (c.closed).c_str(), 0);

        const auto imported = localData.importFrom (package);
        const auto exported = localData.exportTo (outside ("export.zip"));
        ::chmod (FileTree::toPath (c.closed).c_str(), c.bits);

        EXPECT_EQ (imported.title, "Local data import failed") << c.name;
        EXPECT_EQ (imported.message, "The present local data could not be backed up into \"" + backup.getFullPathName() + "\": "
                                       + unreadable + ". Nothing was imported; the local data is as it was.") << c.name;
        EXPECT_EQ (exported.title, "Local data export failed") << c.name;
        EXPECT_EQ (exported.message, "The local data could not be read.\n\n" + unreadable + ".") << c.name;

        EXPECT_EQ (snapshot (data), before) << c.name;
        // Only the data folder sits beside it; the failed backup left no work folder.
        EXPECT_EQ (besides (data), (std::set<juce::String> { "Brisvane Labs" })) << c.name;
        EXPECT_FALSE (outside ("export.zip").exists()) << c.name;
    }
}

TEST_F (UnprivilegedLocalData, AFolderOfAnotherUserThatAnImportSwappedOutIsNamedWithItsOwnerAndTheCommandThatRemovesIt)
{
    // A data folder or a backup of root's in a folder of this user's, as a host
    // once run with sudo leaves it: only the unprivileged run, started as root,
    // can make one. The swap puts it where the import's work folder was.
    struct Case { const char* variable; const char* leftOver; };
    const Case cases[] = { { "VANTELLE_DATA_FOLDER_OF_ANOTHER_USER", "Brisvane Labs.temp" },
                           { "VANTELLE_BACKUP_OF_ANOTHER_USER", "Brisvane Labs.old.new" } };

    for (const auto& c : cases)
    {
        // The folders owned by root are prepared outside this test and passed in through
        // environment variables; without one the test is skipped.
        const auto* prepared = std::getenv (c.variable);

        if (prepared == nullptr)
            GTEST_SKIP() << "needs folders of root's, which the unprivileged run prepares";

        const juce::File othersData (prepared);
        const LocalData others (othersData);
        const auto leftOver = othersData.getSiblingFile (c.leftOver);
        const auto package = writePackage (outside ("new.zip"), PackageBuilder().add ("global.conf", "<new/>").bytes());
        // The remedy names the owner and gives an rm command with the left-over path in single
        // quotes.
        const auto remedy = "It belongs to the user \"root\". To remove it, run this command in a terminal:\n\nsudo rm -rf '"
                          + leftOver.getFullPathName() + "'";

        // The import goes through, and the folder it swapped out stays.
        const auto first = others.importFrom (package);
        EXPECT_TRUE (first.succeeded) << first.message;
        EXPECT_EQ (first.title, "Local data import complete") << c.leftOver;
        EXPECT_EQ (first.message, "The local data package has been imported. Note that the previous local data can be recovered from the folder \""
                                    + others.getBackupFolder().getFullPathName() + "\".\n\nThe folder \"" + leftOver.getFullPathName()
                                    + "\" could not be removed: permission denied. It must be gone before the next import.\n\n" + remedy);

        const auto dataBefore = snapshot (othersData);
        const auto backupBefore = snapshot (others.getBackupFolder());
        EXPECT_EQ (dataBefore, (Snapshot { { "global.conf", "<new/>" } })) << c.leftOver;

        // The second import finds the left-over folder, cannot remove it, and refuses before
        // changing either the data or the backup.
        const auto second = others.importFrom (package);
        EXPECT_FALSE (second.succeeded) << c.leftOver;
        EXPECT_EQ (second.title, "Local data import failed") << c.leftOver;
        EXPECT_EQ (second.message, "The folder \"" + leftOver.getFullPathName() + "\" is left from an earlier import and could not be removed: "
                                     "permission denied. Nothing was imported; the local data is as it was.\n\n" + remedy);
        EXPECT_EQ (snapshot (othersData), dataBefore) << c.leftOver;
        EXPECT_EQ (snapshot (others.getBackupFolder()), backupBefore) << c.leftOver;
    }
}
