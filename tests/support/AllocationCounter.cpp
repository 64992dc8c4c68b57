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
}

namespace
{
thread_local int* currentCount = nullptr;

void noteAllocation() noexcept
{
    if (currentCount != nullptr)
        ++*currentCount;
}
} // namespace

AllocationCounter::AllocationCounter() noexcept
    : outerCount (currentCount)
{
    currentCount = &count;
}

AllocationCounter::~AllocationCounter()
{
    currentCount = outerCount;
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
    return *result != nullptr ? 0 : ENOMEM;
}
}
