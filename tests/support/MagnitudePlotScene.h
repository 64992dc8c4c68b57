#pragma once

#include "plot/MagnitudePlot.h"
#include "skins/Palette.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/SyntheticCurves.h"

#include <cmath>
#include <functional>
#include <vector>

/** A magnitude plot with the product's three layers (filter curve, input
    spectrum, output spectrum), set up and laid out as the product's display
    does it at UI scale 1: range 6 to 2000 Hz and -160 to 10 dB, the curve
    styles, masks, dividers, grid vignette and correlation bars.

    The layers are declared before the plot, so the plot is destroyed first.
    Message thread.
*/
template <typename Plot = MagnitudePlot>
struct MagnitudePlotScene
{
    static constexpr float minFrequency = 6.0f, maxFrequency = 2000.0f, minLevel = -160.0f, maxLevel = 10.0f;
    static constexpr int numPoints = 480;

    explicit MagnitudePlotScene (int plotWidth = 734, int plotHeight = 400)
        : width (plotWidth), height (plotHeight)
    {
        const auto analyserLine = Palette::accentBlue.withMultipliedSaturation (0.5f);
        const auto analyserFill = analyserLine.withMultipliedAlpha (0.21f);

        for (auto* layer : { &mainLayer, &inputLayer, &outputLayer })
        {
            layer->setRange (minLevel, maxLevel, minFrequency, maxFrequency);
            layer->setCentred (false);
            layer->setInverted (true);
            layer->setYOffset (-10.0f);
            layer->slopeMethod = SplineCurve::monotone;
            layer->setFill (layer != &mainLayer, analyserFill);
            layer->setBufferedToImage (false);
            plot.addLayer (layer);
        }

        mainLayer.setLineStyle (true, Palette::accentBlue, 1.25f);
        inputLayer.setLineStyle (true, analyserLine, 0.9f);
        outputLayer.setLineStyle (true, analyserLine, 0.9f);
        mainLayer.enabled = inputLayer.enabled = true;

        plot.setPlotRange (minFrequency, maxFrequency, minLevel, maxLevel);
        plot.setLayerArea ({ 0, 0, width, height });
        plot.setBounds (0, 0, width, height);
        plot.rebuildGeometry();

        const auto correlationTop = yOf (0.0f);
        plot.setCorrelationBars (correlationTop, (float) (height - 150) - correlationTop);
        plot.setDividers (xOf (200.0f), xOf (20000.0f), yOf (-60.0f));
        plot.setGridMask ({ 30, 30, 30, 50, 46, 60, 10, 150 });
        mainLayer.setMask (100, 100, 0, 50, 26, 26, 0, 154);
        inputLayer.setMask (60, 100, 0, 50, 36, 36, 0, 154);
        outputLayer.setMask (60, 100, 0, 50, 36, 36, 0, 154);
        plot.refreshLayerStates();

        for (int i = 0; i < numPoints; ++i)
            frequencies.push_back (minFrequency * std::pow (maxFrequency / minFrequency, i / (numPoints - 1.0)));
    }

    /** Gives a layer the curve level(frequency), in dB, on the 480-point grid. */
    void setCurve (PlotLayer& layer, const std::function<double (double)>& level)
    {
        SyntheticCurves::setCurve (layer, frequencies, level);
    }

    /** Shows every element the plot draws: a fourth-order high-pass at
        120 Hz as the filter curve, a falling input spectrum with four partials,
        the output spectrum (input through the filter), DC marks, correlation
        bars and the crosshair at (300, 150). */
    void fillWithSyntheticData()
    {
        outputLayer.enabled = true;
        setCurve (mainLayer, SyntheticCurves::filterLevel);
        setCurve (inputLayer, SyntheticCurves::inputLevel);
        setCurve (outputLayer, SyntheticCurves::outputLevel);
        inputLayer.markerLevel = -45.0f;
        outputLayer.markerLevel = -95.0f;
        plot.refreshLayerStates();
        plot.setCorrelation (0.6f, -0.35f);
        plot.setMousePosition ({ 300, 150 });
        plot.setCrosshairEnabled (true);
    }

    /** As while music plays: the filter curve, jagged input and output
        spectra (SyntheticCurves::musicLevels), DC marks and correlation
        bars, and no crosshair. */
    void fillWithMusic()
    {
        outputLayer.enabled = true;
        setCurve (mainLayer, SyntheticCurves::filterLevel);
        SyntheticCurves::setLevels (inputLayer, frequencies, SyntheticCurves::musicLevels (frequencies));
        SyntheticCurves::setLevels (outputLayer, frequencies, SyntheticCurves::musicOutputLevels (frequencies));
        inputLayer.markerLevel = -45.0f;
        outputLayer.markerLevel = -95.0f;
        plot.refreshLayerStates();
        plot.setCorrelation (0.6f, -0.35f);
    }

    /** Runs the message loop until the plot has drawn and its fades have
        arrived; false when that does not happen within a minute. */
    bool waitUntilSettled()
    {
        return GLPlotHarness::runUntil ([this] { return plot.getFrameCounter() > 0 && ! plot.isAnimating(); });
    }

    /** Puts the plot on the desktop as a window of its own. */
    void show()
    {
        plot.addToDesktop (0);
        plot.setVisible (true);
    }

    float xOf (float frequency) const
    {
        return (float) width * std::log (frequency / minFrequency) / std::log (maxFrequency / minFrequency);
    }

    float yOf (float level) const
    {
        return (float) height - (float) height * (level - minLevel) / (maxLevel - minLevel);
    }

    const int width, height;
    std::vector<double> frequencies;
    PlotLayer mainLayer, inputLayer, outputLayer;
    Plot plot;
};
