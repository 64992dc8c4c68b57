// Opens the product's frequency display in a window at UI scales 1, 1.25 and
// 1.5, each at the editor's default size less the toolbar, with synthetic
// curves, DC marks, correlation bars and the crosshair readouts, and writes
// what the X server shows of each window (the OpenGL frame with the rulers
// and logo painted over it) as a PNG.
//
//     display_demo [output folder]
#include "product_editor/EditorSizeRules.h"
#include "tests/product_editor/DisplayScene.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/ScreenCapture.h"

#include <iostream>

namespace
{
    bool showAtScale (float scale, const juce::File& file)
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
        scene.setCurve (display.outputLayer, SyntheticCurves::outputLevel);
        display.inputLayer.markerLevel = -45.0f;
        display.outputLayer.markerLevel = -95.0f;
        plot.refreshLayerStates();
        plot.setCorrelation (0.6f, -0.35f);

        const auto mouse = juce::Point<int> (display.getWidth() * 2 / 5, display.getHeight() / 3);
        plot.setMousePosition (mouse);
        plot.setCrosshairEnabled (true);
        display.updateCrosshairReadouts (mouse.toFloat(), true);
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
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    XErrorRecorder::install();

    const auto folder = argc > 1 ? juce::File (juce::String (argv[1])) : juce::File::getCurrentWorkingDirectory();

    if (! folder.createDirectory())
    {
        std::cerr << "display_demo: could not create " << folder.getFullPathName() << "\n";
        return 1;
    }

    for (auto [scale, name] : { std::pair { 1.0f, "display_100.png" }, std::pair { 1.25f, "display_125.png" },
                                std::pair { 1.5f, "display_150.png" } })
        if (! showAtScale (scale, folder.getChildFile (name)))
            return 1;

    return XErrorRecorder::exitCodeAfterErrors (0);
}
