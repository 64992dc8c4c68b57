/*
 * Each counter points the thread's currentCount at its own count and restores the outer one on
 * destruction, so nested counters count only their span; the replaced operator new increments
 * whichever is current.
 */
#include "tests/engine/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local int* currentCount = nullptr;
}

AllocationCounter::AllocationCounter() noexcept
    : outerCount (currentCount)
{
    currentCount = &count;
}

AllocationCounter::~AllocationCounter()
{
    currentCount = outerCount;
}

void* operator new (std::size_t size)
{
    if (currentCount != nullptr)
        ++*currentCount;

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void operator delete (void* p) noexcept
{
    std::free (p);
}

void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
