// Opens the magnitude plot in a window with synthetic data (both spectra, the
// filter curve, DC marks, correlation bars and the crosshair) and writes a PNG
// of the frame read back from the window's GL framebuffer.
//
//     plot_demo [output.png]
#include "tests/support/GLPlotHarness.h"
#include "tests/support/MagnitudePlotScene.h"

#include <iostream>

namespace
{
    // A fourth-order high-pass at 120 Hz, in dB.
    double filterLevel (double frequency)
    {
        const auto ratio = std::pow (frequency / 120.0, 8.0);
        return 10.0 * std::log10 (ratio / (1.0 + ratio));
    }

    // A falling spectrum with a few partials on top.
    double inputLevel (double frequency)
    {
        auto level = -38.0 - 9.0 * std::log2 (frequency / 40.0);

        for (auto partial : { 55.0, 110.0, 220.0, 440.0 })
            level += 18.0 * std::exp (-std::pow (std::log2 (frequency / partial) * 12.0, 2.0));

        return juce::jlimit (-150.0, 0.0, level);
    }

    int run (const juce::File& output)
    {
        GLPlotHarness::tolerateXErrors();

        MagnitudePlotScene<> scene;

        if (! scene.plot.isDrawnWithOpenGL())
        {
            std::cerr << "plot_demo: this display offers no OpenGL 3.2 core context\n";
            return 1;
        }

        scene.outputLayer.enabled = true;
        scene.setCurve (scene.mainLayer, filterLevel);
        scene.setCurve (scene.inputLayer, inputLevel);
        scene.setCurve (scene.outputLayer, [] (double f) { return juce::jmax (-150.0, inputLevel (f) + filterLevel (f)); });
        scene.inputLayer.markerLevel = -45.0f;
        scene.outputLayer.markerLevel = -95.0f;
        scene.plot.refreshLayerStates();
        scene.plot.setCorrelation (0.6f, -0.35f);
        scene.plot.setMousePosition ({ 300, 150 });
        scene.plot.setCrosshairEnabled (true);
        scene.show();

        if (! GLPlotHarness::runUntil ([&] { return scene.plot.getFrameCounter() > 0 && ! scene.plot.isAnimating(); }))
        {
            std::cerr << "plot_demo: the plot never rendered a settled frame\n";
            return 1;
        }

        const auto frame = GLPlotHarness::renderFrame (scene.plot, GLPlotHarness::Target::window);
        output.deleteFile();
        juce::FileOutputStream stream (output);
        juce::PNGImageFormat png;

        if (! frame.isValid() || ! stream.openedOk() || ! png.writeImageToStream (frame, stream))
        {
            std::cerr << "plot_demo: could not write " << output.getFullPathName() << "\n";
            return 1;
        }

        std::cout << "plot_demo: wrote " << output.getFullPathName() << "\n";
        return 0;
    }
}

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const auto path = argc > 1 ? juce::String (argv[1]) : juce::String ("plot_demo.png");
    return run (juce::File::getCurrentWorkingDirectory().getChildFile (path));
}
