/*
 * Wraps a POSIX mutex set up as recursive and priority-inheriting, with lock, unlock and try_lock
 * for standard guards.
 */
#include "engine/analysis/PriorityInheritanceMutex.h"

PriorityInheritanceMutex::PriorityInheritanceMutex()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init (&attributes);
    // Recursive: the owning thread may lock again and must unlock as often.
    pthread_mutexattr_settype (&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutexattr_setprotocol (&attributes, PTHREAD_PRIO_INHERIT);
    pthread_mutex_init (&mutex, &attributes);
    pthread_mutexattr_destroy (&attributes);
}

PriorityInheritanceMutex::~PriorityInheritanceMutex()
{
    pthread_mutex_destroy (&mutex);
}

void PriorityInheritanceMutex::lock() noexcept
{
    pthread_mutex_lock (&mutex);
}

void PriorityInheritanceMutex::unlock() noexcept
{
    pthread_mutex_unlock (&mutex);
}

bool PriorityInheritanceMutex::try_lock() noexcept
{
    // Any nonzero result, busy or an error, counts as not taken.
    return pthread_mutex_trylock (&mutex) == 0;
}
