#include "plot/MagnitudePlot.h"

#include "plot/OpenGLPlotVertexBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{
    const juce::Colour plainBackground { 0xff232527 };

    juce::Colour backgroundFor (bool highContrast)
    {
        return highContrast ? plainBackground : plainBackground.withMultipliedBrightness (1.2f);
    }

    // Pixel values come from validated layer data, but no NaN or huge value
    // may ever reach an integer conversion.
    int truncatePixel (float value) noexcept
    {
        constexpr float limit = 1.0e7f;

        if (! (value > -limit))
            return -(int) limit;

        return value < limit ? (int) value : (int) limit;
    }
}

MagnitudePlot::MagnitudePlot()
    : dataImage (juce::Image::ARGB, dataImageWidth, dataImageHeight, true),
      uploadImage (juce::Image::ARGB, dataImageWidth, dataImageHeight, true),
      fades { AnimatedValue { fadeRate (mainAlpha, false) }, AnimatedValue { fadeRate (inputAlpha, false) },
              AnimatedValue { fadeRate (outputAlpha, false) }, AnimatedValue { fadeRate (crosshairAlpha, false) } }
{
    state.background = backgroundFor (false);
}

MagnitudePlot::~MagnitudePlot()
{
    shutdownOpenGL();
}

double MagnitudePlot::fadeRate (int fade, bool fast) noexcept
{
    if (fast)
        return 66.43856189774725;

    return fade == crosshairAlpha ? 152.87712379549447 : 219.31568569324492;
}

//==============================================================================
void MagnitudePlot::setCrosshairEnabled (bool enabled)
{
    const juce::ScopedLock lock (plotLock);
    state.crosshairEnabled = enabled;
    requestFrame();
}

bool MagnitudePlot::isCrosshairEnabled() const
{
    const juce::ScopedLock lock (plotLock);
    return state.crosshairEnabled;
}

void MagnitudePlot::setMousePosition (juce::Point<int> position)
{
    const juce::ScopedLock lock (plotLock);
    state.mouse = position;

    if (isDrawnWithOpenGL())
        requestFrame();
}

void MagnitudePlot::setGridMask (const PlotLayer::Mask& mask)
{
    const juce::ScopedLock lock (plotLock);
    state.gridMask = mask;
    requestFrame();
}

void MagnitudePlot::setDividers (float belowAudibleX, float beyondAudibleX, float dcRangeY)
{
    const juce::ScopedLock lock (plotLock);
    state.belowAudibleX = belowAudibleX;
    state.beyondAudibleX = beyondAudibleX;
    state.dcRangeY = dcRangeY;
    tintLayersInSoftware();
    requestFrame();
}

void MagnitudePlot::setCorrelationBars (float top, float bottom)
{
    const juce::ScopedLock lock (plotLock);
    state.correlation[0] = top;
    state.correlation[1] = bottom;
    requestFrame();
}

void MagnitudePlot::setCorrelation (float input, float output)
{
    const juce::ScopedLock lock (plotLock);
    state.correlation[2] = input;
    state.correlation[3] = output;
    requestFrame (correlationBarsArea());
}

void MagnitudePlot::setHighContrast (bool highContrast)
{
    const juce::ScopedLock lock (plotLock);
    state.background = backgroundFor (highContrast);
    requestFrame();
}

void MagnitudePlot::setFastAnimations (bool fast)
{
    const juce::ScopedLock lock (plotLock);
    state.fastAnimations = fast;
}

void MagnitudePlot::setScale (float newScale)
{
    const juce::ScopedLock lock (plotLock);
    state.scale = newScale;
    requestFrame();
}

//==============================================================================
juce::uint32 MagnitudePlot::encodeTexel (float pixelValue) noexcept
{
    constexpr float largest = 8388608.0f;
    const auto n = (pixelValue + 200.0f) * 512.0f + 0.5f;

    if (! (n > 0.0f))
        return 0;

    return n > largest ? (juce::uint32) largest : (juce::uint32) n;
}

int MagnitudePlot::rowOf (PlotLayer* layer) const
{
    const auto row = layers.indexOf (layer);
    return row < numCurveRows ? row : -1;
}

void MagnitudePlot::layerChanged (PlotLayer* layer)
{
    const juce::ScopedLock lock (plotLock);
    state.dataRows = numCurveRows;

    if (const auto row = rowOf (layer); row >= 0 && std::exchange (layer->valuesPending, false))
        encodeRow (row, *layer);

    layerStateChanged (layer);
}

void MagnitudePlot::layerStateChanged (PlotLayer* layer)
{
    const juce::ScopedLock lock (plotLock);
    const auto row = rowOf (layer);

    if (row < 0)
        return;

    auto& rowState = state.rows[row];
    const auto& style = layer->getStyle();
    rowState.opacity = layer->getOpacity();
    rowState.strokeColour = style.strokeColour;
    rowState.strokeThickness = style.strokeThickness;
    rowState.mask = layer->getMask();
    rowState.markerPixel = layer->valueToPixel (layer->markerLevel);
    rowState.visibleTop = layer->visibleTop;
    rowState.visibleBottom = layer->visibleBottom;
    rowState.visibleLeft = layer->visibleLeft;
    rowState.visibleRight = layer->visibleRight;

    requestFrame (dcMarksArea());
}

