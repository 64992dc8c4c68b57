#pragma once

#include <juce_core/juce_core.h>

#include <functional>

#include <sys/types.h>

/**
    Waits for the programs the editor starts (the desktop's opener) and reaps
    them, so that none stays behind as a zombie in the host's process.

    The waiting happens on a thread of its own, "reaper", which runs only
    while a program is waited for and sleeps in poll() on the programs'
    process descriptors meanwhile: the message thread never waits, and no
    SIGCHLD handler is installed, since the host owns the signals. A program
    that someone else reaped (a host that reaps every child, or ignores
    SIGCHLD) counts as ended with an unknown status.

    When the last processor of the process goes the waiting stops; programs
    still running then are left to the host. Any thread.
*/
namespace ChildProcessReaper
{
    enum class Ending
    {
        succeeded,  // exited with status 0
        failed,     // exited with another status, or was killed by a signal
        unknown     // reaped elsewhere
    };

    /** Reaps the child once it ends, then calls onEnded with how it ended,
        on the message thread. */
    void watch (pid_t child, std::function<void (Ending)> onEnded);

    /** Stops waiting and ends the thread; a later watch starts it again. */
    void stop();
}
