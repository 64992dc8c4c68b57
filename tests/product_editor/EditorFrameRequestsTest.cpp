#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "engine/product/ProductParameters.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/ProductSettings.h"
#include "tests/product_editor/CountingEditor.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    using namespace ProductParameters;

    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 480;      // one block per tick
    constexpr int settlingTicks = 300;  // more than the correlation's two-second mean
    constexpr int countedTicks = 100;

    /** The real processor and its editor in a window, driven on the message
        thread: each step processes one block of the signal and then runs one
        tick, which takes its data from that block. The editor's own timer
        does not run meanwhile, so a case is the same fixed sequence each time. */
    struct DrivenEditor
    {
        DrivenEditor (bool analysersOn, bool bypassed)
        {
            auto& controller = processor.getController();
            SettingsStore::set (controller, "ui_scale", "scale", "1.00");
            SettingsStore::set (controller, ProductSettings::freezeOnPress.section, ProductSettings::freezeOnPress.key, "0");

            for (const int index : { analyserIn, analyserOut })
                processor.setParameterFromEditor (index, analysersOn ? 1.0f : 0.0f);

            processor.setParameterFromEditor (bypass, bypassed ? 1.0f : 0.0f);
            processor.prepareToPlay (sampleRate, blockSize);

            editor = std::make_unique<CountingEditor> (processor);
            hostWindow.addAndMakeVisible (*editor);
        }

        ~DrivenEditor()
        {
            editor.reset();
            processor.releaseResources();
        }

        /** Runs `ticks` steps with white noise in both channels (independent,
            so the correlation moves) or with silence. */
        void run (int ticks, bool noise)
        {
            for (int i = 0; i < ticks; ++i)
            {
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    for (int sample = 0; sample < blockSize; ++sample)
                        buffer.setSample (channel, sample, noise ? 0.5f * (random.nextFloat() * 2.0f - 1.0f) : 0.0f);

                {
                    const juce::ScopedLock sl (processor.getCallbackLock());
                    processor.processBlock (buffer, midi);
                }

                editor->periodicUpdate();
            }
        }

        MagnitudePlot& plot()   { return editor->getDisplay().getPlot(); }

        /** Holds the left button down on the display below the crosshair's
            rows: the display freezes, and no crosshair shows. */
        void freeze()
        {
            const auto& display = editor->getDisplay();
            const auto position = juce::Point<float> ((float) display.getBounds().getCentreX(),
                                                      (float) display.getBottom() - 60.0f);
            editor->mouseDown (ComponentTestSupport::makeClick (*editor, position.x, position.y));
        }

        BvrSilvaranAudioProcessor processor;
        HostWindow hostWindow;
        std::unique_ptr<CountingEditor> editor;
        juce::AudioBuffer<float> buffer { 2, blockSize };
        juce::MidiBuffer midi;
        juce::Random random { 20 };
    };
}

// Only what is drawn asks for a frame: an unchanging picture costs nothing,
// while the analysis, the meters and the control sync go on, frozen or
// bypassed, and still ask for frames when what they show moves.
TEST (EditorFrameRequests, FramesAreAskedForOnlyWhileWhatIsShownChanges)
{
    const struct
    {
        const char* name;
        bool noise, analysersOn, frozen, bypassed, framesDue;
    } cases[] =
    {
        { "silence",                    false, true,  false, false, false },
        { "silence, frozen",            false, true,  true,  false, false },
        { "silence, bypassed",          false, true,  false, true,  false },
        { "noise, analysers off",       true,  false, false, false, false },
        { "noise",                      true,  true,  false, false, true  },
        { "noise, frozen",              true,  true,  true,  false, true  },
        { "noise, bypassed",            true,  true,  false, true,  true  },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DrivenEditor driven (c.analysersOn, c.bypassed);
        auto& editor = *driven.editor;
        ASSERT_TRUE (ComponentTestSupport::pumpUntil ([&] { return editor.isShowing() && editor.ticks > 0; }));

        if (c.frozen)
        {
            driven.freeze();
            ASSERT_TRUE (editor.isAnalyserFrozen());
            ASSERT_FALSE (driven.plot().isCrosshairEnabled());
        }

        driven.run (settlingTicks, c.noise);
        const auto before = driven.plot().getRequestedFrames();
        driven.run (countedTicks, c.noise);
        const auto requested = driven.plot().getRequestedFrames() - before;

        if (c.framesDue)
            EXPECT_GT (requested, 0);
        else
            EXPECT_EQ (requested, 0);

        // A change from the host reaches its control at the next tick.
        auto* hostFreq = driven.processor.getParameters()[freq];
        const auto target = hostFreq->getValue() < 0.5f ? 0.75f : 0.25f;
        hostFreq->setValueNotifyingHost (target);
        driven.run (1, c.noise);
        EXPECT_NEAR (editor.freqSlider.getValue(), target, 1.0e-4);

        if (c.frozen)
            editor.mouseUp (ComponentTestSupport::makeClick (editor, 0.0f, 0.0f));
    }
}
