// What another program (or a person) may leave in the data folder: things that
// are not regular files, damaged files, links and read-only files. Nothing
// blocks, nothing crashes, nothing is lost, and the user is told.
#include "tests/core/PresetTestSupport.h"

#include "core/DataFileNotices.h"
#include "core/GlobalParamList.h"
#include "core/InputLimits.h"
#include "core/RegularFile.h"
#include "tests/support/FolderSnapshot.h"

#include <filesystem>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace TestProduct;

namespace
{
    // Builds a file in the data folder from a name, and pathOf below gives its path as a
    // std::string for the POSIX calls.
    juce::File dataFile (const juce::String& name)   { return juce::File (getDataFolder (name)); }
    std::string pathOf (const juce::File& file)       { return file.getFullPathName().toStdString(); }

    /** Something that is not a regular file, made at a path. */
    struct Oddity
    {
        // Label streamed into every failed expectation, so a failure names the case.
        const char* name;
        // Creates the thing at the given file's path; the FIFO link case also creates a sibling
        // named pipe for the link to point at.
        std::function<void (const juce::File&)> make;
    };

    // Eight cases: a FIFO, a socket and a folder, plus links to a FIFO, to two device files, to
    // nothing and to themselves. The relative targets "pipe" and "nowhere" resolve inside the
    // folder that holds the link.
    const Oddity oddities[] = {
        { "FIFO",              [] (const juce::File& f) { ::mkfifo (pathOf (f).c_str(), 0644); } },
        { "link to a FIFO",    [] (const juce::File& f) { const auto pipe = f.getSiblingFile ("pipe");
                                                          ::mkfifo (pathOf (pipe).c_str(), 0644);
                                                          ::symlink ("pipe", pathOf (f).c_str()); } },
        { "link to /dev/zero", [] (const juce::File& f) { ::symlink ("/dev/zero", pathOf (f).c_str()); } },
        { "link to /dev/null", [] (const juce::File& f) { ::symlink ("/dev/null", pathOf (f).c_str()); } },
        { "socket",            [] (const juce::File& f) { const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
                                                          sockaddr_un address {};
                                                          address.sun_family = AF_UNIX;
                                                          // sun_path has a fixed size; copying one byte less
                                                          // than it into the zero-initialised address keeps a
                                                          // terminating NUL.
                                                          std::strncpy (address.sun_path, pathOf (f).c_str(), sizeof (address.sun_path) - 1);
                                                          ::bind (fd, reinterpret_cast<sockaddr*> (&address), sizeof (address));
                                                          ::close (fd); } },
        { "folder",            [] (const juce::File& f) { f.createDirectory(); } },
        { "link to nothing",   [] (const juce::File& f) { ::symlink ("nowhere", pathOf (f).c_str()); } },
        { "link to itself",    [] (const juce::File& f) { ::symlink (pathOf (f).c_str(), pathOf (f).c_str()); } },
    };

    /** A damaged content for a configuration file. */
    struct Damage
    {
        const char* name;
        // Returns the bytes to write; a case may also create files beside them, as the DOCTYPE
        // FIFO case does.
        std::function<std::string()> make;
    };

