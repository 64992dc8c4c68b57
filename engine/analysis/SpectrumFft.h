#pragma once

#include <memory>

#include "engine/dsp/AlignedFloatArray.h"

struct PFFFT_Setup;

/** One FFT framer of the spectrum analyser.

    It collects samples in a buffer of twice the frame length, marks a frame
    as due every size / overlap samples, and on demand windows the newest due
    frame and runs a real forward transform on it. The output is PFFFT's
    ordered real layout: element 0 is bin 0, element 1 bin size/2, then the
    (real, imaginary) pairs of bins 1 to size/2 - 1.

    The window is a periodic Hann window scaled so that a sinusoid centred on
    a bin shows the same magnitude at every frame length.

    A size PFFFT cannot transform (below 32, not a multiple of 32, or with a
    prime factor other than 2, 3 and 5) leaves the framer without a transform:
    it still collects samples, but transformPendingFrame() does nothing.
*/
class SpectrumFft
{
public:
    SpectrumFft();
    ~SpectrumFft();

    SpectrumFft (const SpectrumFft&) = delete;
    SpectrumFft& operator= (const SpectrumFft&) = delete;

    /** Sets the frame length and the number of frames per frame length.
        Does nothing when both are unchanged; otherwise allocates, so never
        call it on the audio thread.
    */
    void setSize (int newSize, int newOverlap);

    int getSize() const noexcept          { return size; }
    bool hasTransform() const noexcept    { return setup != nullptr; }

    /** Appends one sample. Returns true when a frame became due with it. */
    bool append (float sample) noexcept;

    /** Silences the samples collected so far and drops a due frame; frames
        stay due on their schedule.
    */
    void clearHistory() noexcept;

    /** Transforms the newest due frame into the output. Returns false, leaving
        the output as it was, when no frame is due or there is no transform.
    */
    bool transformPendingFrame() noexcept;

    /** The last transform, size floats. */
    const float* getOutput() const noexcept { return output.data(); }

private:
    struct SetupDeleter
    {
        void operator() (PFFFT_Setup*) const noexcept;
    };

    static constexpr int noFrame = -1;

    std::unique_ptr<PFFFT_Setup, SetupDeleter> setup;
    int size = 0;
    int overlap = 0;
    int hop = 1;
    AlignedFloatArray window, input, windowed, work, output;
    int writePosition = 0;
    int nextFramePosition = 0;
    int pendingFrame = noFrame;

    void resizeBuffers();
    void makeWindow();
};
