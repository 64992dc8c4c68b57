/*
 * Implements the base of a plot layer: storing its y and x ranges, the display mapping settings
 * and the opacity, and mapping y values to pixels. setRange rejects unusable ranges, keeps ln xMin
 * and ln xMax beside the ranges and then calls the virtual generatePixelValues. update calls it
 * directly. The simple setters only store their value, which takes effect at the next generation.
 */
#include "plot/PlotLayerBase.h"

#include <cmath>

PlotLayerBase::PlotLayerBase()
    : logXMin (std::log (xMin)),
      logXMax (std::log (xMax))
{
    setBufferedToImage (true);
}

void PlotLayerBase::setRange (float newYMin, float newYMax, float newXMin, float newXMax)
{
    const auto allFinite = std::isfinite (newYMin) && std::isfinite (newYMax)
                        && std::isfinite (newXMin) && std::isfinite (newXMax);

    // ln 0 and an empty range would give NaN or infinite pixel values.
    if (! allFinite || newYMin >= newYMax || newXMin <= 0.0f || newXMin >= newXMax)
        return;

    yMin = newYMin;
    yMax = newYMax;
    xMin = newXMin;
    xMax = newXMax;
    // The logarithms are stored here so that generation never has to recompute them.
    logXMin = std::log (xMin);
    logXMax = std::log (xMax);
    generatePixelValues();
}

void PlotLayerBase::update (bool repaintAll)
{
    generatePixelValues();

    if (repaintAll)
        repaint();
}

void PlotLayerBase::setCentred (bool shouldBeCentred)   { centred = shouldBeCentred; }
void PlotLayerBase::setYOffset (float newOffset)        { yOffset = newOffset; }
void PlotLayerBase::setUserValue (float newValue)       { userValue = newValue; }
float PlotLayerBase::getUserValue() const               { return userValue; }
void PlotLayerBase::setInverted (bool shouldBeInverted) { inverted = shouldBeInverted; }
void PlotLayerBase::setDimmed (bool shouldBeDimmed)     { dimmed = shouldBeDimmed; }

float PlotLayerBase::getOpacity() const
{
    // A disabled layer is invisible even when it is also dimmed.
    if (! enabled)
        return 0.0f;

    return dimmed ? 0.4f : 1.0f;
}

PlotLayerBase::YMapping PlotLayerBase::getYMapping() const noexcept
{
    const auto height = (float) getHeight();
    // For example, a height of 240 and the default range of -12 to 12 give a scale of 10 pixels
    // per y unit, and centring puts the value -yOffset at the half height of 120.
    return { height / (yMax - yMin), yOffset, height * 0.5f, centred, inverted };
}
