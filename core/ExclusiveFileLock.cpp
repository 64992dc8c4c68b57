/*
 * Takes an flock lock on a newly opened descriptor of the file, retrying every 10 ms until the
 * timeout, and keeps the descriptor open while the lock is held. exit unlocks and closes it, and
 * the destructor calls exit.
 */
#include "core/ExclusiveFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
constexpr int retryIntervalMs = 10;
} // namespace

ExclusiveFileLock::ExclusiveFileLock (const juce::File& lockFile) : file (lockFile) {}

ExclusiveFileLock::~ExclusiveFileLock()
{
    exit();
}

bool ExclusiveFileLock::enter (int timeoutMs)
{
    // A held lock is not taken again, and no second descriptor is opened.
    if (isLocked())
        return false;

    // Close-on-exec: a child process started while the lock is held must not keep it.
    const int fd = open (file.getFullPathName().toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);

    if (fd < 0)
        return false;

    const auto start = juce::Time::getMillisecondCounter();

    for (;;)
    {
        if (flock (fd, LOCK_EX | LOCK_NB) == 0)
        {
            descriptor = fd;
            return true;
        }

        const int error = errno;

        // Any error other than contention or an interruption gives up at once; with timeoutMs 0
        // the first failed attempt already reaches the limit.
        if ((error != EWOULDBLOCK && error != EINTR)
            || (juce::int64) (juce::Time::getMillisecondCounter() - start) >= timeoutMs)
            break;

        // An interrupted call retries without sleeping.
        if (error == EWOULDBLOCK)
            juce::Thread::sleep (retryIntervalMs);
    }

    // On failure the descriptor is closed and isLocked stays false.
    close (fd);
    return false;
}

void ExclusiveFileLock::exit()
{
    if (! isLocked())
        return;

    flock (descriptor, LOCK_UN);
    close (descriptor);
    descriptor = -1;
}
