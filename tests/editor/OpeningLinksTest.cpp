// Opening web pages, mails and folders with the desktop's opener, played by
// stand-in programs: the address reaches it as one argument, nothing is left
// behind as a zombie in the host, and a failure is told.
#include "tests/editor/EditorTestSupport.h"

#include "editor/ChildProcessReaper.h"
#include "editor/DesktopLauncher.h"
#include "overlays/SharePresetOverlay.h"
#include "tests/overlays/PackageTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

using namespace ComponentTestSupport;

namespace
{
    /** The processes whose parent is this one, zombies included, from /proc. */
    juce::StringArray childProcesses()
    {
        juce::StringArray children;

        // JUCE's files see nothing of /proc: its sizes are 0 and its folders are not listed.
        std::error_code error;

        for (const auto& entry : std::filesystem::directory_iterator ("/proc", error))
        {
            // pid (name) state ppid ...: the name may hold spaces and parentheses.
            std::ifstream file (entry.path() / "stat");
            std::string line;
            std::getline (file, line);
            const juce::String stat (line);
            const auto fields = juce::StringArray::fromTokens (stat.fromLastOccurrenceOf (")", false, false).trim(), " ", {});

            if (fields.size() > 2 && fields[1].getIntValue() == (int) getpid())
                children.add (stat.upToLastOccurrenceOf (")", true, false) + " " + fields[0]);
        }

        return children;
    }

    /** Stand-in openers in a folder of their own. */
    struct Openers
    {
        /** A program that writes its arguments, one a line, and exits with the status. */
        juce::File make (const juce::String& name, int status) const
        {
            return makeScript (name, "for a in \"$@\"; do printf '%s\\n--\\n' \"$a\"; done > \""
                                       + arguments.getFullPathName() + "\"\nexit " + juce::String (status));
        }

        juce::File makeScript (const juce::String& name, const juce::String& body) const
        {
            const auto program = temporary.folder.getChildFile (name);
            program.replaceWithText ("#!/bin/sh\n" + body + "\n", false, false, "\n");
            chmod (program.getFullPathName().toRawUTF8(), 0755);
            return program;
        }

        PackageTestSupport::TemporaryFolder temporary;
        const juce::File arguments { temporary.folder.getChildFile ("arguments.txt") };
    };

    /** Waits on the message thread for the launch's end: whether it opened. */
    std::optional<bool> endOf (const std::function<void (DesktopLauncher::Ended)>& launch)
    {
        std::optional<bool> opened;
        launch ([&opened] (bool result) { opened = result; });
        pumpUntil ([&] { return opened.has_value(); });
        return opened;
    }
}

TEST (OpeningLinks, TheOpenerGetsTheAddressAsOneArgumentAndIsReaped)
{
    Openers openers;
    XdgDesktopLauncher launcher (openers.make ("opener", 0).getFullPathName());

    // Spaces, quotes and what a shell would run: all one argument, unchanged.
    const juce::String tricky ("https://example.com/a b?q=\"x\"&y='z';$(touch /tmp/pwned)`id`|echo");

    EXPECT_EQ (endOf ([&] (auto ended) { launcher.openAddress (juce::URL (tricky), ended); }), std::optional<bool> (true));
    EXPECT_EQ (openers.arguments.loadFileAsString(), juce::URL (tricky).toString (true) + "\n--\n");

    const juce::File folder ("/tmp/a folder with 'quotes' and $HOME");
    EXPECT_EQ (endOf ([&] (auto ended) { launcher.revealFolder (folder, ended); }), std::optional<bool> (true));
    EXPECT_EQ (openers.arguments.loadFileAsString(), folder.getFullPathName() + "\n--\n");

    EXPECT_TRUE (pumpUntil ([] { return childProcesses().isEmpty(); })) << childProcesses().joinIntoString (", ");
}

