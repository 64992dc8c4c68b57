/*
 * Uses a POSIX unnamed semaphore as an event: signal posts only while the count is zero, and each
 * successful wait takes one post.
 */
#include "core/LockFreeEvent.h"

#include <cerrno>
#include <ctime>

LockFreeEvent::LockFreeEvent() noexcept
{
    sem_init (&semaphore, 0, 0);
}

LockFreeEvent::~LockFreeEvent()
{
    sem_destroy (&semaphore);
}

void LockFreeEvent::signal() noexcept
{
    // Only the waiter takes signals away, so with one signalling thread the
    // count never passes one.
    int value = 0;
    sem_getvalue (&semaphore, &value);

    if (value <= 0)
        sem_post (&semaphore);
}

bool LockFreeEvent::wait (int timeoutMs) noexcept
{
    if (timeoutMs < 0)
    {
        // An interrupted wait resumes; any other failure counts as no signal.
        while (sem_wait (&semaphore) != 0)
            if (errno != EINTR)
                return false;

        return true;
    }

    timespec deadline {};
    clock_gettime (CLOCK_MONOTONIC, &deadline);

    // Nanoseconds carry into seconds: tv_nsec 900000000 plus 250 ms gives one more second and
    // 150000000 ns.
    const long long nanoseconds = (long long) deadline.tv_nsec + (long long) timeoutMs * 1000000LL;
    deadline.tv_sec += (time_t) (nanoseconds / 1000000000LL);
    deadline.tv_nsec = (long) (nanoseconds % 1000000000LL);

    for (;;)
    {
        // The deadline is absolute on the monotonic clock, so a retry after an interruption keeps
        // the original limit and wall-clock changes do not move it.
        if (sem_clockwait (&semaphore, CLOCK_MONOTONIC, &deadline) == 0)
            return true;

        if (errno != EINTR)
            return false;
    }
}

void LockFreeEvent::reset() noexcept
{
    // Takes posts without blocking until the count is zero.
    while (sem_trywait (&semaphore) == 0)
    {
    }
}
