// The editor base's own message-thread work per tick: periodicUpdate of the
// base with no product work, on the product processor with no block running.
// Goal: under 100 microseconds per call.
#include <benchmark/benchmark.h>

#include <juce_events/juce_events.h>

#include "editor/BrisvaneLabsEditor.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "tests/support/TemporaryHome.h"

namespace
{
void editorTick (benchmark::State& state)
{
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    BvrSilvaranAudioProcessor processor;
    BrisvaneLabsEditor editor (processor);
    editor.setUIScale (1.0f);

    // Past the curtain and the update-check tick, so every call is a steady one.
    for (int i = 0; i < 60; ++i)
        editor.periodicUpdate();

    int edit = 0;

    for (auto _ : state)
    {
        // A value change now and then, as a user dragging a control makes them.
        if (state.range (0) != 0 && (++edit % 10) == 0)
            processor.setParameterFromEditor (ProductParameters::mix, (float) (edit % 100) / 100.0f);

        editor.periodicUpdate();
    }
}
} // namespace

BENCHMARK (editorTick)->Arg (0)->Arg (1)->ArgName ("edits")->Unit (benchmark::kMicrosecond);
