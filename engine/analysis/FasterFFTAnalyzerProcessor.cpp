/*
 * Runs the spectrum analyser: the audio thread queues chunks, and the worker thread drains them in
 * batches under analyserMutex into a long and a half-length framer. When a long frame is due and
 * frameRequested is set, it builds one frame of entries under spectrumMutex, taking a bin from the
 * short transform where its power jumped. prepare must run before any frame appears; it resizes
 * the framers and the published buffers under both locks, in that order. The worker sleeps once
 * the queue stays empty and pushChunk wakes it.
 */
#include "engine/analysis/FasterFFTAnalyzerProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

#include <juce_audio_basics/juce_audio_basics.h>

namespace
{
    // A bin whose power grew more than this since the last frame is shown
    // from the short transform, which reacts within half the time.
    constexpr float powerJumpRatio = 10.0f;

    constexpr int longOverlap = 10;
    constexpr int shortOverlap = 5;
    constexpr int threadStopTimeoutMs = 1000;
    constexpr int threadWakeIntervalMs = 10;
}

template <typename SampleType>
FasterFFTAnalyzerProcessor<SampleType>::FasterFFTAnalyzerProcessor()
    : thread (*this)
{
    thread.startThread();
}

template <typename SampleType>
FasterFFTAnalyzerProcessor<SampleType>::~FasterFFTAnalyzerProcessor()
{
    thread.stopThread (threadStopTimeoutMs);
}

template <typename SampleType>
int FasterFFTAnalyzerProcessor<SampleType>::frameSizeForSampleRate (double sampleRate)
{
    jassert (sampleRate > 0.0 && sampleRate <= maximumSampleRate);

    // Half the rate rounded to the nearest whole; e.g. 48000 Hz gives 24000.
    const auto n = (uint32_t) std::floor (sampleRate * 0.5 + 0.5);

    if (n == 0)
        return 1;

    // Strictly above n: for n = 24000 the highest set bit is 14, giving 32768; n = 16 gives 32.
    const uint64_t powerOfTwoAbove = uint64_t { 1 } << (juce::findHighestSetBit (n) + 1);

    // Here the power of two is returned as it is; e.g. n = 5 gives 8.
    if (n < 32)
        return (int) powerOfTwoAbove;

    // PFFFT transforms products of 2, 3 and 5 with at least 2^5 directly.
    uint64_t best = powerOfTwoAbove;

    // Products grow by 3s, then 5s; the break leaves only the innermost loop, and every later
    // product must beat the lowered best. For n = 24000 the first to reach it is 64 x 3 x 125 =
    // 24000, which is returned.
    for (uint64_t p2 = 32; p2 < best; p2 *= 2)
        for (uint64_t p3 = p2; p3 < best; p3 *= 3)
            for (uint64_t p5 = p3; p5 < best; p5 *= 5)
                if (p5 >= n)
                {
                    best = p5;
                    break;
                }

    return (int) best;
}

template <typename SampleType>
void FasterFFTAnalyzerProcessor<SampleType>::prepare (double sampleRate)
{
    // The negated test also rejects NaN.
    if (! (sampleRate > 0.0 && sampleRate <= maximumSampleRate))
        return;

    const std::lock_guard<PriorityInheritanceMutex> analyserLock (analyserMutex);

    const int size = frameSizeForSampleRate (sampleRate);
    const auto halfSize = (size_t) (size / 2);
    const auto binCount = halfSize + 1;

    longFramer.setSize (size, longOverlap);

    const std::lock_guard<PriorityInheritanceMutex> spectrumLock (spectrumMutex);

    binFrequencies.resize (binCount);
    // Bin k of an N-point transform lies at k / N of the rate; e.g. N = 24000 at 48000 Hz gives 2
    // Hz per bin.
    for (size_t k = 0; k < binCount; ++k)
        binFrequencies[k] = (double) k / size * sampleRate;

    entryValues.assign (4 * binCount, 0.0);

    if (longTransform.size() != (size_t) size)
        longTransform.allocate ((size_t) size);

    shortFramer.setSize (size / 2, shortOverlap);

    // The previous transform is resized with the short one, so the two stay the same length for
    // the power comparison.
    if (shortTransform.size() != halfSize)
    {
        shortTransform.allocate (halfSize);
        previousShortTransform.allocate (halfSize);
    }

    entryFrequencies.assign (binCount, 0.0);
    entryCount = 0;
}

template <typename SampleType>
void FasterFFTAnalyzerProcessor<SampleType>::pushSamples (const AnalyserChunk& record) noexcept
{
    if (record.followsGap)
        forgetHistory();

    const int count = std::clamp (record.count, 0, maxChunkFrames);

    for (int i = 0; i < count; ++i)
    {
        const float sample = record.samples[i];
        shortFramer.append (sample);

        if (! longFramer.append (sample) || ! longFramer.hasTransform())
            continue;

        // Tests and clears the request in one atomic step; a due frame without a request is
        // skipped and its pending frame is not transformed.
        bool requested = true;

        if (frameRequested.compare_exchange_strong (requested, false))
        {
            longFramer.transformPendingFrame();
            longTransform.copyFrom (longFramer.getOutput(), longTransform.size());
            processHalfSizeFrame();
        }
    }
}