void MagnitudePlot::encodeRow (int row, PlotLayer& layer)
{
    const auto& values = layer.getPixelValues();
    const auto numValues = (int) values.size();
    const auto numColumns = juce::jmin (numValues, dataImageWidth);
    state.dataColumns = numColumns;

    {
        const juce::Image::BitmapData pixels (dataImage, juce::Image::BitmapData::writeOnly);
        auto* texels = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (row));

        for (int column = 0; column < numColumns; ++column)
        {
            const auto n = encodeTexel (values[(size_t) column]);
            texels[column].setARGB (255, (juce::uint8) (n >> 16), (juce::uint8) (n >> 8), (juce::uint8) n);
        }
    }

    // The box around the curve, grown by a margin; columns below the bottom
    // edge before the first one inside, and after the last, lie outside it.
    const auto margin = (int) (8.5f * state.scale);
    const auto width = getWidth();
    const auto height = (float) getHeight();
    int top = 0, bottom = 0, left = 0, right = 0;

    if (numValues > 0)
    {
        const auto [lowest, highest] = std::minmax_element (values.begin(), values.end());
        top = truncatePixel (*lowest) - margin;
        bottom = truncatePixel (*highest) + margin;

        const auto isInside = [height] (float v) { return v <= height; };
        const auto firstInside = (int) (std::find_if (values.begin(), values.end(), isInside) - values.begin());
        const auto lastInside = std::find_if (values.rbegin(), values.rend(), isInside);
        const auto leftColumn = juce::jmax (0, firstInside - 1);
        const auto rightColumn = lastInside == values.rend() ? 0 : (int) (values.rend() - lastInside) - 1;

        left = juce::jmax (0, juce::roundToInt ((float) leftColumn * (float) width / (float) numValues) - margin);
        right = juce::jmin (width + 1, juce::roundToInt ((float) width * (float) rightColumn / (float) numValues) + margin);
    }

    if (right <= left)
        left = right = 0;

    if (bottom <= top)
        top = bottom = 0;

    layer.visibleTop = top;
    layer.visibleBottom = bottom;
    layer.visibleLeft = left;
    layer.visibleRight = right;
    textureDirty = true;
}

//==============================================================================
MagnitudePlot::GridLines MagnitudePlot::makeGridLines (int width, int height, float scale,
                                                       float minX, float maxX, float minY, float maxY)
{
    const auto w = (float) width, h = (float) height;
    const auto logMinX = std::log (minX), logSpanX = std::log (maxX) - logMinX;
    const auto xOf = [&] (float frequency) { return w * (std::log (frequency) - logMinX) / logSpanX; };
    const auto yOf = [&] (float level) { return h - h * (level - minY) / (maxY - minY); };
    const auto bottomEnd = h - (float) (int) (130.5f * scale);

    GridLines lines;

    if (maxX > 10.0f)
    {
        for (int frequency = 10, step = 10; (float) frequency < maxX; frequency += step)
        {
            if (frequency == 100)
                step = 100;

            if (frequency == 20)
                continue;

            const auto x = std::trunc (xOf ((float) frequency)) - 0.5f;

            if (x >= 0.0f && x <= w)
                lines.grid.add ({ x, 0.0f, x, bottomEnd });
        }
    }

    const auto highest = std::floor (maxY * 0.1f) * 10.0f;
    const auto lowest = std::ceil (minY * 0.1f) * 10.0f;

    for (int k = 0; k <= (int) ((highest - lowest) / 10.0f); ++k)
    {
        const auto y = yOf (highest - 10.0f * (float) k) - 1.0f;

        if (y >= 0.0f && y <= h)
            lines.grid.add ({ 0.0f, y, w, y });
    }

    const auto x = std::trunc (xOf (20.0f));
    const auto dash = 2.0f * scale, period = 4.0f * scale;

    if (period > 0.0f)
        for (float y = 0.0f; bottomEnd > y; y += period)
            lines.twentyHertz.add ({ x, y, x, y + dash });

    return lines;
}

void MagnitudePlot::rebuildGeometry()
{
    const juce::ScopedLock lock (plotLock);
    gridLines = makeGridLines (plotBounds.getWidth(), plotBounds.getHeight(), state.scale,
                               plotMinX, plotMaxX, plotMinY, plotMaxY);
    rulerBuffers[0]->setLines (gridLines.grid);
    rulerBuffers[1]->setLines (gridLines.twentyHertz);
    requestFrame();
}

void MagnitudePlot::initialise()
{
    OpenGLPlot::initialise();

    // A new context has an empty texture.
    const juce::ScopedLock lock (plotLock);
    textureDirty = true;
}