    // Nine contents: truncated XML, a wrong root element, DOCTYPEs naming a FIFO or a device, deep
    // nesting, a size past the cap, invalid UTF-8, an embedded NUL and an empty file. The NUL case
    // passes an explicit length of 19, so the three bytes after the NUL are kept.
    const Damage damages[] = {
        { "cut short",          [] { return std::string ("<BrisvaneLabs><mouseSensitivity>3</mouse"); } },
        { "another root",       [] { return std::string ("<Settings><mouseSensitivity>3</mouseSensitivity></Settings>"); } },
        { "DOCTYPE naming a FIFO", [] { const auto pipe = dataFile ("pipe");
                                        ::mkfifo (pathOf (pipe).c_str(), 0644);
                                        // The FIFO is made inside the data folder and named by its
                                        // absolute path. make runs after prepareFolder, so the
                                        // pipe is already there when the snapshot is taken.
                                        return "<!DOCTYPE BrisvaneLabs SYSTEM \"" + pathOf (pipe) + "\">"
                                               "<BrisvaneLabs><mouseSensitivity>3</mouseSensitivity></BrisvaneLabs>"; } },
        { "DOCTYPE naming /dev/zero", [] { return std::string ("<!DOCTYPE BrisvaneLabs SYSTEM \"/dev/zero\"><BrisvaneLabs/>"); } },
        { "100000 levels deep", [] { std::string text ("<BrisvaneLabs>");
                                     // 100000 opening tags, then as many closing ones: the XML is
                                     // well-formed but nested 100000 levels below the root.
                                     for (int i = 0; i < 100000; ++i) text += "<a>";
                                     for (int i = 0; i < 100000; ++i) text += "</a>";
                                     return text + "</BrisvaneLabs>"; } },
        { "larger than the cap", [] { std::string text ("<BrisvaneLabs><mouseSensitivity>3</mouseSensitivity><pad>");
                                      // The padding alone is maxDataFileBytes long, so the whole
                                      // text exceeds the cap by the length of the surrounding
                                      // tags.
                                      text.append ((size_t) InputLimits::maxDataFileBytes, 'x');
                                      return text + "</pad></BrisvaneLabs>"; } },
        { "broken UTF-8",       [] { return std::string ("<BrisvaneLabs><mouseSensitivity>3\xE2</mouseSensitivity></BrisvaneLabs>"); } },
        { "a NUL byte",         [] { return std::string ("<BrisvaneLabs/>\0<x>", 19); } },
        { "empty",              [] { return std::string(); } },
    };

    // Writes exactly the given bytes and creates the folder first. An ASSERT_TRUE in this void
    // helper returns from the helper only, not from the calling test.
    void writeBytes (const juce::File& file, const std::string& bytes)
    {
        file.getParentDirectory().createDirectory();

        // JUCE deletes a file it is asked to fill with nothing.
        if (bytes.empty())
            ASSERT_TRUE (file.deleteFile() && file.create().wasOk());
        else
            ASSERT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));
    }

    // The preferences file and the settings file; every hostile case is tried on each in turn, and
    // the tests treat global.conf as the preferences.
    const char* const fileNames[] = { "global.conf", "Test Product.conf" };

    /** Removes the data folder with whatever lies in it (JUCE's recursive delete skips broken links). */
    void clearDataFolder()
    {
        std::error_code ignored;
        // remove_all removes links themselves rather than their targets, so a link to a FIFO or to
        // /dev/zero is harmless here. The error_code overload keeps a failure from throwing.
        std::filesystem::remove_all (getDataFolder ({}).toStdString(), ignored);
    }

    struct HostileDataFilesTest : PresetFileTest
    {
        void TearDown() override
        {
            // Clears whatever oddity or damaged file the case left before the base fixture runs
            // its own teardown.
            clearDataFolder();
            PresetFileTest::TearDown();
        }

        /** The preferences and the settings as an instance sees them. */
        struct View
        {
            int mouseSensitivity = 0;
            juce::String uiScale;
        };

        /** What building a processor does with the data folder: it loads both
            files and completes the settings. */
        static View start()
        {
            // Releases the held settings document first, so each start begins as a new instance
            // would.
            SettingsStore::releaseDocument();

            View view;
            GlobalParamList preferences;
            const auto controller = makeController();
            SettingsStore::addSnapDefaults (*controller);

            view.mouseSensitivity = preferences.getParameter (GlobalParamList::mouseSensitivity).getValueInt();
            // This marker stays when get finds no ui_scale scale value, which lets the tests tell
            // an absent setting from one that was read.
            view.uiScale = "<absent>";
            SettingsStore::get (*controller, "ui_scale", "scale", {}, view.uiScale);
            return view;
        }

        struct Writes
        {
            // Each flag is true when that save succeeded; addedPreset keeps addUserPreset's
            // return, which the tests count as a failure when negative.
            bool setting = false, preference = false;
            int addedPreset = 0;
        };

        /** What an editor does: writes a setting, adds a user preset, saves a preference. */
        static Writes use()
        {
            Writes writes;
            GlobalParamList preferences;
            const auto controller = makeController();

            writes.setting = SettingsStore::set (*controller, "plot", "freeze", "1");
            writes.addedPreset = controller->addUserPreset ("Mine");
            // Changes a preference before the save, so that save has something to write.
            preferences.getParameter (GlobalParamList::useOpenGL).setValueFromText ("yes");
            writes.preference = preferences.save();
            return writes;
        }

        /** A data folder as a first start leaves it, with a preference and a setting of the user's. */
        static void prepareFolder()
        {
            // Starts from an empty folder, and start writes both files as a first run would. It
            // then stores 150 and 1.5, the values the hostile cases look for afterwards.
            clearDataFolder();
            start();

            GlobalParamList preferences;
            preferences.getParameter (GlobalParamList::mouseSensitivity).setValueFromText ("150");
            ASSERT_TRUE (preferences.save());
            ASSERT_TRUE (SettingsStore::set (*makeController(), "ui_scale", "scale", "1.5"));
            // Released so the next start reads the files from disk again.
            SettingsStore::releaseDocument();
        }

        // Records the folder's entries so that a later snapshot can be compared with it.
        static FolderSnapshot snapshot()   { return FolderSnapshot (getDataFolder ({}).toStdString()); }
    };
}

