/*
 * Keeps the plot's state under plotLock and encodes each curve layer's pixel values into one line
 * of an ARGB data image. When drawing with OpenGL it asks for frames through a FramePacer;
 * otherwise it asks for component repaints. Setters compare each new value with the stored one and
 * ask for a frame only on a change. layerChanged re-encodes a row together with its visible box,
 * then takes the layer's style through takeRowState. The OpenGL side builds the grid line
 * geometry, gives the span buffers GPU storage for each context, and compiles a second, fill-only
 * curve program.
 */
#include "plot/MagnitudePlot.h"

#include "plot/OpenGLPlotProgram.h"
#include "plot/OpenGLPlotVertexBuffer.h"
#include "resources/EmbeddedResources.h"

#include <algorithm>
#include <cmath>

namespace
{
    const juce::Colour plainBackground { 0xff232527 };

    juce::Colour backgroundFor (bool highContrast)
    {
        // High contrast keeps the plain background; the normal background is 1.2 times brighter.
        return highContrast ? plainBackground : plainBackground.withMultipliedBrightness (1.2f);
    }

    // Pixel values come from validated layer data, but no NaN or huge value
    // may ever reach an integer conversion.
    int truncatePixel (float value) noexcept
    {
        constexpr float limit = 1.0e7f;

        // The negated comparison catches NaN as well as values at or below -1e7, and both give
        // -10000000. Values at or above 1e7 give 10000000; all others truncate toward zero, so
        // -3.7 gives -3.
        if (! (value > -limit))
            return -(int) limit;

        return value < limit ? (int) value : (int) limit;
    }
}

// Each frame the pacer lets through runs beforeFrame, if set, before triggering the GL repaint.
// The pacer's floor is 1000 / maxFramesPerSecond ms, and every fade starts at its slow rate.
MagnitudePlot::MagnitudePlot()
    : dataImage (juce::Image::ARGB, dataImageWidth, dataImageHeight, true),
      framePacer (1000.0 / maxFramesPerSecond, [this] { if (beforeFrame) beforeFrame(); openGLContext.triggerRepaint(); }),
      fullSpanBuffer (std::make_unique<VertexBuffer> (VertexBuffer::Kind::triangles, openGLContext)),
      fillSpanBuffer (std::make_unique<VertexBuffer> (VertexBuffer::Kind::triangles, openGLContext)),
      uploadImage (juce::Image::ARGB, dataImageWidth, dataImageHeight, true),
      fades { AnimatedValue { fadeRate (mainAlpha, false) }, AnimatedValue { fadeRate (inputAlpha, false) },
              AnimatedValue { fadeRate (outputAlpha, false) }, AnimatedValue { fadeRate (crosshairAlpha, false) } }
{
    state.background = backgroundFor (false);

    for (auto& row : decodedRows)
        row.assign ((size_t) dataImageWidth, 0.0f);
}

MagnitudePlot::~MagnitudePlot()
{
    shutdownOpenGL();
}

double MagnitudePlot::fadeRate (int fade, bool fast) noexcept
{
    // All fades share the fast rate; at the slow rate the crosshair has a rate of its own.
    if (fast)
        return 66.43856189774725;

    return fade == crosshairAlpha ? 152.87712379549447 : 219.31568569324492;
}

//==============================================================================
bool MagnitudePlot::RowState::operator== (const RowState& other) const noexcept
{
    return opacity == other.opacity && strokeColour == other.strokeColour && strokeThickness == other.strokeThickness
        && mask == other.mask && markerPixel == other.markerPixel
        && visibleTop == other.visibleTop && visibleBottom == other.visibleBottom
        && visibleLeft == other.visibleLeft && visibleRight == other.visibleRight;
}

bool MagnitudePlot::marksShown() const noexcept
{
    // True while either spectrum row, 1 or 2, is shown.
    return state.rows[1].isShown() || state.rows[2].isShown();
}

void MagnitudePlot::setCrosshairEnabled (bool enabled)
{
    const juce::ScopedLock lock (plotLock);

    // std::exchange hands back the old value, so a frame is asked for only on a real change; the
    // setters below follow the same pattern.
    if (std::exchange (state.crosshairEnabled, enabled) != enabled)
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

    if (std::exchange (state.mouse, position) == position)
        return;

    // Only the crosshair shows the mouse; while it fades out, the fade asks
    // for the frames that take the new position.
    if (isDrawnWithOpenGL() && state.crosshairEnabled)
        requestFrame();
}

