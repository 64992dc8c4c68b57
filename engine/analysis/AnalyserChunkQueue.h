#pragma once

#include <algorithm>
#include <atomic>
#include <memory>

#include "engine/dsp/Chunks.h"

/** The ring of chunks that the audio thread hands to the analyser thread.

    One producer and one consumer: each index is written by one side only and
    published with a release store after its record was written or read, so
    neither side ever waits. The ring holds at most capacity - 1 records.
*/
class AnalyserChunkQueue
{
public:
    static constexpr int capacity = 4096;

    AnalyserChunkQueue() : records (new AnalyserChunk[capacity]) {}

    /** Producer side: copies up to 32 samples into the next record. Returns
        false, dropping the chunk, when the ring is full.
    */
    bool push (const float* samples, int count, bool followsGap = false) noexcept
    {
        const int write = writeIndex.load (std::memory_order_relaxed);
        const int next = (write + 1) % capacity;

        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        auto& record = records[write];
        record.count = std::clamp (count, 0, maxChunkFrames);
        record.followsGap = followsGap;
        std::copy (samples, samples + record.count, record.samples);
        writeIndex.store (next, std::memory_order_release);
        return true;
    }

    /** Either side: no record is waiting. */
    bool isEmpty() const noexcept
    {
        return readIndex.load (std::memory_order_acquire) == writeIndex.load (std::memory_order_acquire);
    }

    /** Consumer side: passes the waiting records, at most maxRecords and none
        past the end of the ring, to consumer in order, then frees them.
        Returns how many were consumed.
    */
    template <typename Consumer>
    int consume (int maxRecords, Consumer&& consumer)
    {
        const int read = readIndex.load (std::memory_order_relaxed);
        const int write = writeIndex.load (std::memory_order_acquire);
        const int end = write >= read ? write : capacity;
        const int count = std::min (end - read, maxRecords);

        for (int i = 0; i < count; ++i)
            consumer (static_cast<const AnalyserChunk&> (records[read + i]));

        readIndex.store ((read + count) % capacity, std::memory_order_release);
        return count;
    }

private:
    std::unique_ptr<AnalyserChunk[]> records;
    std::atomic<int> writeIndex { 0 };
    std::atomic<int> readIndex { 0 };
};
