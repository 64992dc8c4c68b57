// Opens the product editor on the real processor, fed a fixed signal (a
// difference channel, low frequencies in opposite phase, a DC offset between
// the channels), in a window at UI scales 1, 1.25 and 1.5, and writes what
// the X server shows of it as PNGs. Then checks a few pixels of each picture:
// the window size, the black background outside the display, the filter
// curve crossing -3 dB at the cut-off, and the red bar of the negative input
// correlation.
//
//     editor_screenshots [output folder]
#include "core/SettingsStore.h"
#include "engine/product/ProductParameters.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"
#include "tests/support/DifferenceSignal.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/TemporaryHome.h"

#include <cmath>
#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;

struct Probe
{
    juce::String what;
    bool passed;
};

bool isNear (juce::Colour c, juce::Colour expected, int tolerance)
{
    return std::abs (c.getRed() - expected.getRed()) <= tolerance && std::abs (c.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (c.getBlue() - expected.getBlue()) <= tolerance;
}

/** Whether the filter curve's colour shows within a few pixels of a point. */
bool curveNear (const juce::Image& image, juce::Point<int> p, int radius)
{
    for (int y = p.y - radius; y <= p.y + radius; ++y)
        for (int x = p.x - radius; x <= p.x + radius; ++x)
        {
            const auto c = image.getPixelAt (x, y);

            // Accent blue, or mint where the below-audible tint lies over it:
            // bright, with red well below green or blue.
            const auto strongest = juce::jmax (c.getGreen(), c.getBlue());

            if (strongest > 150 && c.getRed() + 40 < strongest)
                return true;
        }

    return false;
}

/** Whether a red pixel lies inside an area. */
bool redInside (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);

            // The bar is drawn translucent over the dark plot.
            if (c.getRed() >= c.getGreen() + 20 && c.getRed() >= c.getBlue() + 15)
                return true;
        }

    return false;
}

std::vector<Probe> probe (const juce::Image& image, BvrSilvaranAudioProcessorEditor& editor, float cutoffHz)
{
    const auto& display = editor.getDisplay();
    const auto s = editor.getUIScale();
    const auto range = display.getRange();
    const auto top = display.getY();
    const auto w = (float) display.getWidth(), h = (float) display.getHeight();
    const auto xOf = [&] (float hz) { return (int) std::round (w * std::log (hz / range.xMin) / std::log (range.xMax / range.xMin)); };
    const auto yOf = [&] (float db) { return top + (int) std::round (h - h * (db - range.yMin) / (range.yMax - range.yMin)); };

    // Between the Out button and the full-screen button the toolbar shows its black background.
    const auto gap = juce::Point<int> ((editor.analyserOutButton.getRight() + editor.fullScreenButton.getX()) / 2,
                                       editor.getToolbarHeight() / 2);

    // The bars stand at the plot's right edge, above the control row.
    const juce::Rectangle<int> bars ((int) w - ProductControlLayout::scaled (60, s), top,
                                     ProductControlLayout::scaled (60, s), (int) h - ProductControlLayout::scaled (150, s));

    return {
        { "window size " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()),
          image.getWidth() == editor.getWidth() && image.getHeight() == editor.getHeight() },
        { "black toolbar background", isNear (image.getPixelAt (gap.x, gap.y), juce::Colours::black, 8) },
        { "filter curve at -3 dB at the cut-off", curveNear (image, { xOf (cutoffHz), yOf (-3.0f) }, juce::roundToInt (3 * s)) },
        { "red input correlation bar", redInside (image, bars) },
    };
}

/** Shows the editor at a scale, lets it run on the fed processor, saves and checks the picture. */
bool shoot (float scale, const juce::File& file)
{
    BvrSilvaranAudioProcessor processor;
    SettingsStore::set (processor.getController(), "ui_scale", "scale", juce::String (scale, 2));
    processor.prepareToPlay (sampleRate, blockSize);

    auto editor = std::make_unique<BvrSilvaranAudioProcessorEditor> (processor);
    editor->setTopLeftPosition (0, 0);
    editor->addToDesktop (0);
    editor->setVisible (true);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    DifferenceSignal signal (sampleRate);

    // Three seconds of audio at about its own pace, so the editor ticks
    // along: the correlation meters average two seconds of ticks.
    for (int block = 0; block < (int) (3.0 * sampleRate) / blockSize; ++block)
    {
        signal.fill (buffer);

        {
            const juce::ScopedLock sl (processor.getCallbackLock());
            processor.processBlock (buffer, midi);
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    auto& plot = editor->getDisplay().getPlot();
    const auto frames = plot.getFrameCounter();
    plot.openGLContext.triggerRepaint();

    if (! plot.isDrawnWithOpenGL() || ! GLPlotHarness::runUntil ([&] { return plot.getFrameCounter() > frames + 1; }))
    {
        std::cerr << "editor_screenshots: the plot drew no OpenGL frame\n";
        return false;
    }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    const auto image = ScreenCapture::grab (editor->getScreenBounds());

    if (! ScreenCapture::writePng (image, file))
    {
        std::cerr << "editor_screenshots: could not write " << file.getFullPathName() << "\n";
        return false;
    }

    std::cout << "editor_screenshots: wrote " << file.getFullPathName() << "\n";

    const auto cutoff = (float) processor.getParamManager().getParameter (ProductParameters::freq).getValue();
    bool allPassed = true;

    for (const auto& p : probe (image, *editor, cutoff))
    {
        std::cout << "  " << (p.passed ? "ok     " : "FAILED ") << p.what << "\n";
        allPassed = allPassed && p.passed;
    }

    editor.reset();
    processor.releaseResources();
    return allPassed;
}
} // namespace

int main (int argc, char** argv)
{
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    XErrorRecorder::install();

    const auto folder = ScreenCapture::pictureFolder (argc, argv, "editor_screenshots");

    if (folder == juce::File())
        return 1;

    bool allPassed = true;

    for (auto [scale, name] : { std::pair { 1.0f, "editor_100.png" }, std::pair { 1.25f, "editor_125.png" },
                                std::pair { 1.5f, "editor_150.png" } })
        allPassed = shoot (scale, folder.getChildFile (name)) && allPassed;

    return XErrorRecorder::exitCodeAfterErrors (allPassed ? 0 : 1);
}
