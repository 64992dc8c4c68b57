#pragma once

/** Heap traffic seen on one thread: allocations and releases. */
struct HeapTraffic
{
    int allocations = 0;
    int releases = 0;
};

/** Counts the heap allocations and releases made on the calling thread while
    it exists, into its own tally or into one the caller keeps across scopes.

    The test binaries that use it replace the C allocation functions to do the
    counting, so every allocation is seen: operator new ends in malloc, and
    JUCE's audio buffers call malloc and calloc directly.
*/
class AllocationCounter
{
public:
    AllocationCounter() noexcept;
    explicit AllocationCounter (HeapTraffic& tally) noexcept;
    ~AllocationCounter();

    int getCount() const noexcept { return target->allocations; }
    int getReleaseCount() const noexcept { return target->releases; }

    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

private:
    HeapTraffic own;
    HeapTraffic* target;
    HeapTraffic* outer;
};