void MagnitudePlot::setGridMask (const PlotLayer::Mask& mask)
{
    const juce::ScopedLock lock (plotLock);

    if (std::exchange (state.gridMask, mask) != mask)
        requestFrame();
}

void MagnitudePlot::setDividers (float belowAudibleX, float beyondAudibleX, float dcRangeY)
{
    const juce::ScopedLock lock (plotLock);

    if (state.belowAudibleX == belowAudibleX && state.beyondAudibleX == beyondAudibleX && state.dcRangeY == dcRangeY)
        return;

    state.belowAudibleX = belowAudibleX;
    state.beyondAudibleX = beyondAudibleX;
    state.dcRangeY = dcRangeY;
    // The software layers are retinted before the frame that shows the new dividers.
    tintLayersInSoftware();
    requestFrame();
}

void MagnitudePlot::setCorrelationBars (float top, float bottom)
{
    const juce::ScopedLock lock (plotLock);

    if (state.correlation[0] == top && state.correlation[1] == bottom)
        return;

    state.correlation[0] = top;
    state.correlation[1] = bottom;
    requestFrame();
}

void MagnitudePlot::setCorrelation (float input, float output)
{
    const juce::ScopedLock lock (plotLock);

    if (state.correlation[2] == input && state.correlation[3] == output)
        return;

    state.correlation[2] = input;
    state.correlation[3] = output;

    // The bars take the spectra's alphas: with both analysers off they show nothing.
    if (marksShown())
        requestFrame (correlationBarsArea(), Pace::routine);
}

void MagnitudePlot::requestFrame (juce::Rectangle<int> area, Pace pace)
{
    // Every request is counted, whichever path draws it.
    ++requestedFrames;

    // With OpenGL the area is ignored and the pace picks the interval: routine uses
    // spectraFramesPerSecond and anything else uses maxFramesPerSecond. In software, an empty area
    // repaints the whole component.
    if (isDrawnWithOpenGL())
        framePacer.request (1000.0 / (pace == Pace::routine ? spectraFramesPerSecond : maxFramesPerSecond));
    else if (area.isEmpty())
        repaint();
    else
        repaint (area);
}

void MagnitudePlot::requestMeterFrame()
{
    // In software no repaint is asked for; only beforeFrame runs.
    if (isDrawnWithOpenGL())
        requestFrame ({}, Pace::routine);
    else if (beforeFrame)
        beforeFrame();
}

void MagnitudePlot::setHighContrast (bool highContrast)
{
    const juce::ScopedLock lock (plotLock);
    const auto background = backgroundFor (highContrast);

    if (std::exchange (state.background, background) != background)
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

    if (std::exchange (state.scale, newScale) != newScale)
        requestFrame();
}

//==============================================================================
juce::uint32 MagnitudePlot::encodeTexel (float pixelValue) noexcept
{
    constexpr float largest = 8388608.0f;
    // The value is offset by 200 and scaled by 512 with rounding, so 0 encodes as 102400. A value
    // of -200 or less, or NaN, gives 0, and results above 8388608 are clamped to it, which keeps n
    // within three colour bytes.
    const auto n = (pixelValue + 200.0f) * 512.0f + 0.5f;

    if (! (n > 0.0f))
        return 0;

    return n > largest ? (juce::uint32) largest : (juce::uint32) n;
}

int MagnitudePlot::rowOf (PlotLayer* layer) const
{
    const auto row = layers.indexOf (layer);
    // Layers at or past numCurveRows give -1.
    return row < numCurveRows ? row : -1;
}

void MagnitudePlot::layerChanged (PlotLayer* layer)
{
    const juce::ScopedLock lock (plotLock);
    const auto row = rowOf (layer);
    const bool wasShown = row >= 0 && state.rows[row].isShown();
    bool rowChanged = false;

    // Because valuesPending is cleared as it is read, the same values are not encoded twice.
    if (row >= 0 && std::exchange (layer->valuesPending, false))
        rowChanged = encodeRow (row, *layer);

    state.dataRows = numCurveRows;

    // A row that is not shown changes nothing on screen until it is shown,
    // which its new state asks a frame for.
    if (! takeRowState (layer) && rowChanged && wasShown && isDrawnWithOpenGL())
        requestFrame ({}, row > 0 ? Pace::routine : Pace::following);
}

