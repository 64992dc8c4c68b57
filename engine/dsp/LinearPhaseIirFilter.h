#pragma once

#include <cstdint>
#include <vector>

#include <juce_core/juce_core.h>

#include "engine/dsp/BiquadCascade.h"

/** Turns a cascade of IIR sections H into a linear-phase filter with the
    magnitude |H|^2.

    The input is cut into blocks of n samples. At each block end the block is
    filtered backward in time by a fresh copy of the sections; their run-out
    (the response that precedes the block) fills h = n/2 samples before it,
    faded by a half-Hann window. The backward-filtered blocks, overlapped by h,
    are then filtered forward by the running sections. The whole delays the
    input by n + h samples.

    Two buffers of h + n samples take turns: one is read out while the input
    block is gathered in the other, behind h samples of room for its run-out,
    where the previous block has been read already.

    A new design waits until the next block end, so it never switches in the
    middle of a block; it restarts the forward pass from cleared states.

    While the filter's output is not heard, its input can be fed without
    filtering; filtering resumes from that history at once.
*/
class LinearPhaseIirFilter
{
public:
    LinearPhaseIirFilter() = default;

    /** Sets the block length n; a new length resizes and resets the filter, so
        its output is silent for the next n samples.
    */
    void setBlockSize (uint32_t n);

    uint32_t getBlockSize() const noexcept { return blockLength; }

    /** n + n/2: the delay from input to output. */
    uint32_t getLatency() const noexcept { return blockLength + halfLength; }

    /** Installs a waiting design, clears the sections' states and silences the output. */
    void reset() noexcept;

    /** Filters the chunk in place. Returns true when a waiting design was
        installed during this call.

        The first call after feeding without filtering installs a waiting
        design, filters the fed blocks still to be read backward, and starts
        the running sections from cleared states: so the output continues with
        filtered input at once, and no section starts from a history that does
        not fit its design.
    */
    bool process (MonoChunk& chunk) noexcept;

    /** Hands over a design to be installed at the next block end; a later one
        replaces it.
    */
    void loadDesign (const BiquadCascade& sections) noexcept;

    /** Makes this filter continue exactly where the other one is: block length,
        running sections with their states, buffers and position. Allocates
        only when the block lengths differ.
    */
    void copyFrom (const LinearPhaseIirFilter& other);

    /** Keeps the input history current without filtering: the chunk goes into
        the input blocks as if it had been processed; the work of filtering
        them is left to the next call of process.
    */
    void feedWithoutFiltering (const MonoChunk& chunk) noexcept;

    const BiquadCascade& getRunningSections() const noexcept { return running; }

private:
    /** Reads n output samples and feeds the n input samples into the next block. */
    void exchange (double* samples, uint32_t n) noexcept;
    bool finishBlock() noexcept;
    /** Filters a block (its input behind h samples of room) backward and
        writes its run-out into the room.
    */
    void filterBackward (std::vector<double>& block) noexcept;
    /** Resumes filtering after feeding; returns true when it installed a design. */
    bool resumeFiltering() noexcept;
    bool installPendingDesign() noexcept;
    /** Clears the run-out from the first zero crossing on that ends a
        half-wave below -120 dB; false when it is complete.
    */
    bool cutRunOutWhereItDied (std::vector<double>& block) noexcept;
    /** Turns to the buffer that holds the finished input block and returns it. */
    std::vector<double>& startNextBlock() noexcept;

    std::vector<double> output[2];
    int selector = 0;
    uint32_t blockLength = 0, halfLength = 0, position = 0;
    BiquadCascade running, pending;
    bool designPending = false;
    std::vector<double> fadeWindow;

    // Set by feeding: the next process resumes filtering. The count tells how
    // many of the two output buffers were started from fed input (at most 2).
    bool resumePending = false;
    int unfilteredBuffers = 0;

    // The backward pass's copy of the sections, kept here so that a block end
    // on the audio thread allocates nothing.
    BiquadCascade backward;

    JUCE_DECLARE_NON_COPYABLE (LinearPhaseIirFilter)
};
