#pragma once

#include "plot/MagnitudePlot.h"
#include "product_editor/FrequencyMagnitudeDisplay.h"
#include "tests/plot/PlotLayerTestSupport.h"
#include "tests/support/SyntheticCurves.h"

#include <functional>

/** The product's display as the editor sets it up (range 6 to 2000 Hz and
    -160 to 10 dB) at a size and UI scale, with the synthetic filter curve
    and input spectrum. Message thread. */
struct DisplayScene
{
    static constexpr int numPoints = 480;

    explicit DisplayScene (float scale = 1.0f, int width = 734, int height = 400)
    {
        display.setRange (-160.0f, 10.0f, 6.0f, 2000.0f);
        display.setScale (scale);
        display.setBounds (0, 0, width, height);

        setCurve (display.mainLayer, SyntheticCurves::filterLevel);
        setCurve (display.inputLayer, SyntheticCurves::inputLevel);
    }

    ~DisplayScene()
    {
        display.removeFromDesktop();
    }

    void setCurve (PlotLayer& layer, const std::function<double (double)>& level)
    {
        SyntheticCurves::setCurve (layer, frequencies, level);
    }

    /** Puts the display on the desktop as a window of its own. */
    void show()
    {
        display.addToDesktop (0);
        display.setVisible (true);
    }

    /** Whether the plot drew a frame and its fades have settled. */
    bool plotSettled()
    {
        auto& plot = display.getPlot();
        return plot.getFrameCounter() > 0 && ! plot.isAnimating();
    }

    std::vector<double> frequencies = PlotLayerTestSupport::logGrid (6.0, 2000.0, numPoints);
    FrequencyMagnitudeDisplay display;
};
