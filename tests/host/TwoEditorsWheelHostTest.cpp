// Two instances of the bundle with their editors open side by side in the
// host's windows, driven through the X server as a user drives them: the
// wheel turns the dial under the pointer, not the one in the editor clicked
// last nor one under a box or dialog, and an editor left open goes on when
// the other's view ends.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/EditorDrawn.h"
#include "tests/host/PluginHost.h"
#include "tests/host/XInput.h"
#include "tests/support/AudioFeeder.h"
#include "tests/support/XTestPointer.h"

namespace
{
// The editor at 100 %: the plot below the 29-pixel toolbar, the Freq dial at
// (166, 393, 110, 110) in the plot.
const juce::Point<int> plotCentre (367, 284), freqKnob (221, 449);

// The settings button; in the settings window, the "Local Data" tab and that
// page's trash button. The preset box, whose state menu has its create item
// at this height below the editor's top.
const juce::Point<int> settingsButton (718, 14), localDataTab (35, 127), trashButton (402, 56),
                       presetBox (170, 14), createItem (169, 68);

// The state menu's window, and a name dialog's with its title bar.
const juce::Range<int> menuWidths (200, 300), menuHeights (150, 300), dialogWidths (360, 366), dialogHeights (141, 200);

/** A window's close button, in its title bar. */
juce::Point<int> closeButtonOf (juce::Rectangle<int> window)
{
    return window.getTopRight() + juce::Point<int> (-24, 16);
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
    bool showsItsDial() const  { return showsItsFreqDial (*editor); }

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

/** A wheel notch where the pointer is turns the Freq dial of `turned` up,
    and leaves the other's as it was (also after any notch sent before). */
::testing::AssertionResult wheelTurnsOnly (XTestPointer& pointer, const OpenInstance& turned, const OpenInstance& other)
{
    const auto turnedBefore = turned.freq->getValue();
    const auto otherBefore = other.freq->getValue();
    pointer.wheelUp();

    if (! pumpUntil ([&] { return turned.freq->getValue() != turnedBefore || other.freq->getValue() != otherBefore; }))
        return ::testing::AssertionFailure() << "no dial turned";

    if (turned.freq->getValue() <= turnedBefore || other.freq->getValue() != otherBefore)
        return ::testing::AssertionFailure() << "a dial turned, not the one under the pointer";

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

        EXPECT_TRUE (wheelTurnsOnly (pointer, c.other, c.clicked)) << c.what;
    }

    pointer.jumpTo ({ 0, 0 });
}

// A box or a dialog blocks its own editor alone. The other editor takes the
// wheel at once, without a click in it, while A's box is open and after B's
// dialog has gone: the pointer comes to its dial from the box's editor, or
// from where the dialog was.
TEST (HostTwoEditors, AnEditorNoBoxOrDialogBlocksTakesTheWheelAtOnce)
{
    OpenInstance a (20), b (960);
    ASSERT_TRUE (isShown (a));
    ASSERT_TRUE (isShown (b));

    XInput input;
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);

    // (a) A's box asking whether to delete the local data, over its settings
    // window; the pointer goes from the trash button to B's Freq dial.
    input.click (a.onScreen (settingsButton));
    juce::Rectangle<int> settings;
    ASSERT_TRUE (pumpUntil ([&] { return ! (settings = input.findWindow ("SETTINGS")).isEmpty(); }));
    input.click (settings.getPosition() + localDataTab);
    input.click (settings.getPosition() + trashButton);
    juce::Rectangle<int> box;
    ASSERT_TRUE (pumpUntil ([&] { return ! (box = input.findWindow ("Deletion of local data")).isEmpty(); }));

    pointer.jumpTo (b.onScreen (freqKnob));
    EXPECT_TRUE (wheelTurnsOnly (pointer, b, a)) << "B, with A's box open";

    // Escape answers the box, which has the keys; the settings window's close button closes it.
    ASSERT_TRUE (pumpUntil ([&] { return input.keyboardFocusIsIn (box); }));
    input.key ("Escape");
    ASSERT_TRUE (pumpUntil ([&] { return input.findWindow ("Deletion of local data").isEmpty(); }));
    input.click (closeButtonOf (settings));
    ASSERT_TRUE (pumpUntil ([&] { return input.findWindow ("SETTINGS").isEmpty(); }));

    // (b) B's create dialog, from its state menu. The wheel over B's Freq dial
    // leaves it alone, over A's it turns A's.
    input.click (b.onScreen (presetBox), 3);
    ASSERT_TRUE (pumpUntil ([&] { return ! input.findWindow (menuWidths, menuHeights).isEmpty(); })) << "no state menu";
    input.slowClick (b.onScreen (createItem));
    juce::Rectangle<int> dialog;
    ASSERT_TRUE (pumpUntil ([&] { return ! (dialog = input.findWindow (dialogWidths, dialogHeights)).isEmpty(); }));

    pointer.jumpTo (b.onScreen (freqKnob));
    pointer.wheelUp();
    pointer.jumpTo (a.onScreen (freqKnob));
    EXPECT_TRUE (wheelTurnsOnly (pointer, a, b)) << "A, with B's dialog open";

    // The dialog's close button cancels it; the pointer glides from there to B's Freq dial.
    input.click (closeButtonOf (dialog));
    ASSERT_TRUE (pumpUntil ([&] { return input.findWindow (dialogWidths, dialogHeights).isEmpty(); }));
    pointer.jumpTo (closeButtonOf (dialog));
    pointer.glideTo (b.onScreen (freqKnob));
    EXPECT_TRUE (wheelTurnsOnly (pointer, b, a)) << "B, after its dialog was cancelled";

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