TEST_F (HostileDataFilesTest, NothingButARegularFileIsEverOpenedOrReplaced)
{
    const auto path = dataFile ("thing");

    for (const auto& oddity : oddities)
    {
        // Each oddity is made alone in a fresh folder; clearDataFolder removes the folder itself,
        // so the folder is created again.
        clearDataFolder();
        juce::File (getDataFolder ({})).createDirectory();
        oddity.make (path);
        const auto before = snapshot();

        // With a cap of 1000, the status must be notRegularFile whatever the thing holds,
        // /dev/zero included, whose bytes never end.
        EXPECT_EQ (RegularFile::read (path, 1000).status, RegularFile::ReadStatus::notRegularFile) << oddity.name;
        EXPECT_EQ (RegularFile::replace (path, "x", 1), RegularFile::WriteStatus::notRegularFile) << oddity.name;
        // The folder must be exactly as before, so replace neither wrote through the entry nor
        // swapped a new file in for it.
        EXPECT_TRUE (snapshot() == before) << oddity.name << "\n" << snapshot().toString();
    }

    clearDataFolder();
    EXPECT_EQ (RegularFile::read (path, 1000).status, RegularFile::ReadStatus::missing);

    // A five-byte regular file and a relative link to it: a link to a regular file is accepted,
    // unlike the oddities.
    writeBytes (path, "12345");
    ::symlink ("thing", pathOf (dataFile ("link")).c_str());

    for (const auto& file : { path, dataFile ("link") })
    {
        EXPECT_EQ (RegularFile::read (file, 5).status, RegularFile::ReadStatus::read);
        EXPECT_EQ (RegularFile::read (file, 5).bytes.toString(), "12345");
        // The cap is inclusive: five bytes fit a cap of 5, while a cap of 4 gives tooBig and
        // returns no partial bytes.
        EXPECT_EQ (RegularFile::read (file, 4).status, RegularFile::ReadStatus::tooBig);
        EXPECT_TRUE (RegularFile::read (file, 4).bytes.isEmpty());
    }
}

TEST_F (HostileDataFilesTest, FilesThatAreNotRegularAreNeverReadNorWritten)
{
    for (const auto& oddity : oddities)
    {
        for (const auto* name : fileNames)
        {
            const auto label = juce::String (oddity.name) + " as " + name;
            prepareFolder();
            ::unlink (pathOf (dataFile (name)).c_str());
            oddity.make (dataFile (name));

            const auto before = snapshot();
            const auto view = start();
            // Starting must leave the oddity and the folder untouched.
            EXPECT_TRUE (snapshot() == before) << label << "\n" << snapshot().toString();

            const bool isPreferences = juce::String (name) == "global.conf";
            // With the preferences unusable, the sensitivity is 100 rather than the saved 150,
            // while the settings still give 1.5. With the settings unusable, the preferences hold
            // and the setting reads as absent.
            EXPECT_EQ (view.mouseSensitivity, isPreferences ? 100 : 150) << label;
            EXPECT_EQ (view.uiScale, isPreferences ? "1.5" : "<absent>") << label;
            EXPECT_TRUE (DataFileNotices::get (dataFile (name)).contains ("is not a regular file")) << label;

            const auto writes = use();
            // Only writes to the unusable file fail. The preset follows the setting because user
            // presets are stored in the settings file, as the link test below shows.
            EXPECT_EQ (writes.preference, ! isPreferences) << label;
            EXPECT_EQ (writes.setting, isPreferences) << label;
            EXPECT_EQ (writes.addedPreset >= 0, isPreferences) << label;
            // The entry must still be the same after the failed writes.
            EXPECT_EQ (snapshot().entry (name), before.entry (name)) << label;
        }
    }
}

