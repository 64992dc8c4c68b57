#pragma once

#include <semaphore.h>

/**
    An event that resets itself when a wait takes it, and whose signal takes
    no lock and never blocks, so the audio thread can wake a waiting thread
    (juce::WaitableEvent locks a mutex to signal).

    One thread signals, one thread waits; signals given while nobody waits
    count as one.
*/
class LockFreeEvent
{
public:
    LockFreeEvent() noexcept;
    ~LockFreeEvent();

    /** Wakes the waiting thread, or lets its next wait return at once.
        Safe on the audio thread. */
    void signal() noexcept;

    /** Waits up to timeoutMs milliseconds (0: only looks; below 0: until a
        signal comes) for a signal and takes it; false when none came. */
    bool wait (int timeoutMs) noexcept;

    /** Drops a signal that nobody has taken. */
    void reset() noexcept;

    LockFreeEvent (const LockFreeEvent&) = delete;
    LockFreeEvent& operator= (const LockFreeEvent&) = delete;

private:
    sem_t semaphore;
};
