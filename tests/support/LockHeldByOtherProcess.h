#pragma once

#include <juce_core/juce_core.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

/** Another process holding a file lock (another host, or a plug-in of the
    maker in one): a child process takes flock on the file and keeps it
    until the object goes. isHolding() is false when the child could not
    take it. */
class LockHeldByOtherProcess
{
public:
    explicit LockHeldByOtherProcess (const juce::File& lockFile)
    {
        const auto path = lockFile.getFullPathName().toStdString();
        int held[2], release[2];

        if (pipe (held) != 0 || pipe (release) != 0)
            return;

        child = fork();

        if (child == 0)
        {
            // Only async-signal-safe calls: the parent has threads.
            close (held[0]);
            close (release[1]);
            const int fd = open (path.c_str(), O_RDWR | O_CREAT, 0666);
            const char ok = fd >= 0 && flock (fd, LOCK_EX) == 0 ? 1 : 0;
            [[maybe_unused]] auto written = write (held[1], &ok, 1);
            char ignored;
            [[maybe_unused]] auto read = ::read (release[0], &ignored, 1);   // until the parent closes its end
            _exit (0);
        }

        close (held[1]);
        close (release[0]);
        releaseEnd = release[1];

        char ok = 0;
        holding = child > 0 && ::read (held[0], &ok, 1) == 1 && ok == 1;
        close (held[0]);
    }

    ~LockHeldByOtherProcess()
    {
        if (releaseEnd >= 0)
            close (releaseEnd);

        if (child > 0)
            waitpid (child, nullptr, 0);
    }

    bool isHolding() const noexcept   { return holding; }

    LockHeldByOtherProcess (const LockHeldByOtherProcess&) = delete;
    LockHeldByOtherProcess& operator= (const LockHeldByOtherProcess&) = delete;

private:
    pid_t child = -1;
    int releaseEnd = -1;
    bool holding = false;
};
