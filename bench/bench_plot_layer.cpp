// Message-thread cost of one display tick: three attached plot layers turn
// one analyser frame each (480 points) into their pixel columns.
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "plot/PlotLayer.h"

namespace
{
// Gives each layer a listener whose callback does nothing, so the timed tick holds no listener
// work.
struct NullListener : PlotLayer::Listener
{
    void plotLayerValuesChanged (PlotLayer*) override {}
};

constexpr int numPoints = 480;
constexpr int numLayers = 3;

/** A spectrum-like frame in dB; the phase makes consecutive frames differ. */
std::vector<double> frame (double phase)
{
    std::vector<double> y (numPoints);
    // Seeded from the phase, so frames are the same on every run; phases 0 and 1 use seeds 1 and
    // 2.
    juce::Random random (1 + (juce::int64) phase);

    for (int i = 0; i < numPoints; ++i)
        y[(size_t) i] = -60.0 - 30.0 * std::abs (std::sin (i * 0.05 + phase)) - random.nextDouble() * 20.0;

    return y;
}

void layerTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto width = (int) state.range (0);

    std::vector<double> x (numPoints);
    for (int i = 0; i < numPoints; ++i)
        x[(size_t) i] = 6.0 * std::pow (2000.0 / 6.0, (double) i / (numPoints - 1));

    // Two fixed frames, alternated by tick parity, so each tick hands the layers values that
    // differ from the last ones.
    const std::vector<double> frames[] = { frame (0.0), frame (1.0) };

    NullListener listener;
    std::vector<std::unique_ptr<PlotLayer>> layers;

    for (int i = 0; i < numLayers; ++i)
    {
        auto layer = std::make_unique<PlotLayer>();
        layer->setCentred (false);
        layer->setInverted (true);
        layer->setYOffset (-10.0f);
        layer->setRange (-160.0f, 10.0f, 6.0f, 2000.0f);
        layer->slopeMethod = SplineCurve::monotone;
        layer->setAttachedToPlot();
        layer->addListener (&listener);
        layer->setBounds (0, 0, width, 400);
        layers.push_back (std::move (layer));
    }

    size_t tick = 0;

    for (auto _ : state)
    {
        const auto& y = frames[tick++ % 2];

        for (auto& layer : layers)
            layer->setValues (x.data(), y.data(), numPoints);

        // Keeps the columns in use so the compiler cannot drop the layers' work.
        benchmark::DoNotOptimize (layers.front()->getPixelValues().data());
    }

    state.SetLabel (std::to_string (layers.front()->getNumColumns()) + " columns, 3 layers per tick");
}
}

BENCHMARK (layerTick)->Arg (734)->Arg (1024)->Unit (benchmark::kMicrosecond);