bool MagnitudePlot::takeRowState (PlotLayer* layer)
{
    // juce::CriticalSection is re-entrant, so this lock may be taken again from inside
    // layerChanged.
    const juce::ScopedLock lock (plotLock);
    const auto row = rowOf (layer);

    if (row < 0)
        return false;

    RowState taken;
    const auto& style = layer->getStyle();
    taken.opacity = layer->getOpacity();
    taken.strokeColour = style.strokeColour;
    taken.strokeThickness = style.strokeThickness;
    taken.mask = layer->getMask();
    // The marker level is kept as a pixel, converted by the layer.
    taken.markerPixel = layer->valueToPixel (layer->markerLevel);
    taken.visibleTop = layer->visibleTop;
    taken.visibleBottom = layer->visibleBottom;
    taken.visibleLeft = layer->visibleLeft;
    taken.visibleRight = layer->visibleRight;

    auto& rowState = state.rows[row];

    // An unchanged state asks for nothing and returns false.
    if (taken == rowState)
        return false;

    // Row 1's style and mask shape the whole frame (both spectra, the
    // vignette, the marks); otherwise a row that stays hidden shows nothing.
    const bool shapesFrame = row == 1 && (taken.strokeColour != rowState.strokeColour
                                          || taken.strokeThickness != rowState.strokeThickness
                                          || taken.mask != rowState.mask);
    const bool seen = rowState.isShown() || taken.isShown() || shapesFrame;
    rowState = taken;

    // In software only the DC marks' area is repainted; the OpenGL path ignores the area.
    if (seen)
        requestFrame (dcMarksArea(), row > 0 ? Pace::routine : Pace::following);

    return seen;
}

void MagnitudePlot::layerStateChanged (PlotLayer* layer)
{
    takeRowState (layer);
}

