#pragma once

#include <pthread.h>

/** A recursive mutex with priority inheritance.

    The analyser thread runs at normal priority while the audio thread may
    wait for the same lock when it serves the spectrum to the editor; with
    priority inheritance the analyser is lifted for as long as it holds it.
    Meets BasicLockable, so std::lock_guard works with it.
*/
class PriorityInheritanceMutex
{
public:
    PriorityInheritanceMutex();
    ~PriorityInheritanceMutex();

    PriorityInheritanceMutex (const PriorityInheritanceMutex&) = delete;
    PriorityInheritanceMutex& operator= (const PriorityInheritanceMutex&) = delete;

    void lock() noexcept;
    void unlock() noexcept;

    /** Takes the lock only when that needs no waiting. */
    bool try_lock() noexcept;

private:
    pthread_mutex_t mutex;
};
