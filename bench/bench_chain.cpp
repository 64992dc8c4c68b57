// The whole signal chain, block by block, as a host drives it: nanoseconds
// per stereo frame for the factory defaults (minimum phase), linear phase, and
// every feature on with the analyser fed.
#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "tests/support/TemporaryHome.h"

namespace
{
// Each setup adds to the one before it: defaults sets nothing, linearPhase sets the phase
// parameter, and everything sets the phase parameter plus the rest.
enum class Setup { defaults, linearPhase, everything };

void configure (BvrSilvaranAudioProcessor& processor, Setup setup)
{
    auto& parameters = processor.getParamManager();
    const auto set = [&] (int index, double value) { parameters.getParameter (index).setValue (true, value); };

    // Everything also runs in linear phase, so its cost includes the linear-phase filter's.
    if (setup == Setup::linearPhase || setup == Setup::everything)
        set (ProductParameters::phase, 1.0);

    if (setup == Setup::everything)
    {
        // These five parameters are switched on with 1.0.
        for (int index : { ProductParameters::dynamic, ProductParameters::reflect,
                           ProductParameters::even, ProductParameters::odd,
                           ProductParameters::fixedLatency })
            set (index, 1.0);

        set (ProductParameters::mix, 60.0);
        set (ProductParameters::width, 3.0);
        set (ProductParameters::filterEnergyFactorNew, 150.0);
    }
}

void fillNoise (juce::AudioBuffer<double>& buffer)
{
    juce::Random random (42);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, random.nextDouble() - 0.5);
}

void processChain (benchmark::State& state, Setup setup)
{
    const TemporaryHome home;   // the instance writes its settings; not into the user's
    const juce::ScopedJuceInitialiser_GUI juce;
    const double sampleRate = (double) state.range (0);
    const int blockSize = (int) state.range (1);

    BvrSilvaranAudioProcessor processor;
    // Precision and parameters are set before prepareToPlay, so the chain is prepared with the
    // configuration already in place.
    processor.setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    configure (processor, setup);
    processor.prepareToPlay (sampleRate, blockSize);

    // The analyser is fed only while an editor shows it.
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    if (setup == Setup::everything)
        editor.reset (processor.createEditorIfNeeded());

    // Varied input that stays in the cache.
    juce::AudioBuffer<double> source (2, 1 << 16);
    fillNoise (source);
    juce::AudioBuffer<double> block (2, blockSize);
    juce::MidiBuffer midi;
    int position = 0;

    for (auto _ : state)
    {
        // Wraps before reading past the end: at 512 frames, 128 blocks fill the source exactly,
        // and the 129th starts again at 0.
        if (position + blockSize > source.getNumSamples())
            position = 0;

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, source, channel, position, blockSize);

        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
        position += blockSize;
    }

    state.SetItemsProcessed (state.iterations() * blockSize);
    // The value is frames times 1e-9; kIsRate divides it by elapsed seconds and kInvert flips the
    // result, giving nanoseconds per frame: 1e6 frames in 1 s give 1000.
    state.counters["ns_per_frame"] = benchmark::Counter ((double) state.iterations() * blockSize * 1e-9,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

    // The editor is released here before the unique_ptr destroys it; being declared after the
    // processor, it is destroyed first.
    if (editor != nullptr)
        processor.editorBeingDeleted (editor.get());
}

// Four argument pairs: 44.1 and 96 kHz, each at 32 and 512 frames.
void rateAndBlockSizes (benchmark::internal::Benchmark* b)
{
    for (int rate : { 44100, 96000 })
        for (int blockSize : { 32, 512 })
            b->Args ({ rate, blockSize });
}
} // namespace

// Each capture runs with all four rate and block-size pairs, so twelve runs in all.
BENCHMARK_CAPTURE (processChain, defaults, Setup::defaults)->Apply (rateAndBlockSizes);
BENCHMARK_CAPTURE (processChain, linearPhase, Setup::linearPhase)->Apply (rateAndBlockSizes);
BENCHMARK_CAPTURE (processChain, everythingWithAnalyser, Setup::everything)->Apply (rateAndBlockSizes);
