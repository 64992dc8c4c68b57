#include "engine/dsp/LinearPhaseIirFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/dsp/Decibels.h"

namespace
{
// A half-wave of the run-out that stays below this level ends it early, unwindowed.
const double runOutSilence = decibelsToGain (-120.0);
} // namespace

void LinearPhaseIirFilter::setBlockSize (uint32_t n)
{
    if (n == blockLength)
        return;

    blockLength = n;
    halfLength = n / 2;

    for (auto& buffer : output)
        buffer.resize (blockLength + halfLength, 0.0);

    reset();

    constexpr double twoPi = 6.283185307179586;
    fadeWindow.resize (halfLength);

    for (uint32_t i = 0; i < halfLength; ++i)
        fadeWindow[i] = (1.0 - std::cos ((0.5 - double (i) / blockLength) * twoPi)) / 2.0;
}

void LinearPhaseIirFilter::reset() noexcept
{
    installPendingDesign();
    running.clear();
    selector = 0;
    position = 0;
    resumePending = false;
    unfilteredBuffers = 0;

    for (auto& buffer : output)
        std::fill (buffer.begin(), buffer.end(), 0.0);
}

bool LinearPhaseIirFilter::process (MonoChunk& chunk) noexcept
{
    jassert (blockLength > 0);

    if (blockLength == 0)
        return false;

    bool switched = resumePending && resumeFiltering();
    double* samples = chunk.samples;
    uint32_t remaining = (uint32_t) juce::jmax (0, chunk.count);

    while (remaining > 0)
    {
        const uint32_t run = juce::jmin (remaining, blockLength - position);
        exchange (samples, run);
        samples += run;
        remaining -= run;

        if ((position += run) == blockLength)
            switched = finishBlock() || switched;
    }

    running.process (chunk);
    return switched;
}

void LinearPhaseIirFilter::exchange (double* samples, uint32_t n) noexcept
{
    const double* current = output[selector].data() + position;
    auto& other = output[1 - selector];
    double* next = other.data() + halfLength + position;
    uint32_t i = 0;

    // The previous block's last h backward-filtered samples overlap the
    // run-out of the current one. Each input sample overwrites an entry of the
    // previous block that has been read already.
    if (position < halfLength)
    {
        const double* previous = other.data() + blockLength + position;

        for (const uint32_t overlapping = juce::jmin (n, halfLength - position); i < overlapping; ++i)
        {
            const double x = samples[i];
            samples[i] = current[i] + previous[i];
            next[i] = x;
        }
    }

    for (; i < n; ++i)
    {
        const double x = samples[i];
        samples[i] = current[i];
        next[i] = x;
    }
}

bool LinearPhaseIirFilter::installPendingDesign() noexcept
{
    if (! designPending)
        return false;

    running.copyCoefficientsFrom (pending);
    designPending = false;
    running.clear();
    return true;
}

bool LinearPhaseIirFilter::finishBlock() noexcept
{
    const bool switched = installPendingDesign();
    filterBackward (startNextBlock());
    return switched;
}

std::vector<double>& LinearPhaseIirFilter::startNextBlock() noexcept
{
    selector = 1 - selector;
    position = 0;
    return output[selector];
}

void LinearPhaseIirFilter::filterBackward (std::vector<double>& block) noexcept
{
    // Filtering the silent room before the block as well gives the run-out:
    // the sections' response to zero input once the block has passed.
    std::fill (block.begin(), block.begin() + halfLength, 0.0);
    backward.copyCoefficientsFrom (running);
    backward.clear();
    backward.processBackward (block.data(), halfLength + blockLength);

    if (halfLength > 0 && ! cutRunOutWhereItDied (block))
        for (uint32_t j = 0; j < halfLength; ++j)
            block[halfLength - 1 - j] *= fadeWindow[j];
}

bool LinearPhaseIirFilter::resumeFiltering() noexcept
{
    resumePending = false;
    const bool installed = installPendingDesign();

    // Sections left at any other state would ring out from a history that
    // their design never produced: near-DC poles with a large low-frequency
    // gain take tens of seconds to forget one.
    running.clear();

    // The fed blocks still to be read: the one being read out and, while its
    // first h samples are, the last h of the block before, which overlap
    // them. A backward pass starts at its block's end, so that tail needs
    // nothing from before it.
    if (unfilteredBuffers > 0)
        filterBackward (output[selector]);

    if (unfilteredBuffers > 1 && position < halfLength)
    {
        backward.copyCoefficientsFrom (running);
        backward.clear();
        backward.processBackward (output[1 - selector].data() + blockLength, halfLength);
    }

    unfilteredBuffers = 0;
    return installed;
}

bool LinearPhaseIirFilter::cutRunOutWhereItDied (std::vector<double>& block) noexcept
{
    // The run-out continues the half-wave that the block's earliest sample is in.
    const double last = block[halfLength];

    // Only a half-wave that stays below the silence level ends the run-out,
    // so without a single sample that quiet it is complete.
    const auto isSilent = [] (double v) { return std::abs (v) < runOutSilence; };

    if (! isSilent (last) && std::none_of (block.begin(), block.begin() + halfLength, isSilent))
        return false;

    bool positive = last > 0.0;
    double peak = std::abs (last);

    for (uint32_t k = halfLength; k-- > 0;)
    {
        const double v = block[k];

        if ((v > 0.0) == positive)
        {
            peak = std::max (peak, std::abs (v));
            continue;
        }

        if (peak < runOutSilence)
        {
            std::fill (block.begin(), block.begin() + k, 0.0);
            return true;
        }

        // v opens the next half-wave, so it counts towards that one's peak.
        peak = std::abs (v);
        positive = v > 0.0;
    }

    return false;
}

void LinearPhaseIirFilter::loadDesign (const BiquadCascade& sections) noexcept
{
    pending.copyCoefficientsFrom (sections);
    designPending = true;
}

void LinearPhaseIirFilter::copyFrom (const LinearPhaseIirFilter& other)
{
    setBlockSize (other.blockLength);
    running = other.running;

    for (int i = 0; i < 2; ++i)
        std::copy (other.output[i].begin(), other.output[i].end(), output[i].begin());

    selector = other.selector;
    position = other.position;
    resumePending = other.resumePending;
    unfilteredBuffers = other.unfilteredBuffers;
}

void LinearPhaseIirFilter::feedWithoutFiltering (const MonoChunk& chunk) noexcept
{
    if (blockLength == 0 || chunk.count == 0)
        return;

    for (int i = 0; i < chunk.count; ++i)
    {
        output[1 - selector][halfLength + position] = chunk.samples[i];

        if (++position == blockLength)
        {
            startNextBlock();
            unfilteredBuffers = std::min (unfilteredBuffers + 1, 2);
        }
    }

    resumePending = true;
}
