/*
 * Cuts an incoming sample stream into overlapping frames and transforms one on request. setSize
 * must run first, since it fixes size, hop and buffers and restarts the schedule. append keeps
 * only the newest due frame, so frames falling due before the next transformPendingFrame are
 * skipped; that call windows the frame in place in the input buffer and writes output.
 */
#include "engine/analysis/SpectrumFft.h"

#include <algorithm>
#include <cmath>

#include <juce_audio_basics/juce_audio_basics.h>
#include <pffft.h>

void SpectrumFft::SetupDeleter::operator() (PFFFT_Setup* s) const noexcept
{
    pffft_destroy_setup (s);
}

SpectrumFft::SpectrumFft() = default;
SpectrumFft::~SpectrumFft() = default;

void SpectrumFft::setSize (int newSize, int newOverlap)
{
    if (newSize == size && newOverlap == overlap)
        return;

    size = std::max (0, newSize);
    overlap = newOverlap;
    // Size 1024 with overlap 4 gives a hop of 256. An overlap below 1 gives a hop of one whole
    // frame, and the hop is never below one sample.
    hop = std::max (1, size / std::max (1, overlap));

    // PFFFT's real transform needs a multiple of 32, which it only asserts;
    // its set-up itself refuses lengths with prime factors above 5.
    setup.reset();
    if (size >= 32 && size % 32 == 0)
        setup.reset (pffft_new_setup (size, PFFFT_REAL));

    resizeBuffers();
    pendingFrame = noFrame;
    writePosition = 0;
    nextFramePosition = size;
    makeWindow();
}

void SpectrumFft::resizeBuffers()
{
    const auto n = static_cast<size_t> (size);

    for (auto* buffer : { &window, &windowed, &output, &work })
        if (buffer->size() != n)
            buffer->allocate (n);

    // Twice the frame length, so the newest size samples always lie contiguous just below
    // writePosition.
    if (input.size() != 2 * n)
        input.allocate (2 * n);
}

void SpectrumFft::makeWindow()
{
    // Only a framer with a transform ever uses its window.
    if (! hasTransform())
        return;

    double energy = 0.0;

    for (int i = 0; i < size; ++i)
    {
        const double w = (1.0 - std::cos (juce::MathConstants<double>::twoPi * i / size)) / 2.0;
        window[(size_t) i] = (float) w;
        energy += w * w;
    }

    // Divides by half the length times the window's RMS. A Hann window's RMS is sqrt(3/8), so 1024
    // points scale by about 1 / 313.5.
    const auto scale = (float) (1.0 / ((size / 2) * std::sqrt (energy / size)));
    juce::FloatVectorOperations::multiply (window.data(), scale, size);
}

bool SpectrumFft::append (float sample) noexcept
{
    if (size == 0)
        return false;

    input[(size_t) writePosition++] = sample;
    bool frameDue = false;

    if (writePosition >= nextFramePosition)
    {
        pendingFrame = writePosition - size;
        nextFramePosition += hop;
        frameDue = true;
    }

    if (writePosition >= 2 * size)
    {
        // Size 4, hop 2: at writePosition 8 the upper half moves down, so writePosition becomes 4,
        // nextFramePosition goes from 10 to 6 and a pending frame at 4 becomes 0.
        std::copy (input.data() + size, input.data() + 2 * size, input.data());
        writePosition -= size;
        nextFramePosition -= size;

        // A frame that began in the lower half has just lost its first samples.
        pendingFrame = pendingFrame >= size ? pendingFrame - size : noFrame;
    }

    return frameDue;
}

void SpectrumFft::clearHistory() noexcept
{
    input.clear();
    pendingFrame = noFrame;
}

bool SpectrumFft::transformPendingFrame() noexcept
{
    if (setup == nullptr || pendingFrame == noFrame)
        return false;

    juce::FloatVectorOperations::multiply (windowed.data(), input.data() + pendingFrame, window.data(), size);
    pffft_transform_ordered (setup.get(), windowed.data(), output.data(), work.data(), PFFFT_FORWARD);
    pendingFrame = noFrame;
    return true;
}
