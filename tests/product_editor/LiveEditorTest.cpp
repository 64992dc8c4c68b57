/*
 * Runs the product editor inside a HostWindow with audio fed to the processor. It checks that the
 * editor keeps ticking through resizing, a change of UI scale and full screen. It also checks that
 * repeated full-screen round trips, by every route in and out, hand it back to the host window.
 */
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "plot/MagnitudePlot.h"
#include "tests/product_editor/CountingEditor.h"
#include "tests/support/AudioFeeder.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

TEST (LiveProductEditor, TicksResizesSwitchesScaleAndGoesFullScreenWhileAudioRuns)
{
    BvrSilvaranAudioProcessor processor;
    SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");
    processor.prepareToPlay (48000.0, 480);
    const AudioFeeder audio (processor, 48000.0, 480);

    HostWindow hostWindow;
    auto editor = std::make_unique<CountingEditor> (processor);
    hostWindow.addAndMakeVisible (*editor);

    // Waits long enough for the analysis to have delivered curves, which the next two checks
    // require.
    ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks >= 200; }));

    // The analysis has delivered curves to the layers.
    EXPECT_FALSE (editor->getDisplay().inputLayer.getPixelValues().empty());
    EXPECT_FALSE (editor->getDisplay().mainLayer.getPixelValues().empty());

    editor->setEditorSize (900, 700);
    EXPECT_EQ (editor->getWidth(), 900);

    editor->setUIScale (1.25f);
    // At 1.25 the toolbar is 36 pixels high and the width of 900 becomes 1125.
    EXPECT_EQ (editor->getToolbarHeight(), 36);
    EXPECT_EQ (editor->getWidth(), 1125);
    EXPECT_EQ (editor->getHeight(), 875);                   // 671 below the toolbar become 839

    editor->enterFullScreen();
    const auto ticksBefore = editor->ticks;
    ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks >= ticksBefore + 10; }));
    // Full screen fills the whole primary display, and the editor goes on ticking meanwhile.
    EXPECT_EQ (editor->getScreenBounds(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea);

    editor->exitFullScreen();
    EXPECT_EQ (editor->getParentComponent(), &hostWindow);
    // Leaving full screen keeps the scaled width.
    EXPECT_EQ (editor->getWidth(), 1125);

    editor->setUIScale (1.0f);
    editor.reset();
    processor.releaseResources();
}

TEST (LiveProductEditor, FullScreenTwentyTimesInAndOutByButtonMenuAndEscape)
{
    // Every X error fails this test (the test entry records them): in a GTK
    // host one would end the host.
    BvrSilvaranAudioProcessor processor;
    SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");

    HostWindow hostWindow;
    auto editor = std::make_unique<CountingEditor> (processor);
    hostWindow.addAndMakeVisible (*editor);
    ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks >= 20; }));

    // Two ways in and three ways out. Indexing them by round % 2 and round % 3 runs through all
    // six pairings every six rounds, so twenty rounds use each pairing at least three times.
    const std::function<void()> enterBy[] { [&] { editor->fullScreenButton.triggerClick(); },
                                            [&] { editor->showOverlay (ProductMenu::enterFullScreenId, nullptr); } };
    const std::function<void()> leaveBy[] { [&] { editor->fullScreenButton.triggerClick(); },
                                            [&] { editor->showOverlay (ProductMenu::exitFullScreenId, nullptr); },
                                            [&] { editor->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), editor.get()); } };

    for (int round = 0; round < 20; ++round)
    {
        enterBy[round % 2]();
        ComponentTestSupport::pump (40);
        ASSERT_TRUE (editor->isFullScreen()) << round;

        leaveBy[round % 3]();
        ComponentTestSupport::pump (40);
        ASSERT_FALSE (editor->isFullScreen()) << round;
        // Each exit must hand the editor back to the host window, not leave it parentless.
        ASSERT_EQ (editor->getParentComponent(), &hostWindow) << round;
    }

    const auto ticksBefore = editor->ticks;
    EXPECT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks >= ticksBefore + 10; }));
    // After all the round trips the editor still ticks and the plot still draws with OpenGL.
    EXPECT_TRUE (editor->getDisplay().getPlot().isDrawnWithOpenGL());

    editor.reset();
}
