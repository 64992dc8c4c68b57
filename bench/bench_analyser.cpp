// Cost of the spectrum analyser: one frame at 48 kHz, and its FFT (PFFFT)
// against JUCE's built-in juce::dsp::FFT at the analyser's frame lengths.
#include <cmath>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>
#include <pffft.h>

#include "engine/dsp/AlignedFloatArray.h"
#include "engine/analysis/FasterFFTAnalyzerProcessor.h"

namespace
{
std::vector<float> noise (size_t count)
{
    std::vector<float> values (count);
    juce::Random random (1);

    for (auto& v : values)
        v = random.nextFloat() * 2.0f - 1.0f;

    return values;
}

std::vector<AnalyserChunk> chunksOf (const std::vector<float>& samples)
{
    std::vector<AnalyserChunk> chunks (samples.size() / maxChunkFrames);

    for (size_t i = 0; i < chunks.size(); ++i)
    {
        chunks[i].count = maxChunkFrames;
        std::memcpy (chunks[i].samples, samples.data() + i * maxChunkFrames, sizeof (chunks[i].samples));
    }

    return chunks;
}

// The long and short frame lengths at 44.1 and 48 kHz.
void analyserFrameLengths (benchmark::internal::Benchmark* b)
{
    for (int size : { 11520, 12000, 23040, 24000 })
        b->Arg (size);
}

/** Sets the per-sample cost of `samplesPerIteration` samples as a counter. */
void reportPerSample (benchmark::State& state, double samplesPerIteration)
{
    state.counters["time_per_sample"] = benchmark::Counter (samplesPerIteration,
                                                            benchmark::Counter::kIsIterationInvariantRate
                                                                | benchmark::Counter::kInvert);
}
}

// One hop of samples through both framers, then the frame it completes: both
// transforms and the hybrid spectrum.
static void BM_AnalyserFrameAt48k (benchmark::State& state)
{
    FasterFFTAnalyzerProcessor<float> analyser;
    analyser.prepare (48000.0);

    const int frameSize = analyser.getFrameSize();
    const int hop = frameSize / 10;

    for (const auto& chunk : chunksOf (noise ((size_t) frameSize)))
        analyser.pushSamples (chunk);

    const auto hopChunks = chunksOf (noise ((size_t) hop));

    for (auto _ : state)
    {
        analyser.frameRequested = true;

        for (const auto& chunk : hopChunks)
            analyser.pushSamples (chunk);
    }

    if (analyser.frameCounter.load() != (int) state.iterations())
        state.SkipWithError ("not one frame per hop");

    reportPerSample (state, hop);
}
BENCHMARK (BM_AnalyserFrameAt48k)->Unit (benchmark::kMicrosecond);

static void BM_PffftRealForward (benchmark::State& state)
{
    const auto size = (int) state.range (0);
    PFFFT_Setup* setup = pffft_new_setup (size, PFFFT_REAL);
    const auto signal = noise ((size_t) size);
    AlignedFloatArray input, output, work;
    input.allocate ((size_t) size);
    output.allocate ((size_t) size);
    work.allocate ((size_t) size);

    for (auto _ : state)
    {
        input.copyFrom (signal.data(), signal.size());
        pffft_transform_ordered (setup, input.data(), output.data(), work.data(), PFFFT_FORWARD);
        benchmark::DoNotOptimize (output.data());
    }

    pffft_destroy_setup (setup);
    reportPerSample (state, size);
}
BENCHMARK (BM_PffftRealForward)->Apply (analyserFrameLengths)->Unit (benchmark::kMicrosecond);

// JUCE's FFT takes powers of two only: each frame is zero-padded to the next one.
static void BM_JuceRealForward (benchmark::State& state)
{
    const auto size = (int) state.range (0);
    const int order = (int) std::ceil (std::log2 (size));
    juce::dsp::FFT fft (order);
    const auto signal = noise ((size_t) size);
    std::vector<float> buffer ((size_t) 2 * (size_t) fft.getSize());

    for (auto _ : state)
    {
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        std::copy (signal.begin(), signal.end(), buffer.begin());
        fft.performRealOnlyForwardTransform (buffer.data());
        benchmark::DoNotOptimize (buffer.data());
    }

    state.SetLabel ("padded to " + std::to_string (fft.getSize()));
    reportPerSample (state, size);
}
BENCHMARK (BM_JuceRealForward)->Apply (analyserFrameLengths)->Unit (benchmark::kMicrosecond);
