#pragma once

#include <atomic>
#include <functional>
#include <type_traits>
#include <vector>

#include <juce_core/juce_core.h>

#include "core/LockFreeEvent.h"
#include "engine/dsp/AlignedFloatArray.h"
#include "engine/analysis/AnalyserChunkQueue.h"
#include "engine/dsp/Chunks.h"
#include "engine/analysis/PriorityInheritanceMutex.h"
#include "engine/analysis/SpectrumFft.h"

/** The spectrum analyser of one plug-in instance.

    The audio thread hands it the difference channel of every processed chunk
    through a lock-free queue; its own thread "FasterFFTAnalyzer" drains the
    queue into two overlapping framers, one of N samples (about half a second)
    and one of N/2, and publishes a spectrum frame that shows the long
    transform where the signal is steady and the short one where a bin's
    power has just jumped more than tenfold.

    A frame is computed only after frameRequested was set, which the spectrum
    data item does on every request; one request yields at most one frame.

    The thread drains the queue every 10 ms while chunks arrive; once a look
    finds none, it sleeps until the next chunk wakes it, so an instance whose
    spectrum nobody shows costs nothing. A chunk that follows a pause in the
    feed makes the framers forget what they held from before it.

    A published frame has entryCount entries, each a frequency in Hz
    (entryFrequencies) and four doubles (entryValues): the entry's complex
    value (real, imaginary) twice. Read them under spectrumMutex.

    Lock order: analyserMutex, then spectrumMutex.
*/
template <typename SampleType>
class FasterFFTAnalyzerProcessor
{
public:
    static_assert (std::is_same_v<SampleType, float>, "PFFFT transforms single precision only");

    /** Starts the analyser thread; the analyser needs prepare() before it
        produces anything.
    */
    FasterFFTAnalyzerProcessor();

    /** Stops the analyser thread, waiting for it up to 1000 ms. */
    ~FasterFFTAnalyzerProcessor();

    FasterFFTAnalyzerProcessor (const FasterFFTAnalyzerProcessor&) = delete;
    FasterFFTAnalyzerProcessor& operator= (const FasterFFTAnalyzerProcessor&) = delete;

    /** Sizes the analyser for a sample rate. Allocates, so never call it on
        the audio thread. A rate that is not a number, not positive or above
        maximumSampleRate is ignored and the last preparation stays. Unchanged
        sizes keep the framers' contents and positions.
    */
    void prepare (double sampleRate);

    /** The long frame length N for a sample rate: the smallest number of the
        form 2^a x 3^b x 5^c with a >= 5 that is not below round(rate / 2),
        or, below 32, the smallest power of two above it.
    */
    static int frameSizeForSampleRate (double sampleRate);

    /** The long frame length of the current preparation (0 before the first). */
    int getFrameSize() const noexcept { return longFramer.getSize(); }

    /** Feeds one queue record to both framers and computes a frame when one
        is due and requested; a record that follows a gap first silences what
        the framers held. Runs on the analyser thread, under analyserMutex.
    */
    void pushSamples (const AnalyserChunk& record) noexcept;

    /** The highest rate any host runs at; above it the buffers would grow absurdly. */
    static constexpr double maximumSampleRate = 768000.0;

    //==============================================================================
    /** The analyser's worker thread, with the queue the audio thread fills. */
    class AsyncThread : public juce::Thread,
                        private juce::Thread::Listener
    {
    public:
        explicit AsyncThread (FasterFFTAnalyzerProcessor& owner);
        ~AsyncThread() override;

        /** Audio thread: queues one chunk of up to 32 samples, marked when it
            follows a pause in the feed. Never blocks, allocates or locks; a
            full queue drops the chunk and false is returned. The analyser
            thread picks it up within 10 ms, woken if it sleeps.
        */
        bool pushChunk (const float* samples, int count, bool followsGap = false) noexcept;

        /** Whether the thread sleeps until a chunk arrives: it found the
            queue empty, and nothing has been queued since.
        */
        bool isAsleep() const noexcept { return asleep.load(); }

        void run() override;

    private:
        static constexpr int recordsPerBatch = 128;

        /** Passes every waiting record to the analyser; returns how many. */
        int drainQueue();

        /** A thread asked to exit must not sleep on. */
        void exitSignalSent() override { wakeUp.signal(); }

        FasterFFTAnalyzerProcessor& analyser;
        AnalyserChunkQueue queue;
        LockFreeEvent wakeUp;
        std::atomic<bool> asleep { false };
    };

private:
    SpectrumFft longFramer;
    AlignedFloatArray longTransform;
    PriorityInheritanceMutex analyserMutex;
    std::vector<double> binFrequencies;
    SpectrumFft shortFramer;
    AlignedFloatArray shortTransform;
    AlignedFloatArray previousShortTransform;

    void processHalfSizeFrame() noexcept;
    void forgetHistory() noexcept;

public:
    //==============================================================================
    // Shared with the spectrum data item.

    /** Set by the spectrum data item; computing a frame clears it. */
    std::atomic<bool> frameRequested { false };

    /** Number of frames published. */
    std::atomic<int> frameCounter { 0 };

    /** Guards the published frame below. */
    PriorityInheritanceMutex spectrumMutex;

    std::vector<double> entryFrequencies;
    std::vector<double> entryValues;
    unsigned int entryCount = 0;

    /** Called on the analyser thread, under spectrumMutex, once each frame is
        complete and before frameCounter counts it. Set it before the first
        frame is requested; clear it under spectrumMutex before anything it
        uses is destroyed.
    */
    std::function<void()> onFramePublished;

    /** Declared last so that it starts after, and stops before, everything it uses. */
    AsyncThread thread;
};
