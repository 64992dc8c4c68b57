// Opens the magnitude plot in a window with synthetic data (both spectra, the
// filter curve, DC marks, correlation bars and the crosshair) and writes a PNG
// of the frame read back from the window's GL framebuffer.
//
//     plot_demo [output.png]
#include "tests/support/GLPlotHarness.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/MagnitudePlotScene.h"

#include <iostream>

namespace
{
    int run (const juce::File& output)
    {
        XErrorRecorder::install();

        MagnitudePlotScene<> scene;

        if (! scene.plot.isDrawnWithOpenGL())
        {
            std::cerr << "plot_demo: this display offers no OpenGL 3.2 core context\n";
            return 1;
        }

        scene.fillWithSyntheticData();
        scene.show();

        if (! scene.waitUntilSettled())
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
    return XErrorRecorder::exitCodeAfterErrors (run (juce::File::getCurrentWorkingDirectory().getChildFile (path)));
}
