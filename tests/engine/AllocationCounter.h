#pragma once

/** Counts the heap allocations made on the calling thread while it exists.

    The test binary replaces the global operator new to do the counting.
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
