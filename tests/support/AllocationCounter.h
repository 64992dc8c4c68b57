#pragma once

/** Counts the heap allocations made on the calling thread while it exists.

    The test binaries that use it replace the C allocation functions to do the
    counting, so every allocation is seen: operator new ends in malloc, and
    JUCE's audio buffers call malloc and calloc directly.
*/
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    ~AllocationCounter();

    int getCount() const noexcept { return count; }

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

private:
    int count = 0;
    int* outerCount;
};
