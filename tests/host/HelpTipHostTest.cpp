// Help mode in the editor embedded in a host's window, driven by real X input:
// the tips show there too, not only in a window of the plug-in's own.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/PluginHost.h"
#include "tests/host/XInput.h"
#include "tests/support/ScreenCapture.h"

namespace
{
/** White pixels of the tip's bubble in an area of the screen; the editor itself has none. */
int whitePixels (juce::Rectangle<int> area)
{
    const auto image = ScreenCapture::grab (area);
    int count = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y) == juce::Colours::white ? 1 : 0;

    return count;
}
} // namespace

TEST (HostHelpTips, ShowInTheEmbeddedEditorAfterTheHelpButtonWasClicked)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (100, 100);
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (true);

    XInput input;
    ASSERT_NE (input.display, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return input.isViewable ((Window) editor->getPeer()->getNativeHandle()); }));

    // The toolbar at 100 %: help at (681, 3, 24, 22), settings at (706, 3, 24, 22).
    const auto origin = editor->getScreenPosition();
    const auto below = juce::Rectangle<int> (origin.x + 500, origin.y + 40, 234, 80);
    EXPECT_EQ (whitePixels (below), 0);

    input.click (origin + juce::Point<int> (693, 14));
    input.moveTo (origin + juce::Point<int> (718, 14));

    EXPECT_TRUE (pumpUntil ([&] { return whitePixels (below) > 1000; })) << "no tip below the settings button";

    // A click hides it; the help button's second click ends help mode.
    input.click (origin + juce::Point<int> (693, 14));
    EXPECT_TRUE (pumpUntil ([&] { return whitePixels (below) == 0; }));

    input.moveTo ({ 0, 0 });
    editor.reset();
}