TEST_F (HostileDataFilesTest, DamagedFilesStayAsTheyAreUntilAPreferenceIsSaved)
{
    for (const auto& damage : damages)
    {
        for (const auto* name : fileNames)
        {
            const auto label = juce::String (damage.name) + " as " + name;
            prepareFolder();
            const auto bytes = damage.make();
            writeBytes (dataFile (name), bytes);

            const auto before = snapshot();
            const auto view = start();
            // Reading damaged content changes nothing on disk.
            EXPECT_TRUE (snapshot() == before) << label;

            const bool isPreferences = juce::String (name) == "global.conf";
            EXPECT_EQ (view.mouseSensitivity, isPreferences ? 100 : 150) << label;
            EXPECT_EQ (view.uiScale, isPreferences ? "1.5" : "<absent>") << label;
            EXPECT_TRUE (DataFileNotices::get (dataFile (name)).contains ("is damaged")) << label;

            const auto writes = use();
            // Unlike a non-regular file, a damaged preferences file does not stop a preference
            // from being saved.
            EXPECT_TRUE (writes.preference) << label;
            EXPECT_EQ (writes.setting, isPreferences) << label;
            EXPECT_EQ (writes.addedPreset >= 0, isPreferences) << label;

            // When global.conf was damaged, saving moves its exact bytes to global.conf.damaged
            // and writes a fresh file with one child per preference, and the notice is cleared.
            if (isPreferences)
            {
                // The damaged file is kept aside and replaced by the preferences alone.
                juce::MemoryBlock kept;
                dataFile ("global.conf.damaged").loadFileAsData (kept);
                EXPECT_TRUE (kept.matches (bytes.data(), bytes.size())) << label;
                const auto root = ConfigFile (dataFile (name)).read().root;
                ASSERT_NE (root, nullptr) << label;
                EXPECT_EQ (root->getNumChildElements(), GlobalParamList::numPreferences) << label;
                EXPECT_EQ (DataFileNotices::get (dataFile (name)), "") << label;
            }
            else
            {
                // A damaged settings file stays byte for byte, because both the setting and the
                // preset writes to it fail.
                EXPECT_EQ (snapshot().entry (name), before.entry (name)) << label;
            }
        }
    }
}

TEST_F (HostileDataFilesTest, WritesGoThroughLinksAndKeepPermissionBits)
{
    prepareFolder();

    // Both files moved elsewhere and linked from the data folder; one with bits of its own.
    const auto elsewhere = juce::File (getDataFolder ({})).getSiblingFile ("Elsewhere");
    elsewhere.createDirectory();

    for (const auto* name : fileNames)
    {
        ASSERT_TRUE (dataFile (name).moveFileTo (elsewhere.getChildFile (name)));
        // Absolute links from the data folder to the moved files, in a sibling folder that
        // TearDown does not clear.
        ASSERT_EQ (::symlink (pathOf (elsewhere.getChildFile (name)).c_str(), pathOf (dataFile (name)).c_str()), 0);
    }

    // Only the settings target gets 0640, so the mode check below shows that a write keeps the
    // target's own bits.
    ASSERT_EQ (::chmod (pathOf (elsewhere.getChildFile ("Test Product.conf")).c_str(), 0640), 0);

    const auto writes = use();
    EXPECT_TRUE (writes.setting);
    EXPECT_TRUE (writes.preference);
    EXPECT_GE (writes.addedPreset, 0);

    for (const auto* name : fileNames)
    {
        // The links are still links after the writes, so the writes went to the targets and did
        // not replace the links. No .damaged copy appears, since nothing was damaged.
        EXPECT_TRUE (dataFile (name).isSymbolicLink()) << name;
        EXPECT_FALSE (dataFile (juce::String (name) + ".damaged").exists()) << name;
    }

    const auto settings = ConfigFile (elsewhere.getChildFile ("Test Product.conf")).read().root;
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getChildByName ("plot")->getStringAttribute ("freeze"), "1");
    EXPECT_NE (settings->getChildByName ("presets"), nullptr);
    EXPECT_TRUE (juce::String (elsewhere.getChildFile ("global.conf").loadFileAsString()).contains ("<useOpenGL>yes"));

    struct stat info;
    ASSERT_EQ (::stat (pathOf (elsewhere.getChildFile ("Test Product.conf")).c_str(), &info), 0);
    // 07777 masks off the file-type bits and leaves the permission, setuid, setgid and sticky
    // bits.
    EXPECT_EQ (info.st_mode & 07777, 0640u);

    std::error_code ignored;
    // Elsewhere lies outside the data folder, so it is removed here.
    std::filesystem::remove_all (elsewhere.getFullPathName().toStdString(), ignored);
}

