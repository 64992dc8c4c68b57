// Opens the product's frequency display in a window at UI scales 1, 1.25 and
// 1.5, each at the editor's default size less the toolbar, with fixed curves,
// DC marks and correlation bars, and writes what the X server shows of each
// window (the OpenGL frame with the rulers and logo painted over it) as a PNG.
// Two pictures per scale: "display" with smooth synthetic curves and the
// crosshair with its readouts held on the plot, "display_music" with a jagged
// input spectrum (fixed pseudo-random ripple) and no crosshair, as the
// display looks while music plays. The same data give the same pictures from
// run to run.
//
//     display_demo [output folder] [folder of earlier pictures]
//
// With a folder of earlier pictures it also prints, for each picture, how far
// it lies from the earlier one of the same name: the largest and the mean
// absolute difference per channel, and the share of pixels in which some
// channel differs by more than the tolerance.
#include "product_editor/EditorSizeRules.h"
#include "tests/product_editor/DisplayScene.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/ScreenCapture.h"

#include <cstdio>
#include <iostream>

namespace
{
    constexpr int differenceTolerance = 3;

    struct Picture
    {
        const char* name;
        bool music;
    };

    void showMusic (DisplayScene& scene)
    {
        const auto& frequencies = scene.frequencies;
        SyntheticCurves::setLevels (scene.display.inputLayer, frequencies, SyntheticCurves::musicLevels (frequencies));
        SyntheticCurves::setLevels (scene.display.outputLayer, frequencies, SyntheticCurves::musicOutputLevels (frequencies));
    }

    bool showAtScale (float scale, const Picture& picture, const juce::File& file)
    {
        const EditorSizeRules rules (scale);
        const auto editor = rules.limit (rules.defaultSize (0.0, 0.0));

        DisplayScene scene (scale, editor.width, editor.height - rules.getToolbarHeight());
        auto& display = scene.display;
        auto& plot = display.getPlot();

        if (! plot.isDrawnWithOpenGL())
        {
            std::cerr << "display_demo: this display offers no OpenGL 3.2 core context\n";
            return false;
        }

        display.horizontalRuler.nyquist = 24000.0f;
        display.showOutputAnalyser = true;
        display.updateLayerStyles();

        if (picture.music)
            showMusic (scene);
        else
            scene.setCurve (display.outputLayer, SyntheticCurves::outputLevel);

        display.inputLayer.markerLevel = -45.0f;
        display.outputLayer.markerLevel = -95.0f;
        plot.refreshLayerStates();
        plot.setCorrelation (0.6f, -0.35f);

        if (! picture.music)
        {
            const auto mouse = juce::Point<int> (display.getWidth() * 2 / 5, display.getHeight() / 3);
            plot.setMousePosition (mouse);
            plot.setCrosshairEnabled (true);
            display.updateCrosshairReadouts (mouse.toFloat(), true);
        }

        scene.show();

        // Wait for a settled frame, then for one more, so that the
        // components are painted over a frame that no longer moves.
        int frames = 0;
        const auto settled = GLPlotHarness::runUntil ([&]
        {
            if (! scene.plotSettled())
                return false;

            if (frames == 0)
            {
                frames = plot.getFrameCounter();
                plot.openGLContext.triggerRepaint();
            }

            return plot.getFrameCounter() > frames;
        });

        if (! settled)
        {
            std::cerr << "display_demo: the plot never rendered a settled frame\n";
            return false;
        }

        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

        if (! ScreenCapture::writePng (ScreenCapture::grab (display.getScreenBounds()), file))
        {
            std::cerr << "display_demo: could not write " << file.getFullPathName() << "\n";
            return false;
        }

        std::cout << "display_demo: wrote " << file.getFullPathName() << "\n";
        return true;
    }

    /** Prints how far `picture` lies from `earlier`; false when they cannot
        be compared. */
    bool printDifference (const juce::File& picture, const juce::File& earlier)
    {
        const auto now = juce::ImageFileFormat::loadFrom (picture);
        const auto before = juce::ImageFileFormat::loadFrom (earlier);

        if (! now.isValid() || ! before.isValid() || now.getBounds() != before.getBounds())
        {
            std::cerr << "display_demo: cannot compare " << picture.getFileName() << " with "
                      << earlier.getFullPathName() << "\n";
            return false;
        }

        int largest[3] {};
        double sum[3] {};
        long long beyondTolerance = 0;
        const auto numPixels = (long long) now.getWidth() * now.getHeight();

        for (int y = 0; y < now.getHeight(); ++y)
            for (int x = 0; x < now.getWidth(); ++x)
            {
                const auto a = now.getPixelAt (x, y), b = before.getPixelAt (x, y);
                const int difference[3] = { std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                            std::abs (a.getBlue() - b.getBlue()) };
                bool beyond = false;

                for (int c = 0; c < 3; ++c)
                {
                    largest[c] = juce::jmax (largest[c], difference[c]);
                    sum[c] += difference[c];
                    beyond = beyond || difference[c] > differenceTolerance;
                }

                beyondTolerance += beyond ? 1 : 0;
            }

        std::printf ("display_demo: %-22s max |d| r %3d g %3d b %3d   mean |d| r %.4f g %.4f b %.4f   "
                     "pixels beyond %d: %.4f %%\n",
                     picture.getFileName().toRawUTF8(), largest[0], largest[1], largest[2],
                     sum[0] / (double) numPixels, sum[1] / (double) numPixels, sum[2] / (double) numPixels,
                     differenceTolerance, 100.0 * (double) beyondTolerance / (double) numPixels);
        return true;
    }
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    XErrorRecorder::install();

    const auto folder = ScreenCapture::pictureFolder (argc, argv, "display_demo");

    if (folder == juce::File())
        return 1;

    juce::Array<juce::File> written;

    for (const auto& picture : { Picture { "display", false }, Picture { "display_music", true } })
        for (auto [scale, suffix] : { std::pair { 1.0f, "_100.png" }, std::pair { 1.25f, "_125.png" },
                                      std::pair { 1.5f, "_150.png" } })
        {
            const auto file = folder.getChildFile (juce::String (picture.name) + suffix);

            if (! showAtScale (scale, picture, file))
                return 1;

            written.add (file);
        }

    if (argc > 2)
    {
        const auto earlier = juce::File (juce::String (argv[2]));

        for (const auto& file : written)
            if (! printDifference (file, earlier.getChildFile (file.getFileName())))
                return 1;
    }

    return XErrorRecorder::exitCodeAfterErrors (0);
}
