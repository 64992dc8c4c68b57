#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
/** The product editor with its ticks counted. */
struct CountingEditor : BvrSilvaranAudioProcessorEditor
{
    using BvrSilvaranAudioProcessorEditor::BvrSilvaranAudioProcessorEditor;

    void periodicUpdate() override
    {
        BvrSilvaranAudioProcessorEditor::periodicUpdate();
        ++ticks;
    }

    int ticks = 0;
};

/** Blocks of a stereo signal under the callback lock, as a host wrapper runs them. */
class AudioThread
{
public:
    explicit AudioThread (BvrSilvaranAudioProcessor& p) : processor (p), thread ([this] { run(); }) {}

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 480);
        juce::MidiBuffer midi;
        double phase = 0.0;

        while (running)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.01)
            {
                buffer.setSample (0, i, 0.3f * (float) std::sin (phase));
                buffer.setSample (1, i, 0.3f * (float) std::sin (phase + 2.0));
            }

            {
                const juce::ScopedLock sl (processor.getCallbackLock());
                processor.processBlock (buffer, midi);
            }

            // Only keeps the thread from spinning: about one block's time at 48 kHz.
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    }

    BvrSilvaranAudioProcessor& processor;
    std::atomic<bool> running { true };
    std::thread thread;
};
} // namespace

TEST (LiveProductEditor, TicksResizesSwitchesScaleAndGoesFullScreenWhileAudioRuns)
{
    BvrSilvaranAudioProcessor processor;
    SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");
    processor.prepareToPlay (48000.0, 480);
    AudioThread audio (processor);

    juce::Component hostWindow;
    hostWindow.setBounds (20, 20, 1200, 900);
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);

    auto editor = std::make_unique<CountingEditor> (processor);
    hostWindow.addAndMakeVisible (*editor);

    ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks >= 200; }));

    // The analysis has delivered curves to the layers.
    EXPECT_FALSE (editor->getDisplay().inputLayer.getPixelValues().empty());
    EXPECT_FALSE (editor->getDisplay().mainLayer.getPixelValues().empty());

    editor->setEditorSize (900, 700);
    EXPECT_EQ (editor->getWidth(), 900);

    editor->setUIScale (1.25f);
    EXPECT_EQ (editor->getToolbarHeight(), 36);
    EXPECT_EQ (editor->getWidth(), 1125);
    EXPECT_EQ (editor->getHeight(), 875);                   // 671 below the toolbar become 839

    editor->enterFullScreen();
    const auto ticksBefore = editor->ticks;
    ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor->ticks >= ticksBefore + 10; }));
    EXPECT_EQ (editor->getScreenBounds(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea);

    editor->exitFullScreen();
    EXPECT_EQ (editor->getParentComponent(), &hostWindow);
    EXPECT_EQ (editor->getWidth(), 1125);

    editor->setUIScale (1.0f);
    editor.reset();
    processor.releaseResources();
}