TEST (OpeningLinks, AnOpenerThatFailsOrCannotStartIsToldAndLeavesNoZombie)
{
    Openers openers;

    struct Case { const char* name; juce::String opener; juce::String address; };
    const Case cases[] = {
        { "exits with 3", openers.make ("failing", 3).getFullPathName(), "mailto:?subject=x" },
        { "missing", openers.temporary.folder.getChildFile ("missing").getFullPathName(), "mailto:?subject=x" },
        { "not in PATH", "no-such-opener-anywhere", "https://example.com" },
        { "an option", openers.make ("unused", 0).getFullPathName(), "--help" },
    };

    for (const auto& c : cases)
    {
        openers.arguments.deleteFile();
        XdgDesktopLauncher launcher (c.opener);

        // A user clicking again and again.
        for (int click = 0; click < 5; ++click)
            EXPECT_EQ (endOf ([&] (auto ended) { launcher.openAddress (juce::URL (c.address), ended); }), std::optional<bool> (false))
                << c.name;

        EXPECT_TRUE (pumpUntil ([] { return childProcesses().isEmpty(); })) << c.name << ": " << childProcesses().joinIntoString (", ");
    }

    EXPECT_FALSE (openers.arguments.exists());   // "--help" never reached a program, the last case's
}

TEST (OpeningLinks, WhenTheLastInstanceGoesTheWaitEndsAtOnceAndALaterOneReapsWhatIsLeft)
{
    Openers openers;
    XdgDesktopLauncher browser (openers.makeScript ("browser", "exec sleep 60").getFullPathName());
    browser.openAddress (juce::URL ("https://example.com"), {});
    ASSERT_TRUE (pumpUntil ([] { return childProcesses().size() == 1; })) << childProcesses().joinIntoString (", ");

    // Returns although the opener still runs: a host unloading the plug-in must not wait for a browser.
    ChildProcessReaper::stop();

    const auto browserProcess = childProcesses()[0].getIntValue();
    kill (browserProcess, SIGKILL);

    XdgDesktopLauncher quick (openers.make ("quick", 0).getFullPathName());
    EXPECT_EQ (endOf ([&] (auto ended) { quick.openAddress (juce::URL ("https://example.com"), ended); }), std::optional<bool> (true));
    EXPECT_TRUE (pumpUntil ([] { return childProcesses().isEmpty(); })) << childProcesses().joinIntoString (", ");
}

//==============================================================================
// The share window's e-mail through the desktop's own launcher, with xdg-open
// played by a program that fails, as on a desktop without a mail program.
namespace
{
    struct ShareMailTest : EditorTest
    {
        ShareMailTest()
        {
            previousPath = std::getenv ("PATH");
            openers.make ("xdg-open", 3);
            setenv ("PATH", (openers.temporary.folder.getFullPathName() + ":" + previousPath).toRawUTF8(), 1);
        }

        ~ShareMailTest() override
        {
            setenv ("PATH", previousPath.toRawUTF8(), 1);
        }

        Openers openers;
        juce::String previousPath;
    };
}

TEST_F (ShareMailTest, WithoutAMailProgramTheBannerSaysSoAndNoZombieStays)
{
    PlatformServices desktop { platform.clipboard, PlatformServices::desktop().launcher, platform.notifier,
                               platform.fileDialogs, platform.identity };
    TestEditor editor (processor, desktop);
    editor.showOverlay (BrisvaneLabsEditor::shareStateItem, nullptr);

    auto* share = dynamic_cast<SharePresetOverlay*> (editor.currentOverlay);
    ASSERT_NE (share, nullptr);

    for (int click = 0; click < 3; ++click)
    {
        share->buttonClicked (&share->emailButton);

        EXPECT_TRUE (pumpUntil ([&] { return editor.infoBanner != nullptr; })) << click;
        ASSERT_NE (editor.infoBanner, nullptr);
        EXPECT_EQ (editor.infoBanner->getText(), "No mail program could be opened. Use \"Copy to Clipboard\" instead.");
        EXPECT_TRUE (pumpUntil ([] { return childProcesses().isEmpty(); })) << childProcesses().joinIntoString (", ");
    }

    EXPECT_TRUE (openers.arguments.loadFileAsString().startsWith ("mailto:?subject=BVR%20Vantelle%20Preset&body="));
}
