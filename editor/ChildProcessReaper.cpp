/*
 * Reaps spawned child processes on one process-wide background thread and reports how each ended
 * on the message thread. watch adds the child, with a process descriptor where the kernel gives
 * one, and starts the thread if it is not running. Otherwise it writes to a wake pipe so the
 * running thread rebuilds its poll set. The thread polls the pipe and the descriptors, falling
 * back to a 250 ms timeout where a descriptor is missing. It checks every child with a
 * non-blocking waitpid and posts the callbacks of those that ended. stop is handed to
 * LastProcessorHooks so the thread ends with the last processor.
 */
#include "editor/ChildProcessReaper.h"

#include "core/LastProcessorHooks.h"

#include <juce_events/juce_events.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
    using Ending = ChildProcessReaper::Ending;

    // How often the thread looks again where it has no process descriptor to
    // sleep on (a kernel older than Linux 5.3).
    constexpr int lookAgainMs = 250;

    /** A descriptor that becomes readable when the process ends; -1 where the kernel has none. */
    int openProcessDescriptor (pid_t pid)
    {
       #ifdef SYS_pidfd_open
        // On failure this gives -1, which the thread treats as a child with no descriptor and
        // looks at again every lookAgainMs.
        return (int) syscall (SYS_pidfd_open, pid, 0);
       #else
        juce::ignoreUnused (pid);
        return -1;
       #endif
    }

    class Reaper
    {
    public:
        Reaper()
        {
            // The wake pipe lets watch and stop interrupt poll. Being non-blocking, a full pipe
            // never blocks wake and the drain loop ends. Without a pipe, run falls back to the
            // timeout.
            if (pipe2 (wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
                wakePipe[0] = wakePipe[1] = -1;
        }

        ~Reaper()
        {
            // The thread is joined before any descriptor is closed, so it never polls a closed
            // one.
            stop();

            for (const auto& child : children)
                if (child.descriptor >= 0)
                    close (child.descriptor);

            for (const auto fd : wakePipe)
                if (fd >= 0)
                    close (fd);
        }

        void watch (pid_t pid, std::function<void (Ending)> onEnded)
        {
            // controlLock keeps a concurrent watch and stop from joining or starting the thread at
            // the same time.
            const std::lock_guard<std::mutex> control (controlLock);

            {
                const std::lock_guard<std::mutex> sl (lock);
                children.push_back ({ pid, openProcessDescriptor (pid), std::move (onEnded) });

                // A running thread picks up the new child on its next pass once woken.
                if (running)
                    return wake();
            }

            // The thread ended by itself when it had no child left, or was stopped.
            if (thread.joinable())
                thread.join();

            // stopping is cleared so that a watch after stop starts the thread again.
            stopping = false;
            running = true;
            thread = std::thread ([this] { run(); });
        }

        void stop()
        {
            const std::lock_guard<std::mutex> control (controlLock);

            {
                const std::lock_guard<std::mutex> sl (lock);
                stopping = true;
                wake();
            }

            if (thread.joinable())
                thread.join();
        }

    private:
        struct Child
        {
            pid_t pid;
            int descriptor;
            std::function<void (Ending)> onEnded;
        };

        void wake()
        {
            // Only the pipe becoming readable matters, not the byte's value.
            const char byte = 0;

            if (wakePipe[1] >= 0)
                juce::ignoreUnused (write (wakePipe[1], &byte, 1));
        }

        void run()
        {
            juce::Thread::setCurrentThreadName ("reaper");

            for (;;)
            {
                std::vector<pollfd> waits;
                // Without a wake pipe, a timeout is needed to notice stop and new children.
                bool lookAgain = wakePipe[0] < 0;

                {
                    const std::lock_guard<std::mutex> sl (lock);

                    // The thread clears running under the same lock that watch checks. So a watch
                    // either sees it running and wakes it, or sees it ended and joins it before
                    // starting a new one.
                    if (stopping || children.empty())
                    {
                        running = false;
                        return;
                    }

                    // Slot 0 is always the wake pipe; poll ignores a negative descriptor.
                    waits.push_back ({ wakePipe[0], POLLIN, 0 });

                    for (const auto& child : children)
                    {
                        if (child.descriptor >= 0)
                            waits.push_back ({ child.descriptor, POLLIN, 0 });
                        else
                            lookAgain = true;
                    }
                }

                // The result is ignored: a wake-up, a timeout or an interruption all lead to the
                // same check of every child.
                poll (waits.data(), (nfds_t) waits.size(), lookAgain ? lookAgainMs : -1);

                char drained[64];
                // The pipe is drained so it does not stay readable and make poll return at once
                // forever.
                while (wakePipe[0] >= 0 && read (wakePipe[0], drained, sizeof (drained)) > 0) {}

                reapEnded();
            }
        }

        void reapEnded()
        {
            std::vector<std::pair<std::function<void (Ending)>, Ending>> ended;

            {
                const std::lock_guard<std::mutex> sl (lock);

                for (auto it = children.begin(); it != children.end();)
                {
                    int status = 0;
                    const auto result = waitpid (it->pid, &status, WNOHANG);

                    // A result of 0 means the child still runs; EINTR leaves it for the next pass.
                    if (result == 0 || (result < 0 && errno == EINTR))
                    {
                        ++it;
                        continue;
                    }

                    // A result other than the pid, such as -1 when someone else already reaped it,
                    // is unknown. exit(0) is succeeded, while exit(1) or a kill by a signal is
                    // failed.
                    const auto ending = result != it->pid ? Ending::unknown
                                      : WIFEXITED (status) && WEXITSTATUS (status) == 0 ? Ending::succeeded
                                                                                          : Ending::failed;

                    if (it->descriptor >= 0)
                        close (it->descriptor);

                    // Callbacks are collected under the lock but posted only after it is released.
                    ended.emplace_back (std::move (it->onEnded), ending);
                    it = children.erase (it);
                }
            }

            for (auto& [onEnded, ending] : ended)
                if (onEnded)
                    juce::MessageManager::callAsync ([onEnded = std::move (onEnded), ending = ending] { onEnded (ending); });
        }

        // controlLock is only ever taken before lock.
        std::mutex controlLock;     // one watch or stop at a time
        std::mutex lock;            // children and the flags, shared with the thread
        std::vector<Child> children;
        bool running = false, stopping = false;
        int wakePipe[2] {};
        std::thread thread;
    };

    Reaper& reaper()
    {
        // One instance serves the process, and its destructor stops the thread.
        static Reaper instance;
        return instance;
    }
}

void ChildProcessReaper::watch (pid_t child, std::function<void (Ending)> onEnded)
{
    // stop is registered before the child is watched, so the thread ends when the last processor
    // goes.
    LastProcessorHooks::add (&ChildProcessReaper::stop);
    reaper().watch (child, std::move (onEnded));
}

void ChildProcessReaper::stop()
{
    reaper().stop();
}
