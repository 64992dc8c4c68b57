/*
 * Starts the opener with posix_spawnp, using attributes and file actions built anew for each call,
 * and hands the child to ChildProcessReaper. A failure before the spawn is posted to the message
 * thread, so onEnded never runs inside the call. The reaper's ending becomes the opened flag: only
 * a failure within openerPatienceMs counts as not opened. LaunchProblem supplies the banner texts
 * and an ending that shows one when nothing opened.
 */
#include "editor/DesktopLauncher.h"

#include "editor/ChildProcessReaper.h"

#include <juce_events/juce_events.h>

#include <csignal>

#include <fcntl.h>
#include <spawn.h>

// environ is passed through so the opener inherits the host's environment.
extern char** environ;

namespace
{
    /** Attributes of the opener's process: signals as a new program has them,
        and a process group of its own, so that a signal to the host's group
        (Ctrl+C in its terminal) does not reach the browser it starts. */
    struct SpawnAttributes
    {
        SpawnAttributes()
        {
            posix_spawnattr_init (&attributes);

            sigset_t none, all;
            sigemptyset (&none);
            sigfillset (&all);
            // The child starts with no blocked signals and every signal at its default action.
            posix_spawnattr_setsigmask (&attributes, &none);
            posix_spawnattr_setsigdefault (&attributes, &all);
            // Group 0 puts the child in a new group whose id is its own pid.
            posix_spawnattr_setpgroup (&attributes, 0);
            // The attributes above take effect only with these flags set.
            posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
        }

        ~SpawnAttributes()   { posix_spawnattr_destroy (&attributes); }

        posix_spawnattr_t attributes;
    };

    /** No input, and none of the host's files past the standard ones. */
    struct SpawnFiles
    {
        SpawnFiles()
        {
            posix_spawn_file_actions_init (&actions);
            posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            // Every descriptor above stderr is closed in the child.
            posix_spawn_file_actions_addclosefrom_np (&actions, STDERR_FILENO + 1);
        }

        ~SpawnFiles()   { posix_spawn_file_actions_destroy (&actions); }

        posix_spawn_file_actions_t actions;
    };

    // The result is posted even on immediate failure, so onEnded always arrives later on the
    // message thread.
    void tell (const DesktopLauncher::Ended& onEnded, bool opened)
    {
        if (onEnded)
            juce::MessageManager::callAsync ([onEnded, opened] { onEnded (opened); });
    }
}

XdgDesktopLauncher::XdgDesktopLauncher (juce::String openerProgram) : opener (std::move (openerProgram))
{
}

void XdgDesktopLauncher::openAddress (const juce::URL& address, Ended onEnded)
{
    open (address.toString (true), std::move (onEnded));
}

void XdgDesktopLauncher::revealFolder (const juce::File& folder, Ended onEnded)
{
    open (folder.getFullPathName(), std::move (onEnded));
}

void XdgDesktopLauncher::open (const juce::String& argument, Ended onEnded)
{
    // Something that starts like an option is never handed over as one.
    if (argument.isEmpty() || argument.startsWithChar ('-'))
        return tell (onEnded, false);

    // The copies outlive the spawn, and data() gives the non-const char pointers that argv needs.
    std::string program = opener.toStdString(), what = argument.toStdString();
    char* const arguments[] = { program.data(), what.data(), nullptr };

    const SpawnAttributes attributes;
    const SpawnFiles files;
    pid_t child = 0;

    // A nonzero return means the program could not be started, for example when it is not found
    // through PATH.
    if (posix_spawnp (&child, program.c_str(), &files.actions, &attributes.attributes, arguments, environ) != 0)
        return tell (onEnded, false);

    const auto started = juce::Time::getMillisecondCounter();

    ChildProcessReaper::watch (child, [onEnded, started] (ChildProcessReaper::Ending ending)
    {
        // An opener exiting with status 4 after 2 s gives false. The same failure after 40 s, or
        // an unknown ending, gives true.
        const bool failedSoon = ending == ChildProcessReaper::Ending::failed
                             && juce::Time::getMillisecondCounter() - started < openerPatienceMs;

        if (onEnded)
            onEnded (! failedSoon);
    });
}

DesktopLauncher::Ended LaunchProblem::showWhenNotOpened (ShowLaunchProblem show, juce::String text)
{
    // An empty show, or an ending that opened something, shows nothing.
    return [show = std::move (show), text = std::move (text)] (bool opened)
    {
        if (! opened && show)
            show (text);
    };
}

juce::String LaunchProblem::shareMail()
{
    // The text refers to the share window's "Copy to Clipboard" button.
    return "No mail program could be opened. Use \"Copy to Clipboard\" instead.";
}

juce::String LaunchProblem::mailTo (const juce::String& address)
{
    return "No mail program could be opened. Write to " + address + " instead.";
}

juce::String LaunchProblem::webPage (const juce::String& address)
{
    return "No web browser could be opened. Visit " + address + " instead.";
}

juce::String LaunchProblem::folder (const juce::File& folder)
{
    return "No file manager could be opened. Open " + folder.getFullPathName() + " instead.";
}
