// The bundle in a host that, like Ardour, answers a call of the plug-in only
// after its audio thread got through one more block, while that thread runs
// blocks without pause. Switching the phase mode changes the latency the host
// must hear of; from the editor, the host's parameter, the host's preset menu
// and undo, each switch must return and the host must learn the new latency.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/EditorDrawn.h"
#include "tests/host/PluginHost.h"
#include "tests/host/WaitingHost.h"
#include "tests/host/XInput.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int linearPhaseLatency = 7200;

// The editor at 100 %: undo and redo in the toolbar and a bare place in it, Min and Lin below the Slope dial.
const juce::Point<int> undoButton (15, 14), redoButton (40, 14), bareToolbar (470, 14), minButton (308, 512), linButton (343, 512);

// The first preset and one of the linear-phase presets in the host's program menu.
constexpr int minimumPhasePreset = 0, linearPhasePreset = 5;

struct Host
{
    Host() : plugin (PluginHost::load (sampleRate, 512))
    {
        if (plugin == nullptr)
            return;

        for (auto* parameter : plugin->getParameters())
            if (parameter->getName (100) == "Phase")
                phase = parameter;

        audio = std::make_unique<HostAudioThread> (*plugin);
        callbacks = std::make_unique<WaitingHostCallbacks> (*plugin, *audio);
    }

    bool openEditor()
    {
        editor.reset (plugin->createEditorIfNeeded());

        if (editor == nullptr)
            return false;

        editor->setTopLeftPosition (20, 100);
        editor->addToDesktop (0);
        editor->setVisible (true);
        return pumpUntil ([this] { return showsItsFreqDial (*editor); });
    }

    void click (juce::Point<int> inEditor)  { input.click (editor->getScreenPosition() + inEditor); }

    /** As a user does: the notice of the last latency change covers the
        toolbar until a click on it, so the first click goes to a bare place. */
    void clickInToolbar (juce::Point<int> button)
    {
        click (bareToolbar);
        click (button);
    }

    void setPhase (const char* text)  { phase->setValueNotifyingHost (phase->getValueForText (text)); }

    bool isLinearPhase() const  { return phase->getValue() > 0.5f; }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::AudioProcessorParameter* phase = nullptr;
    std::unique_ptr<HostAudioThread> audio;
    std::unique_ptr<WaitingHostCallbacks> callbacks;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    XInput input;
};

struct Switch
{
    const char* what;
    std::function<void (Host&)> make;
    bool toLinearPhase;
};

/** Makes the switch, holding the audio thread between two blocks until the
    plug-in took it when asked to (so that the plug-in finds its callback lock
    free, as it does whenever the switch falls between two blocks), and checks
    that every call into the host returned and the host learnt the latency. */
void expectSwitchReachesTheHost (Host& host, const Switch& s, bool betweenBlocks)
{
    const auto context = juce::String (s.what) + (betweenBlocks ? ", between two blocks" : ", while blocks run");
    SCOPED_TRACE (context);
    const Watchdog watchdog (s.what, std::chrono::seconds (60));
    const int stuckBefore = host.callbacks->getStuckCalls();

    if (betweenBlocks)
        host.audio->hold();

    s.make (host);
    EXPECT_TRUE (pumpUntil ([&] { return host.isLinearPhase() == s.toLinearPhase; })) << "the plug-in never took the switch";

    if (betweenBlocks)
        host.audio->release();

    const int expected = s.toLinearPhase ? linearPhaseLatency : 0;
    EXPECT_TRUE (pumpUntil ([&] { return host.plugin->getLatencySamples() == expected; }))
        << "the host reads a latency of " << host.plugin->getLatencySamples() << ", not " << expected;
    EXPECT_EQ (host.callbacks->getStuckCalls(), stuckBefore)
        << "a call into the host waited in vain for the audio thread: the plug-in held a lock that thread needs";
}
} // namespace

TEST (WaitingHost, EveryPhaseSwitchReturnsAndTheHostLearnsTheLatency)
{
    const Switch clickLin { "a click on Lin", [] (Host& h) { h.click (linButton); }, true },
                 clickMin { "a click on Min", [] (Host& h) { h.click (minButton); }, false },
                 hostLin { "the host's Phase parameter to linear", [] (Host& h) { h.setPhase ("Lin. Phase"); }, true },
                 hostMin { "the host's Phase parameter to minimum", [] (Host& h) { h.setPhase ("Min. Phase"); }, false },
                 presetLin { "a linear-phase preset from the host's menu", [] (Host& h) { h.plugin->setCurrentProgram (linearPhasePreset); }, true },
                 presetMin { "a minimum-phase preset from the host's menu", [] (Host& h) { h.plugin->setCurrentProgram (minimumPhasePreset); }, false },
                 // The phase itself is left out of the undo history; the preset change that brought it is not.
                 undo { "undo of that preset in the toolbar", [] (Host& h) { h.clickInToolbar (undoButton); }, false },
                 redo { "redo in the toolbar", [] (Host& h) { h.clickInToolbar (redoButton); }, true };

    for (const bool betweenBlocks : { true, false })
    {
        Host host;
        ASSERT_NE (host.plugin, nullptr);
        ASSERT_NE (host.phase, nullptr);
        ASSERT_TRUE (host.openEditor());

        for (const auto* s : { &clickLin, &clickMin, &hostLin, &hostMin, &presetLin, &undo, &redo, &presetMin })
            expectSwitchReachesTheHost (host, *s, betweenBlocks);

        // With the editor closed the plug-in's messages run on a thread of its own.
        host.input.moveTo ({ 0, 0 });
        host.editor.reset();

        for (const auto* s : { &hostLin, &hostMin, &presetLin, &presetMin })
            expectSwitchReachesTheHost (host, *s, betweenBlocks);
    }
}
