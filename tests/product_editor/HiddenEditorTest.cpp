/*
 * Embeds a CountingEditor in a native host window while audio runs. The window is hidden once by
 * unmapping it and once by minimising it. While hidden, neither the editor's tick count nor the
 * plot's drawn frames may move, and both must resume once the window is shown again.
 */
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "plot/MagnitudePlot.h"
#include "tests/product_editor/CountingEditor.h"
#include "tests/support/AudioFeeder.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include "tests/support/NativeHostWindow.h"

TEST (HiddenProductEditor, AHiddenOrMinimisedEditorNeitherTicksNorDrawsAndDrawsOnceShown)
{
    BvrSilvaranAudioProcessor processor;
    SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");
    processor.prepareToPlay (48000.0, 480);
    const AudioFeeder audio (processor, 48000.0, 480);

    // false unmaps the host window, true minimises it.
    for (const bool minimise : { false, true })
    {
        NativeHostWindow host;
        ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return host.isViewable(); }));

        auto editor = std::make_unique<CountingEditor> (processor);
        editor->addToDesktop (0, (void*) host.window);
        editor->setVisible (true);

        auto& plot = editor->getDisplay().getPlot();
        // Waits for the plot to settle, with frames drawn and no animation running, so the counts
        // taken once hidden are not still moving from before.
        ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks >= 20 && plot.getDrawnFrames() > 0
                                                                   && ! plot.isAnimating(); }));

        host.hide (minimise);
        ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return ! editor->isShownOnScreen(); })) << minimise;

        const auto ticksHidden = editor->ticks;
        const auto framesHidden = plot.getDrawnFrames();
        // Gives ticks and frames ample time to advance if they were going to.
        ComponentTestSupport::pump (600);
        EXPECT_EQ (editor->ticks, ticksHidden) << (minimise ? "minimised" : "unmapped");
        EXPECT_EQ (plot.getDrawnFrames(), framesHidden) << (minimise ? "minimised" : "unmapped");

        host.show();
        ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->isShownOnScreen(); })) << minimise;
        EXPECT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks > ticksHidden
                                                                   && plot.getDrawnFrames() > framesHidden; }));

        // Taken out of the host's window before the host destroys it, as a host does.
        editor.reset();
    }

    processor.releaseResources();
}
