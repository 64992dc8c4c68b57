// Two instances of the bundle with their editors open side by side in the
// host's windows, driven through the X server as a user drives them: the
// wheel turns the dial under the pointer, not the one in the editor clicked
// last, and an editor left open goes on when the other's view ends.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/PluginHost.h"
#include "tests/support/AudioFeeder.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/XTestPointer.h"

namespace
{
// The editor at 100 %: the plot below the 29-pixel toolbar, the Freq dial at
// (166, 393, 110, 110) in the plot.
const juce::Point<int> plotCentre (367, 284), freqKnob (221, 449);

bool pumpUntil (const std::function<bool()>& condition)
{
    for (int round = 0; round < 500; ++round)
    {
        if (condition())
            return true;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    return condition();
}

/** One instance with its editor in a host window at x on the screen. */
struct OpenInstance
{
    explicit OpenInstance (int x) : plugin (PluginHost::load())
    {
        if (plugin == nullptr)
            return;

        editor.reset (plugin->createEditorIfNeeded());

        if (editor == nullptr)
            return;

        editor->setTopLeftPosition (x, 100);
        editor->addToDesktop (0);
        editor->setVisible (true);

        freq = parameterNamed ("Frequency");
    }

    ~OpenInstance()
    {
        editor.reset();
    }

    juce::AudioProcessorParameter* parameterNamed (const juce::String& name) const
    {
        for (auto* parameter : plugin->getParameters())
            if (parameter->getName (100) == name)
                return parameter;

        return nullptr;
    }

    juce::Point<int> onScreen (juce::Point<int> inEditor) const
    {
        return editor->getScreenPosition() + inEditor;
    }

    /** The dial is drawn: the black curtain over the first ticks is gone. */
    bool showsItsDial() const
    {
        const auto image = ScreenCapture::grab (juce::Rectangle<int> (40, 40).withCentre (onScreen (freqKnob)));
        int lit = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                lit += image.getPixelAt (x, y).getBrightness() > 0.2f ? 1 : 0;

        return lit > 20;
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::AudioProcessorParameter* freq = nullptr;
};

/** Loaded, its editor at 100 % and drawn past the curtain. */
::testing::AssertionResult isShown (const OpenInstance& instance)
{
    if (instance.editor == nullptr || instance.freq == nullptr)
        return ::testing::AssertionFailure() << "no instance, editor or Freq parameter";

    if (instance.editor->getWidth() != 734)
        return ::testing::AssertionFailure() << "not at 100 %";

    if (! pumpUntil ([&instance] { return instance.showsItsDial(); }))
        return ::testing::AssertionFailure() << "its dial is never drawn";

    return ::testing::AssertionSuccess();
}
} // namespace

TEST (HostTwoEditors, TheWheelTurnsTheFreqDialUnderThePointer)
{
    OpenInstance a (20), b (960);

    ASSERT_TRUE (isShown (a));
    ASSERT_TRUE (isShown (b));

    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);
    pointer.jumpTo (a.onScreen (plotCentre));

    struct Case { const char* what; OpenInstance& clicked; OpenInstance& other; bool glide; };

    for (const auto& c : { Case { "click A, jump to B's Freq", a, b, false },
                           Case { "click B, glide to A's Freq", b, a, true } })
    {
        pointer.jumpTo (c.clicked.onScreen (plotCentre));
        pointer.click();

        if (c.glide)
            pointer.glideTo (c.other.onScreen (freqKnob));
        else
            pointer.jumpTo (c.other.onScreen (freqKnob));

        const auto clickedBefore = c.clicked.freq->getValue();
        const auto otherBefore = c.other.freq->getValue();
        pointer.wheelUp();

        ASSERT_TRUE (pumpUntil ([&] { return c.clicked.freq->getValue() != clickedBefore
                                             || c.other.freq->getValue() != otherBefore; })) << c.what << ": no dial turned";
        EXPECT_GT (c.other.freq->getValue(), otherBefore) << c.what;
        EXPECT_EQ (c.clicked.freq->getValue(), clickedBefore) << c.what;
    }

    pointer.jumpTo ({ 0, 0 });
}

// JUCE's hosting gives every editor window the same run loop, as Ardour does,
// and ends an editor's view with its window (IPlugView::removed), as Ardour
// does when it removes an instance. The editor left open must still be
// serviced: it answers the wheel, and its tick, a message to the plug-in's
// message thread, applies a new phase mode whose latency then reaches the host.
TEST (HostTwoEditors, TheEditorLeftOpenGoesOnWhenTheOtherViewEnds)
{
    OpenInstance a (20), b (960);
    ASSERT_TRUE (isShown (a));
    ASSERT_TRUE (isShown (b));
    auto* phase = b.parameterNamed ("Phase");
    ASSERT_NE (phase, nullptr);
    ASSERT_EQ (b.plugin->getLatencySamples(), 0);

    a.editor.reset();

    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);
    pointer.jumpTo (b.onScreen (freqKnob));
    const auto freqBefore = b.freq->getValue();
    pointer.wheelUp();
    EXPECT_TRUE (pumpUntil ([&] { return b.freq->getValue() > freqBefore; })) << "the wheel no longer turns its dial";

    phase->setValue (phase->getValueForText ("Lin. Phase"));
    EXPECT_TRUE (pumpUntil ([&] { return b.plugin->getLatencySamples() == 6615; }))
        << "the host reads a latency of " << b.plugin->getLatencySamples();
    pointer.jumpTo ({ 0, 0 });

    // With the last view gone the plug-in's own message thread takes over:
    // the audio thread's phase change still reaches the host from there.
    b.editor.reset();
    phase->setValue (phase->getValueForText ("Min. Phase"));
    const AudioFeeder audio (*b.plugin, 44100.0, 512);
    EXPECT_TRUE (pumpUntil ([&] { return b.plugin->getLatencySamples() == 0; }))
        << "the host reads a latency of " << b.plugin->getLatencySamples();
}
