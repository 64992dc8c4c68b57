/*
 * Runs ConfigFolderCheck::run on real folders inside a temporary folder. Each test arranges files,
 * modes or symbolic links, runs the check with a user identity and a report that records warnings
 * and revealed folders, and then checks the report, the file modes or a snapshot of the whole
 * tree. The writable cases must leave everything as it was, apart from the folder itself. The
 * permission cases run only for an ordinary user, because modes do not stop root. The ownership
 * case uses a fixed identity, so the folder's owner and the logged-in user differ whoever runs the
 * test.
 */
#include <gtest/gtest.h>

#include "overlays/ConfigFolderCheck.h"
#include "tests/overlays/PackageTestSupport.h"
#include "tests/support/RecordingPlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace PackageTestSupport;

namespace
{
    // Shows nothing and only records each call, so a test can compare the exact messages and
    // revealed paths in the order they came.
    struct RecordingReport : ConfigFolderCheck::Report
    {
        void showWarning (const juce::String& message) override   { warnings.add (message); }
        void revealFolder (const juce::File& folder) override       { revealed.add (folder.getFullPathName()); }

        juce::StringArray warnings, revealed;
    };

    mode_t modeOf (const juce::File& file)
    {
        struct stat info;
        // lstat reads a link itself rather than its target, and the mask keeps the permission and
        // special bits only; a path it cannot read gives 0, which fails any expectation here
        // instead of crashing.
        return lstat (file.getFullPathName().toRawUTF8(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }

    void setMode (const juce::File& file, mode_t mode)
    {
        // The result of chmod is not checked; a failure would show up later as a wrong mode read
        // by modeOf.
        chmod (file.getFullPathName().toRawUTF8(), mode);
    }
}

TEST (ConfigFolderCheck, AWritableFolderLeavesNoTraceAndTouchesNothingThatWasThere)
{
    // Each case builds the config folder and, where needed, something outside it that a link
    // inside the folder points to, before the check runs.
    struct Case { const char* name; std::function<void (const juce::File& folder, const juce::File& outside)> arrange; };
    const Case cases[] = {
        { "a writable folder", [] (auto& folder, auto&) { writeFile (folder.getChildFile ("global.conf"), "x"); } },
        { "no folder yet", [] (auto&, auto&) {} },
        { "a file named .tmp", [] (auto& folder, auto&) { writeFile (folder.getChildFile (".tmp"), "the user's"); } },
        { "a folder named .tmp", [] (auto& folder, auto&)
          {
              writeFile (folder.getChildFile (".tmp/notes.txt"), "the user's");
              writeFile (folder.getChildFile (".tmp/deeper/more.txt"), "also the user's");
          } },
        { "a link named .tmp to a folder", [] (auto& folder, auto& outside)
          {
              writeFile (outside.getChildFile ("kept/inside.txt"), "x");
              folder.createDirectory();
              // A check that followed this link when it writes or deletes would change
              // kept/inside.txt outside the folder, and the snapshot would show it.
              makeLink (folder.getChildFile (".tmp"), outside.getChildFile ("kept"));
          } },
        { "a link named .tmp to nothing", [] (auto& folder, auto& outside)
          {
              folder.createDirectory();
              // The link's target does not exist, so a write through it would create
              // created-through-link outside the folder.
              makeLink (folder.getChildFile (".tmp"), outside.getChildFile ("created-through-link"));
          } },
    };

    for (const auto& c : cases)
    {
        TemporaryFolder temporary;
        const auto folder = temporary.folder.getChildFile ("Brisvane Labs");
        c.arrange (folder, temporary.folder);
        // The snapshot is taken after arranging, so only what the check itself changes can differ.
        const auto before = snapshot (temporary.folder);

        SystemUserIdentity identity;
        RecordingReport report;
        ConfigFolderCheck::run (folder, identity, report);

        EXPECT_TRUE (report.warnings.isEmpty()) << c.name;
        EXPECT_TRUE (report.revealed.isEmpty()) << c.name;
        EXPECT_TRUE (folder.isDirectory()) << c.name;

        // The folder entry is added so that the no-folder case, where the check creates the
        // folder, also compares equal; a test file left behind or any change to .tmp still
        // differs.
        auto expected = before;
        expected.emplace ("Brisvane Labs", "<folder>");
        EXPECT_EQ (snapshot (temporary.folder), expected) << c.name;
    }
}

TEST (ConfigFolderCheck, TheOwnershipCommandQuotesEachArgumentForTheShell)
{
    // The path holds a single quote, spaces, $, backticks and double quotes, and each must reach
    // chown literally.
    const juce::File folder ("/home/o'brien/.config/Brisvane Labs $HOME `x` \"q\"");

    // Each argument is wrapped in single quotes, and each quote inside it becomes '\'' (close,
    // escaped quote, reopen): o'brien turns into 'o'\''brien'.
    EXPECT_EQ (ConfigFolderCheck::makeOwnerWarning ("root", "o'brien", folder),
               "Warning: The config directory is currently owned by 'root'. To function properly, the owner should be "
               "'o'brien'. To fix it, run this command in a terminal:\n\n"
               "sudo chown -R 'o'\\''brien' '/home/o'\\''brien/.config/Brisvane Labs $HOME `x` \"q\"'");
}

//==============================================================================
// Permissions do not stop root: these run only for an ordinary user (the
// test run repeats them as one when it runs as root).
class UnprivilegedFolderCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() == 0)
            GTEST_SKIP() << "runs as root, where permissions do not bite; the unprivileged run covers it";
    }

    // Each test gets a fresh temporary folder and report; folder is only a path until the test or
    // the check creates it.
    TemporaryFolder temporary;
    const juce::File folder { temporary.folder.getChildFile ("Brisvane Labs") };
    RecordingReport report;
};

