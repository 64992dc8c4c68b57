#pragma once

/** Counts the mutex locks that the calling thread waits for (pthread_mutex_lock)
    while it exists, into a tally the caller keeps across scopes. Try-locks
    never wait and are not counted.

    The test binaries that use it are linked with --wrap=pthread_mutex_lock,
    so every lock taken by code compiled into the binary is seen: ours, and
    JUCE's critical sections, events and std::mutex.
*/
class LockCounter
{
public:
    explicit LockCounter (int& tally) noexcept;
    ~LockCounter();

    LockCounter (const LockCounter&) = delete;
    LockCounter& operator= (const LockCounter&) = delete;

private:
    int* outer;
};
