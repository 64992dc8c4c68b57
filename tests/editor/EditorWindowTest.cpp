// The editor base in a real window (under Xvfb) on the product processor while
// audio runs, with the desktop's own clipboard.
#include <atomic>
#include <thread>

#include "tests/editor/EditorTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    namespace P = ProductParameters;

    /** Plays the host's audio thread: blocks of a sine under the callback lock. */
    class AudioThread
    {
    public:
        // prepareToPlay runs before the thread starts, so processBlock is never called on an
        // unprepared processor.
        explicit AudioThread (juce::AudioProcessor& p) : processor (p)
        {
            processor.prepareToPlay (44100.0, 512);
            thread = std::thread ([this] { run(); });
        }

        // The order matters. Clearing the flag and joining the thread guarantees no processBlock
        // is still running when releaseResources is called.
        ~AudioThread()
        {
            running = false;
            thread.join();
            processor.releaseResources();
        }

        int getBlocks() const { return blocks.load(); }

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, 512);
            juce::MidiBuffer midi;
            double phase = 0.0;

            while (running)
            {
                // The phase advances by 0.05 per sample and carries over between blocks. Both
                // channels get the same 0.25-amplitude sine value.
                for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05)
                    for (int channel = 0; channel < 2; ++channel)
                        buffer.setSample (channel, i, 0.25f * (float) std::sin (phase));

                {
                    // The processor's callback lock is held for each block as a host holds it, so
                    // editor code that takes the same lock really contends with audio.
                    const juce::ScopedLock sl (processor.getCallbackLock());
                    processor.processBlock (buffer, midi);
                }

                // The block count lets the test confirm audio kept flowing; the yield keeps this
                // loop from starving the message thread.
                ++blocks;
                std::this_thread::yield();
            }
        }

        juce::AudioProcessor& processor;
        std::atomic<bool> running { true };
        std::atomic<int> blocks { 0 };
        std::thread thread;
    };

    /** Saves a picture to look at (set VANTELLE_TEST_IMAGES to a folder). */
    void save (const juce::Image& image, const juce::File& file)
    {
        // FileOutputStream writes at the end of an existing file. Deleting first stops a new PNG
        // from being appended to an older one.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    std::unique_ptr<TestEditor> openInWindow (BrisvaneLabsAudioProcessor& processor)
    {
        auto editor = std::make_unique<TestEditor> (processor);
        // With this flag set, ticks come from the tick thread instead of being called by hand,
        // which the 100-window test waits for.
        editor->ticksFromThread = true;
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        return editor;
    }
}

TEST_F (EditorTest, OpensAndClosesInAWindow100TimesWhileAudioRuns)
{
    // Audio runs for the whole test, so every window is opened and closed while processBlock is
    // being called on another thread.
    AudioThread audio (processor);

    for (int round = 0; round < 100; ++round)
    {
        auto editor = openInWindow (processor);
        ASSERT_NE (editor->getPeer(), nullptr);

        // Ticks arrive from the tick thread while the window shows.
        const auto ticksBefore = editor->tickCount;
        // If no tick arrives, pumpUntil gives up; the EXPECT below then reports the failing round.
        pumpUntil ([&] { return editor->tickCount > ticksBefore; });
        EXPECT_GT (editor->tickCount, ticksBefore) << round;

        // The window is taken off the desktop before the editor is destroyed at the end of the
        // round.
        editor->removeFromDesktop();
    }

    // At least one audio block must have run, otherwise the windows were never exercised against
    // live audio.
    EXPECT_TRUE (pumpUntil ([&] { return audio.getBlocks() > 0; }));
}

TEST_F (EditorTest, CopyAndPasteThroughTheDesktopClipboard)
{
    auto editor = openInWindow (processor);
    const auto command = juce::ModifierKeys::commandModifier;

    // The copied text must start with the root element and the freq attribute written with one
    // decimal, here 333.0.
    param (P::freq).setValue (true, 333.0);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress ('c', command, 0), editor.get()));

    const auto copied = juce::SystemClipboard::getTextFromClipboard();
    EXPECT_TRUE (copied.startsWith ("<BVRVantelle freq=\"333.0\" ")) << copied;

    // freq is changed to 90 before pasting, so the 333 read back can only have come from the
    // clipboard.
    param (P::freq).setValue (true, 90.0);
    ASSERT_TRUE (editor->keyPressed (juce::KeyPress ('v', command, 0), editor.get()));
    EXPECT_DOUBLE_EQ (param (P::freq).getValue(), 333.0);

    editor->removeFromDesktop();
}

TEST_F (EditorTest, ToolbarIsDrawnAtEveryScale)
{
    // If the variable is unset the folder is empty, and the pictures are only checked, not saved.
    const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_TEST_IMAGES", {});

    for (const auto scale : { 1.0f, 1.25f, 1.5f })
    {
        auto editor = openEditor();
        editor->setUIScale (scale);
        editor->tick (4);   // the curtain is gone

        const auto image = render (*editor);
        ASSERT_EQ (image.getHeight(), editor->getHeight());

        // The icon buttons and the preset box draw over the black background;
        // below the toolbar the base draws black.
        const auto brightestIn = [&] (juce::Rectangle<int> area)
        {
            // The brightest pixel over the area: 0 means every pixel is pure black.
            float brightest = 0.0f;

            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());

            return brightest;
        };

        // Each of these four controls must draw something brighter than 0.3 somewhere within its
        // own bounds.
        for (auto* control : std::initializer_list<juce::Component*> { &editor->undoButton, &editor->presetBox,
                                                                       &editor->settingsButton, &editor->copyAToBButton })
            EXPECT_GT (brightestIn (control->getBounds()), 0.3f) << scale;

        // A band 20 rows tall, starting 5 rows below the toolbar, must be entirely black.
        EXPECT_EQ (brightestIn ({ 0, editor->toolbarHeight + 5, editor->getWidth(), 20 }), 0.0f) << scale;

        editor->showInfoBanner (juce::Colour (0xff9acd32u), "Version 1.2.0 now available! Click here to open the product page.",
                                "updateNotificationBanner_download", 0);
        const auto withBanner = render (*editor);
        // A pixel two columns in, at mid-toolbar height, must equal the lightened banner colour,
        // so the banner covers the toolbar.
        EXPECT_EQ (withBanner.getPixelAt (2, editor->toolbarHeight / 2), InfoBanner::lightened (juce::Colour (0xff9acd32u)))
            << scale;

        if (folder.isNotEmpty())
        {
            // The file name is the scale in percent; for example, 1.25 becomes "125.png".
            const auto name = juce::String (juce::roundToInt (scale * 100)) + ".png";
            save (image, juce::File (folder).getChildFile ("editor-base-" + name));
            save (withBanner, juce::File (folder).getChildFile ("editor-banner-" + name));
        }
    }
}
