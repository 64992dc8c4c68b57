// Cost of the magnitude plot on both of its threads, under Xvfb:
//
//     xvfb-run -a build/bench/bench_plot
//
// - message thread: one analyser tick turned into layer columns and the data
//   image (480 points into 734 and into 1024 columns, three layers);
// - render thread: one frame of the plot at 734 x 400, including waiting for
//   the GL implementation to finish it (Mesa's software rasteriser on a
//   machine without a GPU), with every element shown and the crosshair held
//   (the shader runs over every pixel) and as while music plays (jagged
//   spectra, no crosshair). Besides the frame's wall time it reports the
//   CPU time of the whole process per frame, the rasteriser's threads
//   included ("cpu_ms_per_frame").
#include <benchmark/benchmark.h>

#include "bench/ProcessCpuTime.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/MagnitudePlotScene.h"

using namespace juce::gl;

namespace
{
void layerColumnsAndDataImage (benchmark::State& state)
{
    MagnitudePlotScene<> scene ((int) state.range (0), 400);
    scene.fillWithSyntheticData();

    // Three analyser frames that differ a little from tick to tick.
    std::vector<double> levels[3];
    juce::Random random (1);

    for (auto& curve : levels)
        for (auto f : scene.frequencies)
            curve.push_back (-60.0 - 20.0 * std::log10 (f / 100.0) + random.nextDouble());

    const auto count = (int) scene.frequencies.size();
    int tick = 0;

    for (auto _ : state)
    {
        const auto& curve = levels[tick++ % 3];

        for (auto* layer : { &scene.mainLayer, &scene.inputLayer, &scene.outputLayer })
            layer->setValues (scene.frequencies.data(), curve.data(), count);
    }
}

enum Scene { crosshairHeld, music };

void renderedFrame (benchmark::State& state)
{
    MagnitudePlotScene<> scene;

    if (! scene.plot.isDrawnWithOpenGL())
    {
        state.SkipWithError ("no OpenGL 3.2 core context on this display");
        return;
    }

    if (state.range (0) == crosshairHeld)
        scene.fillWithSyntheticData();
    else
        scene.fillWithMusic();

    scene.show();

    if (! scene.waitUntilSettled())
    {
        state.SkipWithError ("the plot never rendered");
        return;
    }

    double cpuSeconds = 0.0;

    for (auto _ : state)
    {
        double seconds = 0.0;

        scene.plot.openGLContext.executeOnGLThread ([&] (juce::OpenGLContext&)
        {
            const auto start = juce::Time::getMillisecondCounterHiRes();
            const auto cpuStart = processCpuSeconds();
            scene.plot.render();
            glFinish();
            cpuSeconds += processCpuSeconds() - cpuStart;
            seconds = (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
        }, true);

        state.SetIterationTime (seconds);
    }

    state.counters["cpu_ms_per_frame"] = 1000.0 * cpuSeconds / (double) state.iterations();
}
} // namespace

BENCHMARK (layerColumnsAndDataImage)->Arg (734)->Arg (1024)->Unit (benchmark::kMicrosecond);
BENCHMARK (renderedFrame)->Arg (crosshairHeld)->Arg (music)->ArgName ("music")->UseManualTime()
                          ->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    XErrorRecorder::install();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
