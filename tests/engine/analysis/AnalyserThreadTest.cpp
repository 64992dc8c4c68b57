/*
 * Tests the analyser's worker thread and the chunk queue that feeds it. Chunks go in through
 * pushChunk, and once a frame has been requested and enough audio has arrived, the thread
 * publishes one frame. Publishing raises frameCounter and sets entryCount, which is read under
 * spectrumMutex. The queue tests check three things: a ring of capacity records holds capacity - 1
 * of them and refuses further pushes; consume hands records over oldest first; and consume stops
 * at the end of the ring, so a backlog that wraps takes two calls.
 */
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analysis/AnalyserChunkQueue.h"
#include "engine/analysis/FasterFFTAnalyzerProcessor.h"

namespace
{
// Polls the condition every millisecond and gives up after ten seconds, so a hung analyser thread
// fails the test instead of blocking it; returns true at once if the condition already holds.
bool waitFor (const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    return true;
}

// Each queue test pushes one counting sample per record, so the first sample of each record, read
// back as an int, serves as that record's sequence number.
std::vector<int> drain (AnalyserChunkQueue& queue, int maxRecords)
{
    std::vector<int> firstSamples;
    queue.consume (maxRecords, [&] (const AnalyserChunk& record) { firstSamples.push_back ((int) record.samples[0]); });
    return firstSamples;
}
}

TEST (AnalyserThread, RunsFromConstructionAndStopsOnRequest)
{
    FasterFFTAnalyzerProcessor<float> analyser;

    EXPECT_EQ (analyser.thread.getThreadName(), "FasterFFTAnalyzer");
    EXPECT_TRUE (analyser.thread.isThreadRunning());
    // The thread has had no audio and no request, so this checks that an idle thread still stops
    // within 1000 ms.
    EXPECT_TRUE (analyser.thread.stopThread (1000));
    EXPECT_FALSE (analyser.thread.isThreadRunning());
}

TEST (AnalyserThread, TurnsQueuedChunksIntoARequestedFrame)
{
    FasterFFTAnalyzerProcessor<float> analyser;
    analyser.prepare (48000.0);
    // The frame is requested before any audio arrives, so the one frame expected below can only
    // come from the chunks pushed afterwards.
    analyser.frameRequested = true;

    // With no audio nothing is published, however long the request waits.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_EQ (analyser.frameCounter.load(), 0);

    std::vector<float> chunk (32, 0.25f);
    // 24000 / 32 = 750 chunks of 32 samples give 24000 samples, half a second at 48 kHz, from
    // which exactly one frame with 6000 entries is expected.
    for (int i = 0; i < 24000 / 32; ++i)
        analyser.thread.pushChunk (chunk.data(), 32);

    ASSERT_TRUE (waitFor ([&] { return analyser.frameCounter.load() == 1; }));

    // Takes spectrumMutex before reading entryCount, since the worker thread is still running.
    const std::lock_guard<PriorityInheritanceMutex> lock (analyser.spectrumMutex);
    EXPECT_EQ (analyser.entryCount, 6000u);
}

TEST (AnalyserThread, SleepsWithoutAudioUntilAChunkWakesIt)
{
    FasterFFTAnalyzerProcessor<float> analyser;
    analyser.prepare (48000.0);
    analyser.frameRequested = true;

    // A request alone does not keep it awake: it sleeps without a time-out.
    ASSERT_TRUE (waitFor ([&] { return analyser.thread.isAsleep(); }));

    std::vector<float> chunk (32, 0.25f);
    for (int i = 0; i < 24000 / 32; ++i)
        analyser.thread.pushChunk (chunk.data(), 32);

    ASSERT_TRUE (waitFor ([&] { return analyser.frameCounter.load() == 1; }));

    // Once the chunks stop, it goes back to sleep, and still stops on request.
    EXPECT_TRUE (waitFor ([&] { return analyser.thread.isAsleep(); }));
    // The thread is asleep again here, so the stop request must also end that sleep within a
    // second.
    EXPECT_TRUE (analyser.thread.stopThread (1000));
}

TEST (AnalyserChunkQueue, HoldsOneRecordLessThanItsCapacityAndDropsTheRest)
{
    AnalyserChunkQueue queue;
    float sample = 0.0f;

    // Queues the samples 0 to capacity - 2, and every one of these pushes must succeed; the next
    // push, on a ring with one free slot left, is refused.
    for (int i = 0; i < AnalyserChunkQueue::capacity - 1; ++i, ++sample)
        ASSERT_TRUE (queue.push (&sample, 1)) << i;

    EXPECT_FALSE (queue.push (&sample, 1));

    // consume hands over at most 128 records per call, so only the oldest 128, numbered 0 to 127,
    // come back.
    const auto first = drain (queue, 128);
    ASSERT_EQ (first.size(), 128u);
    EXPECT_EQ (first.front(), 0);
    EXPECT_EQ (first.back(), 127);

    // Freed records take new chunks again.
    EXPECT_TRUE (queue.push (&sample, 1));
}

TEST (AnalyserChunkQueue, ConsumesInOrderUpToTheEndOfTheRingFirst)
{
    AnalyserChunkQueue queue;
    float sample = 0.0f;
    const int capacity = AnalyserChunkQueue::capacity;

    // Move both indices to 10 records before the end of the ring.
    for (int i = 0; i < capacity - 10; ++i)
        queue.push (&sample, 1);
    // consume may stop at the ring's end, so it is called until a call returns nothing.
    while (! drain (queue, capacity).empty()) {}

    for (int i = 0; i < 20; ++i, ++sample)
        queue.push (&sample, 1);

    // Of the 20 records, 10 lie before the ring's end and 10 after the wrap; the first consume
    // stops at the end even though 128 were allowed, and the second picks up at record 10.
    const auto beforeWrap = drain (queue, 128);
    const auto afterWrap = drain (queue, 128);
    ASSERT_EQ (beforeWrap.size(), 10u);
    ASSERT_EQ (afterWrap.size(), 10u);
    EXPECT_EQ (beforeWrap.front(), 0);
    EXPECT_EQ (afterWrap.front(), 10);
    EXPECT_EQ (afterWrap.back(), 19);
}

TEST (AnalyserChunkQueue, ClampsTheSampleCountToAChunk)
{
    AnalyserChunkQueue queue;
    std::vector<float> samples (64, 1.0f);

    // A count of 64 is cut to the 32-sample chunk, and a negative count becomes 0; both pushes
    // still take a record each.
    queue.push (samples.data(), 64);
    queue.push (samples.data(), -5);

    std::vector<int> counts;
    queue.consume (128, [&] (const AnalyserChunk& record) { counts.push_back (record.count); });
    EXPECT_EQ (counts, (std::vector<int> { 32, 0 }));
}