bool MagnitudePlot::encodeRow (int row, PlotLayer& layer)
{
    const auto& values = layer.getPixelValues();
    const auto numValues = (int) values.size();
    const auto numColumns = juce::jmin (numValues, dataImageWidth);
    // A change in the number of columns is enough to mark the row changed.
    bool changed = std::exchange (state.dataColumns, numColumns) != numColumns;

    {
        const juce::Image::BitmapData pixels (dataImage, juce::Image::BitmapData::readWrite);
        auto* texels = reinterpret_cast<juce::PixelARGB*> (pixels.getLinePointer (row));

        for (int column = 0; column < numColumns; ++column)
        {
            const auto n = encodeTexel (values[(size_t) column]);
            juce::PixelARGB texel;
            // Alpha is 255, and bits 16-23, 8-15 and 0-7 of n go to red, green and blue.
            texel.setARGB (255, (juce::uint8) (n >> 16), (juce::uint8) (n >> 8), (juce::uint8) n);

            // Only texels that differ are written, so an unchanged row leaves changed as it was.
            if (texels[column].getNativeARGB() != texel.getNativeARGB())
            {
                texels[column] = texel;
                changed = true;
            }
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

        // Pixels grow downward, so a value no greater than the height lies on or above the bottom
        // edge.
        const auto isInside = [height] (float v) { return v <= height; };
        const auto firstInside = (int) (std::find_if (values.begin(), values.end(), isInside) - values.begin());
        const auto lastInside = std::find_if (values.rbegin(), values.rend(), isInside);
        // One column before the first inside column is kept. rightColumn is the index of the last
        // inside column: with 5 values and the last inside at index 3, it is 4 - 1 = 3. With no
        // column inside it is 0, and the box collapses below.
        const auto leftColumn = juce::jmax (0, firstInside - 1);
        const auto rightColumn = lastInside == values.rend() ? 0 : (int) (values.rend() - lastInside) - 1;

        // Columns map to component x through width / numValues: with a width of 800 and 400
        // values, column 10 lies at x 20 before the margin is applied.
        left = juce::jmax (0, juce::roundToInt ((float) leftColumn * (float) width / (float) numValues) - margin);
        right = juce::jmin (width + 1, juce::roundToInt ((float) width * (float) rightColumn / (float) numValues) + margin);
    }

    // An empty or inverted box is stored as zeros.
    if (right <= left)
        left = right = 0;

    if (bottom <= top)
        top = bottom = 0;

    changed = changed || layer.visibleTop != top || layer.visibleBottom != bottom
                      || layer.visibleLeft != left || layer.visibleRight != right;
    layer.visibleTop = top;
    layer.visibleBottom = bottom;
    layer.visibleLeft = left;
    layer.visibleRight = right;
    textureDirty = textureDirty || changed;
    return changed;
}

//==============================================================================
MagnitudePlot::GridLines MagnitudePlot::makeGridLines (int width, int height, float scale,
                                                       float minX, float maxX, float minY, float maxY)
{
    // x is logarithmic in frequency between minX and maxX; y is linear in level, with maxY at the
    // top.
    const auto w = (float) width, h = (float) height;
    const auto logMinX = std::log (minX), logSpanX = std::log (maxX) - logMinX;
    const auto xOf = [&] (float frequency) { return w * (std::log (frequency) - logMinX) / logSpanX; };
    const auto yOf = [&] (float level) { return h - h * (level - minY) / (maxY - minY); };
    // Vertical lines stop short of the bottom by 130.5 * scale truncated, which is 130 at a scale
    // of 1.
    const auto bottomEnd = h - (float) (int) (130.5f * scale);

    GridLines lines;

    if (maxX > 10.0f)
    {
        // Frequencies step by 10 up to 100 and by 100 after that: 10, 30, ..., 90, 100, 200 and so
        // on. 20 is skipped because it gets its own dashed line below.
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

    // Horizontal lines come every 10, from the highest multiple of 10 not above maxY down to the
    // lowest not below minY: minY -35 and maxY 12 give 10, 0, -10, -20 and -30.
    for (int k = 0; k <= (int) ((highest - lowest) / 10.0f); ++k)
    {
        const auto y = yOf (highest - 10.0f * (float) k) - 1.0f;

        if (y >= 0.0f && y <= h)
            lines.grid.add ({ 0.0f, y, w, y });
    }

    const auto x = std::trunc (xOf (20.0f));
    const auto dash = 2.0f * scale, period = 4.0f * scale;

    // Each dash is 2 * scale long and repeats every 4 * scale; the check keeps the loop finite
    // when scale is not positive.
    if (period > 0.0f)
        for (float y = 0.0f; bottomEnd > y; y += period)
            lines.twentyHertz.add ({ x, y, x, y + dash });

    return lines;
}

void MagnitudePlot::rebuildGeometry()
{
    const juce::ScopedLock lock (plotLock);
    auto lines = makeGridLines (plotBounds.getWidth(), plotBounds.getHeight(), state.scale,
                                plotMinX, plotMaxX, plotMinY, plotMaxY);

    // A new context (initialise, on the render thread) needs the lines again
    // whether they changed or not, and draws a frame anyway.
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();

    // Off the message thread, the lines are always re-uploaded, and no frame is asked for.
    if (onMessageThread && lines.grid == gridLines.grid && lines.twentyHertz == gridLines.twentyHertz)
        return;

    gridLines = std::move (lines);
    // Buffer 0 takes the grid and buffer 1 the 20 Hz dashes.
    rulerBuffers[0]->setLines (gridLines.grid);
    rulerBuffers[1]->setLines (gridLines.twentyHertz);

    if (onMessageThread)
        requestFrame();
}

void MagnitudePlot::initialise()
{
    OpenGLPlot::initialise();

    const juce::ScopedLock lock (plotLock);

    // The base class's initialise runs first; then both span buffers get GPU buffers from the new
    // context.
    for (auto* buffer : { fullSpanBuffer.get(), fillSpanBuffer.get() })
        buffer->setGpuBuffers (VertexBuffer::createGLBuffers());

    // A new context has an empty texture.
    textureDirty = true;
}

void MagnitudePlot::shutdown()
{
    {
        const juce::ScopedLock lock (plotLock);
        // The fill program and the GPU buffers are released under the lock, before the base class
        // shuts the context down.
        fillProgram.reset();

        for (auto* buffer : { fullSpanBuffer.get(), fillSpanBuffer.get() })
            buffer->setGpuBuffers (nullptr);
    }

    OpenGLPlot::shutdown();
}

void MagnitudePlot::compileShaders()
{
    OpenGLPlot::compileShaders();

    // The same curve program without what is zero below the curves.
    const auto fillOnly = getEmbeddedText ("LineShader_shader").replace ("#version 330 core\n",
                                                                       "#version 330 core\n#define FILL_ONLY 1\n");
    replaceProgram (fillProgram, fillOnly, LineUniforms::names, LineUniforms::count);
}
