// Cost of the product editor, under Xvfb:
//
//     xvfb-run -a build/bench/bench_editor
//
// - productTick: one periodicUpdate on the message thread, analysers on, at
//   48 kHz, with a block of audio processed between ticks (outside the
//   timing) so that spectra, filter curves and meter readings arrive as they
//   do in a host; its budget is the 10 ms between two ticks;
// - openEditorProcessCpu: the whole process's CPU time while the editor is
//   open for 10 s at its 100 ticks a second with audio running, drawn with
//   Mesa's software OpenGL (cores = CPU seconds per second).
#include <benchmark/benchmark.h>

#include "core/SettingsStore.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"
#include "tests/support/AudioFeeder.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/TemporaryHome.h"

#include <sys/resource.h>

#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;

void processOneBlock (BvrSilvaranAudioProcessor& processor, juce::AudioBuffer<float>& buffer, DifferenceSignal& signal)
{
    juce::MidiBuffer midi;
    signal.fill (buffer);
    const juce::ScopedLock sl (processor.getCallbackLock());
    processor.processBlock (buffer, midi);
}

struct OpenEditor
{
    OpenEditor()
    {
        SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");
        processor.prepareToPlay (sampleRate, blockSize);

        for (const int index : { ProductParameters::analyserIn, ProductParameters::analyserOut, ProductParameters::dynamic })
            processor.setParameterFromEditor (index, 1.0f);

        editor = std::make_unique<BvrSilvaranAudioProcessorEditor> (processor);
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    ~OpenEditor()
    {
        editor.reset();
        processor.releaseResources();
    }

    BvrSilvaranAudioProcessor processor;
    std::unique_ptr<BvrSilvaranAudioProcessorEditor> editor;
};

void productTick (benchmark::State& state)
{
    OpenEditor open;
    juce::AudioBuffer<float> buffer (2, blockSize);
    DifferenceSignal signal (sampleRate);

    // Settle: analysis grid built, first spectra in.
    for (int i = 0; i < 50; ++i)
    {
        processOneBlock (open.processor, buffer, signal);
        open.editor->periodicUpdate();
    }

    for (auto _ : state)
    {
        state.PauseTiming();
        processOneBlock (open.processor, buffer, signal);
        // Lets the analyser thread take the block, as the time between ticks does.
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
        state.ResumeTiming();

        open.editor->periodicUpdate();
    }
}
BENCHMARK (productTick)->Unit (benchmark::kMicrosecond)->Iterations (2000);

double processCpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1.0e-6
         + (double) usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1.0e-6;
}

void openEditorProcessCpu (benchmark::State& state)
{

    for (auto _ : state)
    {
        OpenEditor open;
        const AudioFeeder audio (open.processor, sampleRate, blockSize);

        auto& plot = open.editor->getDisplay().getPlot();
        const auto framesBefore = plot.getFrameCounter();
        const auto cpuBefore = processCpuSeconds();
        const auto wallBefore = juce::Time::getMillisecondCounterHiRes();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10000);
        const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallBefore) * 0.001;
        const auto cpuSeconds = processCpuSeconds() - cpuBefore;


        state.counters["cores"] = cpuSeconds / wallSeconds;
        state.counters["plot_frames_per_s"] = (plot.getFrameCounter() - framesBefore) / wallSeconds;
    }
}
BENCHMARK (openEditorProcessCpu)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace

int main (int argc, char** argv)
{
    // The editor reads and writes settings: never the user's own.
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    XErrorRecorder::install();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