// Only the owner's write bit may be added, to folders and files alike: 0555 becomes 0755 and 0444
// becomes 0644.
TEST_F (UnprivilegedFolderCheck, AReadOnlyFolderGetsOnlyTheOwnersWriteBit)
{
    writeFile (folder.getChildFile ("global.conf"), "x");
    writeFile (folder.getChildFile ("presets/one.xml"), "x");
    writeFile (temporary.folder.getChildFile ("outside.conf"), "x");
    // link.conf points outside the folder; its target must keep 0444, so the check must not follow
    // links when it changes modes.
    makeLink (folder.getChildFile ("link.conf"), temporary.folder.getChildFile ("outside.conf"));

    for (const auto* path : { "global.conf", "presets/one.xml" })
        setMode (folder.getChildFile (path), 0444);

    setMode (temporary.folder.getChildFile ("outside.conf"), 0444);
    setMode (folder.getChildFile ("presets"), 0555);
    // The folder is made read-only last, after everything inside it has been written.
    setMode (folder, 0555);

    SystemUserIdentity identity;
    ConfigFolderCheck::run (folder, identity, report);

    EXPECT_TRUE (report.warnings.isEmpty());
    EXPECT_EQ (modeOf (folder), 0755u);
    EXPECT_EQ (modeOf (folder.getChildFile ("presets")), 0755u);
    EXPECT_EQ (modeOf (folder.getChildFile ("global.conf")), 0644u);
    EXPECT_EQ (modeOf (folder.getChildFile ("presets/one.xml")), 0644u);
    EXPECT_EQ (modeOf (temporary.folder.getChildFile ("outside.conf")), 0444u);
    // The three entries are global.conf, presets and link.conf.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 3);   // no test file left
}

// "\xC0\xAE" and "\xC0\xAF" are overlong forms of '.' and '/': decoded
// leniently, the name would lead out of the folder.
TEST_F (UnprivilegedFolderCheck, ANameThatIsNotUtf8LeadsNowhereOutsideTheFolder)
{
    const auto outside = temporary.folder.getChildFile ("outside.conf");
    writeFile (outside, "x");
    setMode (outside, 0444);
    ASSERT_TRUE (folder.createDirectory().wasOk());

    // The name is built with std::string and passed to open(), not made with juce::String, so its
    // bytes reach the file system exactly as written.
    const auto hostile = folder.getFullPathName().toStdString() + "/\xC0\xAE\xC0\xAE\xC0\xAFoutside.conf";
    const auto fd = open (hostile.c_str(), O_CREAT | O_WRONLY, 0444);
    ASSERT_GE (fd, 0);
    close (fd);
    setMode (folder, 0555);

    SystemUserIdentity identity;
    ConfigFolderCheck::run (folder, identity, report);

    // The folder still gets its write bit, while the file outside keeps 0444.
    EXPECT_EQ (modeOf (folder), 0755u);
    EXPECT_EQ (modeOf (outside), 0444u);
}

TEST_F (UnprivilegedFolderCheck, AFolderThatStaysUnwritableIsReportedAndShown)
{
    setMode (temporary.folder, 0555);   // the folder cannot even be created

    SystemUserIdentity identity;
    ConfigFolderCheck::run (folder, identity, report);

    // One warning names the path, and the folder is revealed once so the user can fix its rights.
    EXPECT_EQ (report.warnings, juce::StringArray ("Can't get write access to config directory: " + folder.getFullPathName()
                                                   + "\nPlease verify the access rights for your computer user."));
    EXPECT_EQ (report.revealed, juce::StringArray (folder.getFullPathName()));
}

TEST_F (UnprivilegedFolderCheck, AFolderOfAnotherUserGetsTheCommandThatGivesItBack)
{
    const auto otherFolder = temporary.folder.getChildFile ("it's here");
    otherFolder.createDirectory();
    setMode (otherFolder, 0555);

    // Whatever the real owner is, the fixed identity says bob owns the folder while alice is
    // logged in, so the check sees a folder owned by someone else.
    RecordingPlatform::FixedIdentity identity;
    identity.loginName = "alice";
    identity.ownerName = "bob";
    ConfigFolderCheck::run (otherFolder, identity, report);

    // Two warnings, in this order: the chown command, then the message that there is no access.
    ASSERT_EQ (report.warnings.size(), 2);
    EXPECT_EQ (report.warnings[0], ConfigFolderCheck::makeOwnerWarning ("bob", "alice", otherFolder));
    // The apostrophe in "it's here" is quoted the same way as in the ownership command test.
    EXPECT_TRUE (report.warnings[0].endsWith ("sudo chown -R 'alice' '" + temporary.folder.getFullPathName() + "/it'\\''s here'"));
    EXPECT_EQ (report.warnings[1], ConfigFolderCheck::makeNoAccessMessage (otherFolder));
    EXPECT_EQ (report.revealed, juce::StringArray (otherFolder.getFullPathName()));

    // What the user does not own is left as it was.
    EXPECT_EQ (modeOf (otherFolder), 0555u);
}
