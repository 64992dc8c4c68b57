/*
 * Tests TripleBuffer, through which one thread fills getWriteSlot and calls publish while another
 * calls pull, which returns the newest published value or nullptr when nothing has been published
 * since the last pull. The second test checks across real threads that values arrive whole and in
 * rising order.
 */
#include "plot/TripleBuffer.h"

#include <gtest/gtest.h>

#include <thread>

TEST (TripleBuffer, ReaderGetsTheNewestValueOnceAndNothingWhenNothingWasPublished)
{
    TripleBuffer<int> buffer;
    EXPECT_EQ (buffer.pull(), nullptr);

    buffer.getWriteSlot() = 1;
    buffer.publish();
    buffer.getWriteSlot() = 2;
    // Two publishes before a pull: only the newer value, 2, is seen, and 1 is skipped.
    buffer.publish();

    const auto* newest = buffer.pull();
    ASSERT_NE (newest, nullptr);
    EXPECT_EQ (*newest, 2);
    // Nothing new has been published since the last pull.
    EXPECT_EQ (buffer.pull(), nullptr);

    buffer.getWriteSlot() = 3;
    buffer.publish();
    ASSERT_NE (buffer.pull(), nullptr);
}

TEST (TripleBuffer, ValuesCrossThreadsWholeAndInOrder)
{
    // Each value is a block of identical numbers: a torn or stale read shows
    // as mixed numbers or as a number that does not grow.
    constexpr int blockSize = 64, lastValue = 20000;
    using Block = std::array<int, blockSize>;
    TripleBuffer<Block> buffer;

    std::thread writer ([&buffer]
    {
        for (int value = 1; value <= lastValue; ++value)
        {
            buffer.getWriteSlot().fill (value);
            buffer.publish();
        }
    });

    int lastSeen = 0;
    bool torn = false, outOfOrder = false;

    // The reader spins until it pulls the final value 20000, which it can count on since pull
    // hands over the newest published value.
    while (lastSeen < lastValue)
    {
        if (const auto* block = buffer.pull())
        {
            const auto value = (*block)[0];
            // A torn read would show a block mixing two values.
            torn = torn || std::any_of (block->begin(), block->end(), [value] (int v) { return v != value; });
            outOfOrder = outOfOrder || value <= lastSeen;
            lastSeen = value;
        }
    }

    writer.join();
    EXPECT_FALSE (torn);
    EXPECT_FALSE (outOfOrder);
}