template <typename SampleType>
void FasterFFTAnalyzerProcessor<SampleType>::processHalfSizeFrame() noexcept
{
    // Where PFFFT has no transform of length N/2 the frame shows the long
    // transform alone.
    const bool withShortTransform = shortFramer.hasTransform();

    if (withShortTransform)
    {
        // Without a new half-size frame the previous transform is used again.
        shortFramer.transformPendingFrame();
        shortTransform.copyFrom (shortFramer.getOutput(), shortTransform.size());
    }

    const std::lock_guard<PriorityInheritanceMutex> lock (spectrumMutex);

    unsigned int count = 0;

    // At most 2 x N/4 - 1 entries are written, within the N/2 + 1 that prepare sized both arrays
    // for.
    const auto addEntry = [this, &count] (double frequency, float re, float im)
    {
        entryFrequencies[count] = frequency;
        auto* value = entryValues.data() + 4 * count;
        value[0] = re;
        value[1] = im;
        value[2] = re;
        value[3] = im;
        ++count;
    };

    const auto& longBins = longTransform;
    // The DC entry takes only the real value at index 0; its imaginary part is shown as zero.
    addEntry (0.0, longBins[0], 0.0f);

    // Each step covers long bins 2i - 1 and 2i, read from the interleaved pairs at 4i - 2 and 4i,
    // or a single short bin i, labelled with the frequency of long bin 2i - 1.
    const auto quarterSize = (size_t) longFramer.getSize() / 4;

    for (size_t i = 1; i < quarterSize; ++i)
    {
        if (withShortTransform)
        {
            const float re = shortTransform[2 * i];
            const float im = shortTransform[2 * i + 1];
            const float previousRe = previousShortTransform[2 * i];
            const float previousIm = previousShortTransform[2 * i + 1];
            const float power = re * re + im * im;
            const float previousPower = previousRe * previousRe + previousIm * previousIm;

            // A previous power of zero always picks the short bin. For re 3, im 1 against a
            // previous re 1, im 0, the ratio of 10 is not above 10, so the long bins are shown.
            if (previousPower == 0.0f || power / previousPower > powerJumpRatio)
            {
                addEntry (binFrequencies[2 * i - 1], re, im);
                continue;
            }
        }

        addEntry (binFrequencies[2 * i - 1], longBins[4 * i - 2], longBins[4 * i - 1]);
        addEntry (binFrequencies[2 * i], longBins[4 * i], longBins[4 * i + 1]);
    }

    // The count is set only after every entry is written, all under spectrumMutex.
    entryCount = count;

    // Kept only when a short transform was made, so the next frame compares against the last one
    // computed.
    if (withShortTransform)
        previousShortTransform.copyFrom (shortTransform.data(), shortTransform.size());

    if (onFramePublished)
        onFramePublished();

    frameCounter.fetch_add (1);
}

template <typename SampleType>
void FasterFFTAnalyzerProcessor<SampleType>::forgetHistory() noexcept
{
    // As if the input had been silent during the pause: frames stay due on
    // time, and the first ones after it compare against nothing.
    shortFramer.clearHistory();
    longFramer.clearHistory();
    previousShortTransform.clear();
}

//==============================================================================
template <typename SampleType>
FasterFFTAnalyzerProcessor<SampleType>::AsyncThread::AsyncThread (FasterFFTAnalyzerProcessor& owner)
    : juce::Thread ("FasterFFTAnalyzer"), analyser (owner)
{
    // Listens to itself so that exitSignalSent can wake a sleeping run loop.
    addListener (this);
}

template <typename SampleType>
FasterFFTAnalyzerProcessor<SampleType>::AsyncThread::~AsyncThread()
{
    removeListener (this);
}

template <typename SampleType>
bool FasterFFTAnalyzerProcessor<SampleType>::AsyncThread::pushChunk (const float* samples, int count, bool followsGap) noexcept
{
    const bool queued = queue.push (samples, count, followsGap);

    // The record is published before the look at the sleeper, which looks at
    // the queue after saying it sleeps: one of the two sees the other.
    std::atomic_thread_fence (std::memory_order_seq_cst);

    // The relaxed load keeps the common, awake case to one read; the exchange lets only one push
    // signal per sleep.
    if (asleep.load (std::memory_order_relaxed) && asleep.exchange (false))
        wakeUp.signal();

    return queued;
}

template <typename SampleType>
int FasterFFTAnalyzerProcessor<SampleType>::AsyncThread::drainQueue()
{
    int total = 0;

    // Batches keep the analyser lock short, so prepare never waits long.
    for (int consumed = recordsPerBatch; consumed > 0 && ! threadShouldExit(); total += consumed)
    {
        // The lock is released between batches. A batch ends early at the ring's end, and the loop
        // goes on until one finds nothing.
        const std::lock_guard<PriorityInheritanceMutex> lock (analyser.analyserMutex);
        consumed = queue.consume (recordsPerBatch, [this] (const AnalyserChunk& record) { analyser.pushSamples (record); });
    }

    return total;
}

template <typename SampleType>
void FasterFFTAnalyzerProcessor<SampleType>::AsyncThread::run()
{
    const juce::ScopedNoDenormals noDenormals;

    while (! threadShouldExit())
    {
        // While chunks flow, waits up to 10 ms between drains, or less when pushChunk signals.
        if (drainQueue() > 0)
        {
            wakeUp.wait (threadWakeIntervalMs);
            continue;
        }

        // Nothing came since the last look: the feed has stopped.
        asleep.store (true);
        // Pairs with the fence in pushChunk: either the check below sees the new record, or
        // pushChunk sees asleep and signals.
        std::atomic_thread_fence (std::memory_order_seq_cst);

        // An unbounded wait, ended only by a signal from pushChunk or exitSignalSent.
        if (queue.isEmpty() && ! threadShouldExit())
            wakeUp.wait (-1);

        asleep.store (false);
    }
}

// Only float is instantiated, matching the static_assert.
template class FasterFFTAnalyzerProcessor<float>;