TEST_F (HostileDataFilesTest, AnUnusableSettingsFileIsReadAgainOnlyOnceItChanged)
{
    prepareFolder();
    // The XML is well-formed but has the wrong root, so the settings file is unusable.
    writeBytes (getConfFile(), "<Other/>");

    const auto controller = makeController();
    juce::String value;
    EXPECT_FALSE (SettingsStore::get (*controller, "ui_scale", "scale", {}, value));

    // While the file stays as it is, get neither reads it nor waits for its lock.
    FileLockHeldElsewhere otherUser;

    // A hundred gets while another holder keeps the file's lock: the holder must not have been
    // released, which would mean a get went for the file.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE (SettingsStore::get (*controller, "ui_scale", "scale", {}, value));

    EXPECT_FALSE (otherUser.hasReleased()) << "get went for the file";
    otherUser.release();

    // Mended, it is read again.
    writeBytes (getConfFile(), "<BrisvaneLabs><ui_scale scale=\"1.25\"/></BrisvaneLabs>");
    // The new content changes the file, so the next get reads it again and finds 1.25.
    EXPECT_TRUE (SettingsStore::get (*controller, "ui_scale", "scale", {}, value));
    EXPECT_EQ (value, "1.25");
}

TEST (UnprivilegedDataFiles, FilesWithoutWritePermissionAreNeitherWrittenNorReplaced)
{
    // Root ignores permission bits, so the test skips itself when run as root.
    if (::geteuid() == 0)
        GTEST_SKIP() << "needs an unprivileged user, for whom permissions hold: ctest runs it as nobody (core_unprivileged)";

    struct Case { mode_t mode; const char* notice; };
    // 0444 leaves both files readable but not writable; 0000 makes them unreadable as well.
    const Case cases[] = { { 0444, "is read-only" }, { 0000, "cannot be read" } };

    const auto folder = juce::File (getDataFolder ({})).getFullPathName().toStdString();

    for (const auto& c : cases)
    {
        clearDataFolder();
        HostileDataFilesTest::prepareFolder();

        for (const auto* name : fileNames)
            ASSERT_EQ (::chmod (pathOf (dataFile (name)).c_str(), c.mode), 0);

        const FolderSnapshot before (folder);
        const auto view = HostileDataFilesTest::start();
        const auto writes = HostileDataFilesTest::use();

        // Read-only preferences still give the saved 150; unreadable ones fall back to 100.
        EXPECT_EQ (view.mouseSensitivity, c.mode == 0 ? 100 : 150) << c.notice;
        EXPECT_FALSE (writes.setting) << c.notice;
        EXPECT_FALSE (writes.preference) << c.notice;
        EXPECT_EQ (writes.addedPreset, -1) << c.notice;
        // Every write fails, and the folder stays unchanged in both cases.
        EXPECT_TRUE (FolderSnapshot (folder) == before) << c.notice;

        for (const auto* name : fileNames)
            EXPECT_TRUE (DataFileNotices::get (dataFile (name)).contains (c.notice)) << name << " " << c.notice;
    }

    // Cleared by hand, because a plain TEST runs no fixture TearDown.
    clearDataFolder();
}
