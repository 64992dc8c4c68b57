/*
 * Replaces the C allocation functions so that each call on a thread with an active
 * AllocationCounter is counted in that counter's HeapTraffic, then passes the call to glibc's own
 * __libc_ functions. A counter saves the thread's previous tally when it is built and restores it
 * when destroyed, so counters nest. Inner counters must therefore be destroyed before outer ones,
 * on the thread that built them.
 */
#include "tests/support/AllocationCounter.h"

#include <cerrno>
#include <cstddef>

// glibc keeps its own allocator reachable under these names, so the
// replacements below only count and hand on; the heap stays glibc's.
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void* __libc_memalign (size_t, size_t);
void __libc_free (void*);
}

namespace
{
// Because the tally is per thread, allocations on other threads are never counted. It is null
// while no counter is active.
thread_local HeapTraffic* currentTally = nullptr;

void noteAllocation() noexcept
{
    if (currentTally != nullptr)
        ++currentTally->allocations;
}

void noteRelease (void* p) noexcept
{
    // free(nullptr) does nothing, so it is not counted as a release.
    if (currentTally != nullptr && p != nullptr)
        ++currentTally->releases;
}
} // namespace

AllocationCounter::AllocationCounter() noexcept
    : AllocationCounter (own)
{
}

AllocationCounter::AllocationCounter (HeapTraffic& tally) noexcept
    : target (&tally), outer (currentTally)
{
    currentTally = target;
}

AllocationCounter::~AllocationCounter()
{
    currentTally = outer;
}

extern "C"
{
void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* p, size_t size)
{
    // Every realloc counts as one allocation, whether it grows, shrinks or moves the block.
    noteAllocation();
    return __libc_realloc (p, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();
    *result = __libc_memalign (alignment, size);
    // posix_memalign reports failure by its return value, not through errno.
    return *result != nullptr ? 0 : ENOMEM;
}

void free (void* p)
{
    noteRelease (p);
    __libc_free (p);
}
}
