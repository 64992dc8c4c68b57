#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

/** A zero-initialised array of floats whose storage starts on a 64-byte
    boundary, as SIMD transforms want it.

    Only allocate() obtains memory; everything else works in place.
*/
class AlignedFloatArray
{
public:
    /** Replaces the contents by `newSize` zeros. Throws std::bad_alloc when the
        storage cannot be obtained.
    */
    void allocate (size_t newSize)
    {
        storage.reset();
        count = 0;

        if (newSize == 0)
            return;

        // aligned_alloc wants a size that is a multiple of the alignment.
        const size_t bytes = (newSize * sizeof (float) + alignment - 1) / alignment * alignment;
        auto* memory = static_cast<float*> (std::aligned_alloc (alignment, bytes));

        if (memory == nullptr)
            throw std::bad_alloc();

        std::memset (memory, 0, bytes);
        storage.reset (memory);
        count = newSize;
    }

    size_t size() const noexcept               { return count; }
    float* data() noexcept                     { return storage.get(); }
    const float* data() const noexcept         { return storage.get(); }
    float& operator[] (size_t i) noexcept      { return storage[i]; }
    float operator[] (size_t i) const noexcept { return storage[i]; }

    /** Sets every value to 0. */
    void clear() noexcept
    {
        if (count > 0)
            std::memset (storage.get(), 0, count * sizeof (float));
    }

    /** Copies the first numValues values of source (at most size() of them). */
    void copyFrom (const float* source, size_t numValues) noexcept
    {
        if (numValues > count)
            numValues = count;

        if (numValues > 0)
            std::memcpy (storage.get(), source, numValues * sizeof (float));
    }

private:
    static constexpr size_t alignment = 64;

    struct Free
    {
        void operator() (float* memory) const noexcept { std::free (memory); }
    };

    std::unique_ptr<float[], Free> storage;
    size_t count = 0;
};
