/*
 * Wraps pthread_mutex_lock so that each lock taken on a thread with an active LockCounter adds one
 * to that counter's tally before the real lock runs. Counters nest by restoring the previous
 * tally.
 */
#include "tests/support/LockCounter.h"

#include <pthread.h>

namespace
{
thread_local int* currentTally = nullptr;
} // namespace

LockCounter::LockCounter (int& tally) noexcept
    : outer (currentTally)
{
    currentTally = &tally;
}

LockCounter::~LockCounter()
{
    currentTally = outer;
}

extern "C"
{
int __real_pthread_mutex_lock (pthread_mutex_t* mutex);

int __wrap_pthread_mutex_lock (pthread_mutex_t* mutex)
{
    if (currentTally != nullptr)
        ++*currentTally;

    return __real_pthread_mutex_lock (mutex);
}
}
