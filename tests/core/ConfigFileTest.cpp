/*
 * Checks ConfigFile's text helpers, its write and read round trip, the statuses it gives for
 * missing and damaged files, and its cross-process lock. The lock tests cover nesting on one
 * thread and blocking another thread. They also check that the message thread gives up at once
 * instead of waiting for a holder in this process or in another process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <juce_events/juce_events.h>

#include "core/ConfigFile.h"
#include "tests/core/PresetTestSupport.h"
#include "tests/support/LockHeldByOtherProcess.h"

TEST (ConfigFile, BooleanTextsFollowTheirFirstNonBlankCharacter)
{
    // Only the first non-blank character counts, so a leading space or tab is skipped.
    for (auto* text : { "1", "true", "T", " yes", "Y", "\ttrue" })
        EXPECT_TRUE (ConfigFile::parseBool (text)) << text;

    // "on" and "2" are false because their first characters are not ones that read as true; empty
    // and all-blank texts are false too.
    for (auto* text : { "0", "false", "no", "", " ", "on", "2" })
        EXPECT_FALSE (ConfigFile::parseBool (text)) << text;

    EXPECT_EQ (ConfigFile::formatBool (true), "1");
    EXPECT_EQ (ConfigFile::formatBool (false), "0");
}

TEST (ConfigFile, ChildrenAreFoundIgnoringLetterCase)
{
    // The two children differ only in case, so the lookup returns the first match in document
    // order (n is 1), and the text node is not a match.
    const auto root = juce::parseXML ("<BRISVANELABS>text<Presets n=\"1\"/><presets n=\"2\"/></BRISVANELABS>");
    ASSERT_NE (root, nullptr);

    EXPECT_TRUE (ConfigFile::hasName (*root, "BrisvaneLabs"));
    auto* presets = ConfigFile::findChild (*root, "presets");
    ASSERT_NE (presets, nullptr);
    EXPECT_EQ (presets->getIntAttribute ("n"), 1);
    EXPECT_EQ (ConfigFile::findChild (*root, "snap"), nullptr);
}

TEST (ConfigFile, WritesLongLinesWithCrLfAndReadsThemBack)
{
    const juce::TemporaryFile temp (".conf");
    const ConfigFile file (temp.getFile());

    juce::XmlElement root ("BrisvaneLabs");
    auto* section = root.createNewChildElement ("section");

    // Twenty attributes make the element's opening tag far longer than one line, so the writer has
    // to wrap it.
    for (int i = 0; i < 20; ++i)
        section->setAttribute ("attribute" + juce::String (i), "value " + juce::String (i));

    ASSERT_TRUE (file.write (root));

    const auto text = temp.getFile().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    // After every CR LF pair is removed, no lone CR or LF may be left.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";

    juce::StringArray lines;
    lines.addLines (text);
    // The element is at index 2 because two lines come before it, starting with the declaration.
    EXPECT_TRUE (lines[2].startsWith ("<BrisvaneLabs>"));
    EXPECT_TRUE (lines[3].startsWith ("  <section attribute0=")) << "two-space indent";
    EXPECT_GT (lines[3].length(), 200) << "wrapped near 255, not at JUCE's 60";
    EXPECT_LT (lines[3].length(), 300);
    EXPECT_TRUE (lines[4].trimStart().startsWith ("attribute")) << "the rest wraps onto the next line";

    // Passing false to isEquivalentTo makes attribute order matter, so wrapping must keep the
    // attributes in order.
    const auto readBack = file.read();
    ASSERT_EQ (readBack.status, ConfigFile::Status::read);
    EXPECT_TRUE (readBack.root->isEquivalentTo (&root, false));
}

TEST (ConfigFile, MissingOrDamagedFilesReadAsNothing)
{
    const juce::TemporaryFile temp (".conf");
    const ConfigFile file (temp.getFile());

    // The temporary file does not exist yet, so read reports it as missing and its modification
    // time is 0.
    EXPECT_EQ (file.read().status, ConfigFile::Status::missing);
    EXPECT_EQ (file.getModificationTime(), 0);

    // The mismatched closing tag makes the text unparseable.
    ASSERT_TRUE (temp.getFile().replaceWithText ("<a><b></a>"));
    EXPECT_EQ (file.read().status, ConfigFile::Status::damaged);
    EXPECT_GT (file.getModificationTime(), 0);

    // The copy is written beside the file with ".damaged" added to its name; the test deletes it
    // because the temporary file removes only itself.
    ASSERT_TRUE (file.keepDamagedCopy());
    EXPECT_EQ (file.getDamagedCopyFile().getFileName(), temp.getFile().getFileName() + ".damaged");
    EXPECT_EQ (file.getDamagedCopyFile().loadFileAsString(), "<a><b></a>");
    file.getDamagedCopyFile().deleteFile();
}

TEST (ConfigFile, TheLockKeepsOtherThreadsOutAndIsRecursive)
{
    std::atomic<bool> otherHasIt { false };
    std::thread other;

    {
        const ConfigFile::ScopedLock outer;
        ASSERT_TRUE (outer.isLocked());

        {
            const ConfigFile::ScopedLock inner;
            EXPECT_TRUE (inner.isLocked());
        }

        // The thread starts while the outer lock is held, so it cannot get the lock until that
        // scope ends.
        other = std::thread ([&]
        {
            const ConfigFile::ScopedLock lock;
            otherHasIt = lock.isLocked();
        });

        // The 100 ms pause gives the thread time to try; it must still be without the lock.
        juce::Thread::sleep (100);
        EXPECT_FALSE (otherHasIt.load());
    }

    // The thread is joined after the outer lock is released; by then it has the lock, so off the
    // message thread it waited instead of failing.
    other.join();
    EXPECT_TRUE (otherHasIt.load());
}

TEST (ConfigFile, TheMessageThreadDoesNotWaitForAnotherHolderOfTheLock)
{
    // The tests run on the message thread, where a host's user interface
    // would freeze while the lock is waited for.
    ASSERT_TRUE (juce::MessageManager::existsAndIsCurrentThread());

    {
        // A thread of this process (another instance saving a preset): the
        // holder keeps the lock for five seconds unless released.
        FileLockHeldElsewhere otherThread;
        // The holder is still within its five seconds, so an unlocked result here means the lock
        // gave up without waiting.
        const ConfigFile::ScopedLock lock;
        EXPECT_FALSE (lock.isLocked());
        EXPECT_FALSE (otherThread.hasReleased()) << "the message thread waited for the holder";
    }

    {
        // This holds the lock file from a separate process, not just another thread.
        const LockHeldByOtherProcess otherProcess (ConfigFile::ScopedLock::getLockFile());
        ASSERT_TRUE (otherProcess.isHolding());

        const ConfigFile::ScopedLock lock;
        EXPECT_FALSE (lock.isLocked());
    }

    // Both holders have released the lock, so it is now taken at once.
    const ConfigFile::ScopedLock free;
    EXPECT_TRUE (free.isLocked()) << "released by both holders";
}
