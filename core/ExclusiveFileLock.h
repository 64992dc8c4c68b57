#pragma once

#include <juce_core/juce_core.h>

/**
    An exclusive lock on a file, shared by every process and every plug-in
    module that names the same file.

    Each acquisition opens the file anew and locks that descriptor with
    flock, so two lock objects exclude each other even inside one process
    (two modules loaded by one host), where POSIX record locks, which
    belong to the whole process, would let both in.

    Not re-entrant and not safe for concurrent use of one object: callers
    serialise their own threads around it.
*/
class ExclusiveFileLock
{
public:
    explicit ExclusiveFileLock (const juce::File& lockFile);
    ~ExclusiveFileLock();

    /** Takes the lock, waiting up to timeoutMs milliseconds for its holder
        (0: one attempt). False when the time ran out or the file cannot be
        opened. */
    bool enter (int timeoutMs);

    /** Releases the lock taken by enter. */
    void exit();

    bool isLocked() const noexcept   { return descriptor >= 0; }

    ExclusiveFileLock (const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator= (const ExclusiveFileLock&) = delete;

private:
    juce::File file;
    int descriptor = -1;
};
