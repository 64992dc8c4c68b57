/*
 * Turns a layer's data points into one pixel value per column and sends them either to an attached
 * OpenGL plot or to the layer's own repaint. setValues and setMask end in generatePixelValues,
 * which samples the curve column by column, maps each sample through the y mapping and notifies
 * listeners. It then marks the values pending or repaints the changed regions. previousPixelValues
 * holds the last generation's columns for that comparison.
 */
#include "plot/PlotLayer.h"

#include <cmath>

namespace
{
    // Room for the coordinates of a curve as wide as the widest editor.
    constexpr int pathCoordinatesToReserve = 9852;

    // A column shows the curve's peak within this many columns either side.
    constexpr double peakWindowColumns = 0.4;
}

bool PlotLayer::Mask::operator== (const Mask& other) const noexcept
{
    return fadeLeft == other.fadeLeft && fadeRight == other.fadeRight
        && fadeTop == other.fadeTop && fadeBottom == other.fadeBottom
        && marginLeft == other.marginLeft && marginRight == other.marginRight
        && marginTop == other.marginTop && marginBottom == other.marginBottom;
}

PlotLayer::Mask PlotLayer::Mask::fittedTo (int width) const noexcept
{
    auto fitted = *this;

    // Example: margins 30 and 40 on width 50 sum to 70, so both become 50 - 35 = 15.
    if (marginLeft + marginRight > width)
        fitted.marginLeft = fitted.marginRight = width - (marginLeft + marginRight) / 2;

    for (auto* fade : { &fitted.fadeLeft, &fitted.fadeRight, &fitted.fadeTop, &fitted.fadeBottom })
        *fade = juce::jmax (0, *fade);

    return fitted;
}

PlotLayer::PlotLayer()
{
    for (auto* paths : { &fillPaths, &strokePaths })
        for (auto& path : *paths)
            path.preallocateSpace (pathCoordinatesToReserve);
}

PlotLayer::~PlotLayer() = default;

bool PlotLayer::setValues (const double* x, const double* y, int count)
{
    if (! SplineCurve::isValid (x, y, count))
        return false;

    curve.setPoints (x, y, count, slopeMethod);
    hasNoData = false;

    if (getParentComponent() != nullptr)
        setVisible (true);

    generatePixelValues();
    return true;
}

void PlotLayer::setMask (int fadeLeft, int fadeRight, int fadeTop, int fadeBottom,
                         int marginLeft, int marginRight, int marginTop, int marginBottom)
{
    Mask requested { fadeLeft, fadeRight, fadeTop, fadeBottom, marginLeft, marginRight, marginTop, marginBottom };

    // The request is compared before fitting. An unfittable request repeated is therefore fitted,
    // regenerated and notified again, because the stored mask is already fitted.
    if (requested == mask)
        return;

    mask = requested.fittedTo (getWidth());
    maskChanged = true;
    generatePixelValues();
    notify (&Listener::plotLayerMaskChanged);
}

void PlotLayer::setLineStyle (bool strokeEnabled, juce::Colour strokeColour, float strokeThickness)
{
    if (strokeEnabled == style.strokeEnabled && strokeColour == style.strokeColour
        && strokeThickness == style.strokeThickness)
        return;

    style.strokeEnabled = strokeEnabled;
    style.strokeColour = strokeColour;
    style.strokeThickness = strokeThickness;
    update (false);
}

void PlotLayer::setFill (bool fillEnabled, juce::Colour fillColour)
{
    if (fillEnabled == style.fillEnabled && fillColour == style.fillColour)
        return;

    style.fillEnabled = fillEnabled;
    style.fillColour = fillColour;
    update (false);
}

int PlotLayer::getNumColumns() const noexcept
{
    const auto width = juce::jmax (0, getWidth());
    // Example: a 1500-pixel layer has 1024 columns when attached and 1500 when not; a negative
    // width counts as 0.
    return attachedToPlot ? juce::jmin (width, maxAttachedColumns) : width;
}

void PlotLayer::update (bool repaintAll)
{
    // Every column counts as moved in the next repaint pass.
    previousPixelValues.assign ((size_t) getNumColumns(), (float) getHeight());
    PlotLayerBase::update (repaintAll);
}

float PlotLayer::columnValue (int column, float columnsPerLogUnit, int& runningIndex) const noexcept
{
    // Each column stands for its left edge.
    const auto u = (double) (logXMin + (float) column / columnsPerLogUnit);
    const auto lastPoint = curve.getNumPoints() - 1;
    // generatePixelValues starts runningIndex at 0 and asks for columns left to right, so each
    // search resumes where the last one stopped.
    auto& j = runningIndex;

    if (! splineInterpolation)
    {
        // Moves on while the next point is at least as close to u; a tie goes to the later point.
        while (j < lastPoint && std::abs (u - curve.getLogX (j + 1)) <= std::abs (u - curve.getLogX (j)))
            ++j;

        return (float) curve.getY (j);
    }

    // 0.4 column in log units: with 1000 columns over 3 log units, about 0.0012.
    const auto window = peakWindowColumns / columnsPerLogUnit;

    if (u < curve.getLogX (j))
        return (float) curve.peakOver (j, u, window);

    while (j < lastPoint && curve.getLogX (j + 1) <= u)
        ++j;

    // A column at or right of the last point's x shows yMin instead of a curve value.
    if (j >= lastPoint)
        return yMin;

    return (float) curve.peakOver (j, u, window);
}

void PlotLayer::generatePixelValues()
{
    if (hasNoData)
        return;

    const auto numColumns = getNumColumns();
    pixelValues.resize ((size_t) numColumns);
    previousPixelValues.resize ((size_t) numColumns);

    const auto columnsPerLogUnit = (float) numColumns / (logXMax - logXMin);
    const auto toPixel = getYMapping();
    int runningIndex = 0;

    for (int column = 0; column < numColumns; ++column)
        pixelValues[(size_t) column] = toPixel (columnValue (column, columnsPerLogUnit, runningIndex));

    // Listeners are told after pixelValues already holds the new columns and before
    // previousPixelValues is overwritten.
    notify (&Listener::plotLayerValuesChanged);

    if (attachedToPlot)
    {
        valuesPending = true;
    }
    else
    {
        repaintRegions.update ({ pixelValues, previousPixelValues, (float) getHeight(),
                                 style.strokeThickness, style.fillEnabled, maskChanged },
                               [this] (juce::Rectangle<int> region) { repaint (region); });
    }

    // Done after the repaint pass, so the next generation compares against these values;
    // maskChanged is cleared only after that pass received it.
    std::copy (pixelValues.begin(), pixelValues.end(), previousPixelValues.begin());
    maskChanged = false;
}

// GCC 12 takes ListenerList's iterator, which unregisters itself, for a dangling pointer.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdangling-pointer")

void PlotLayer::notify (void (Listener::*callback) (PlotLayer*))
{
    // An OpenGL plot takes the values at once; a software-drawn layer's
    // listeners hear of it later on the message thread, if it still exists.
    if (attachedToPlot)
    {
        listeners.call ([this, callback] (Listener& l) { (l.*callback) (this); });
        return;
    }

    // The SafePointer turns the posted call into nothing when the layer is deleted before the
    // message thread runs it.
    juce::MessageManager::callAsync ([layer = SafePointer<PlotLayer> (this), callback]
    {
        if (auto* alive = layer.getComponent())
            alive->listeners.call ([alive, callback] (Listener& l) { (l.*callback) (alive); });
    });
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
