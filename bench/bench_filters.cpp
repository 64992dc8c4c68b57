// Cost per sample of the difference-channel filters at 48 kHz, as the signal
// chain runs them: chunks of 32 samples, flush-to-zero on.
#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include "engine/dsp/LinearPhaseIirFilter.h"
#include "engine/dsp/SectionLanes.h"
#include "engine/dsp/SideFilterDesign.h"
#include "engine/dsp/SideFilterStages.h"

namespace
{
constexpr double sampleRate = 48000.0;
// Normalised cutoff is 120 / 48000 = 0.0025, passed the same way to every design function below.
constexpr double cutoffHz = 120.0;
constexpr int slopePercent = 60;

// Seed 1 makes every call return the same full chunk of values in [-0.5, 0.5).
MonoChunk noiseChunk()
{
    juce::Random random (1);
    MonoChunk chunk {};
    chunk.count = maxChunkFrames;
    for (int i = 0; i < chunk.count; ++i)
        chunk.samples[i] = random.nextDouble() - 0.5;
    return chunk;
}

void reportPerSample (benchmark::State& state)
{
    // The value is the number of samples processed; kIsRate divides it by elapsed seconds and
    // kInvert flips the result, so the counter reads seconds per sample.
    state.counters["per_sample"] = benchmark::Counter ((double) state.iterations() * maxChunkFrames,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void minimumPhaseCascade (benchmark::State& state)
{
    // Denormals are flushed for the whole benchmark, as in the signal chain.
    const juce::ScopedNoDenormals noDenormals;
    BiquadCascade highPass;
    designMinimumPhaseHighPass (slopeRow (slopePercent), cutoffHz / sampleRate, highPass);

    const auto input = noiseChunk();
    for (auto _ : state)
    {
        // A fresh copy of the same input each pass, while the filter's own state carries on from
        // pass to pass.
        MonoChunk side = input;
        highPass.process (side);
        benchmark::DoNotOptimize (side);
    }

    reportPerSample (state);
}

// The whole minimum-phase side filter of one chunk, in one pass: the
// high-pass on the side and the matching all-passes on the dry side and the mid.
void minimumPhaseSideFilterSet (benchmark::State& state)
{
    const juce::ScopedNoDenormals noDenormals;
    const int row = slopeRow (slopePercent);
    SideFilterSet set;
    designMinimumPhaseHighPass (row, cutoffHz / sampleRate, set.highPass);
    // The side and mid all-passes share one matching design, so the dry side and the mid get the
    // same phase shift.
    set.sideAllPass.coefficients = set.midAllPass.coefficients = designMatchingAllPass (row, cutoffHz / sampleRate);

    const auto input = noiseChunk();
    for (auto _ : state)
    {
        MonoChunk side = input, allPassedSide, mid = input;
        const SectionLanes::SideFilterSignals signals { side.samples, mid.samples, side.samples, allPassedSide.samples, mid.samples };
        SectionLanes::runSideFilter (&set.highPass[0], set.highPass.getCount(), set.sideAllPass, set.midAllPass, signals, side.count);
        benchmark::DoNotOptimize (side);
        benchmark::DoNotOptimize (allPassedSide);
        benchmark::DoNotOptimize (mid);
    }

    reportPerSample (state);
}

void linearPhaseFilter (benchmark::State& state)
{
    const juce::ScopedNoDenormals noDenormals;
    BiquadCascade sections;
    designLinearPhaseHighPass (slopeRow (slopePercent), cutoffHz / sampleRate, sections);

    LinearPhaseIirFilter filter;
    // Block size is floor(0.1 × 48000 + 0.5) = 4800 samples.
    filter.setBlockSize ((uint32_t) std::floor (0.1 * sampleRate + 0.5));
    filter.loadDesign (sections);
    // reset comes after loadDesign, so the first timed chunk starts from a cleared state.
    filter.reset();

    const auto input = noiseChunk();
    for (auto _ : state)
    {
        MonoChunk side = input;
        filter.process (side);
        benchmark::DoNotOptimize (side);
    }

    reportPerSample (state);
}
} // namespace

BENCHMARK (minimumPhaseCascade);
BENCHMARK (minimumPhaseSideFilterSet);
BENCHMARK (linearPhaseFilter);
