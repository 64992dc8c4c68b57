/*
 * Draws each frame on the render thread from a copy of what the message thread wrote. render takes
 * that copy, and the data image when it is marked dirty, under plotLock. It then steps the fades,
 * uploads the texture and decodes it back into floats for CurveCoverage, and draws the grid
 * followed by the curves. While the crosshair is visible the curve shader covers the whole plot
 * with one quad; otherwise it runs only over coverage's full spans, plus fill spans drawn with the
 * cheaper program. After drawing, render unbinds its GL state and keeps asking for frames while
 * any fade still moves.
 */
#include "plot/MagnitudePlot.h"

#include "plot/OpenGLPlotProgram.h"
#include "plot/OpenGLPlotVertexBuffer.h"
#include "skins/Palette.h"

#include <cstring>

using namespace juce::gl;

namespace
{
    // One alpha per ruler buffer, indexed by the buffer's position in drawGrid; the second set is
    // drawn brighter.
    constexpr float gridLineAlphas[] = { 32.0f / 255.0f, 64.0f / 255.0f };

    /** Colours reach the curve shader in linear light; it converts back. */
    struct LinearColour
    {
        // A power of 2.2 approximates the sRGB-to-linear curve, so 0.5 becomes about 0.218; alpha
        // passes unchanged.
        explicit LinearColour (juce::Colour c)
            : red (std::pow (c.getFloatRed(), 2.2f)),
              green (std::pow (c.getFloatGreen(), 2.2f)),
              blue (std::pow (c.getFloatBlue(), 2.2f)),
              alpha (c.getFloatAlpha())
        {
        }

        float red, green, blue, alpha;
    };

    /** A mask as (left start, right end, left end, right start) across the
        width, and the same down the height. */
    struct MaskRamps
    {
        // For example, with width 400, marginLeft 10, fadeLeft 20, marginRight 5 and fadeRight 15,
        // horizontal is {10, 395, 30, 380}.
        MaskRamps (const PlotLayer::Mask& m, float width, float height)
            : horizontal { (float) m.marginLeft, width - (float) m.marginRight,
                           (float) (m.marginLeft + m.fadeLeft), width - (float) (m.marginRight + m.fadeRight) },
              vertical { (float) m.marginTop, height - (float) m.marginBottom,
                         (float) (m.marginTop + m.fadeTop), height - (float) (m.marginBottom + m.fadeBottom) }
        {
        }

        float horizontal[4], vertical[4];
    };
}

void MagnitudePlot::takeFrameState (FrameState& frame, bool& uploadTexture)
{
    const juce::ScopedLock lock (plotLock);

    frame = state;
    frame.bounds = plotBounds;
    frame.layerArea = layerArea;
    // Clearing the flag in the same step means each change is uploaded once; a change written
    // after this copy sets the flag again for the next frame.
    uploadTexture = std::exchange (textureDirty, false);

    if (uploadTexture)
    {
        const juce::Image::BitmapData source (dataImage, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData target (uploadImage, juce::Image::BitmapData::writeOnly);

        // Copies row by row because the two images' line strides may differ; only the first
        // dataImageWidth pixels of each row are copied.
        for (int row = 0; row < dataImageHeight; ++row)
            std::memcpy (target.getLinePointer (row), source.getLinePointer (row),
                         (size_t) (dataImageWidth * source.pixelStride));
    }
}

void MagnitudePlot::stepFades (const FrameState& frame)
{
    const auto width = frame.bounds.getWidth(), height = frame.bounds.getHeight();
    // The crosshair shows only above a strip at the bottom: at height 400 and scale 1 it is the
    // top 260 rows, since (int) 140.5 is 140.
    const auto crosshairZone = juce::Rectangle<int> (width, juce::jmax (0, height - (int) (140.5f * frame.scale)));
    const auto mainOpacity = frame.rows[0].opacity;
    const auto inputOpacity = frame.rows[1].opacity;
    const auto outputOpacity = frame.rows[2].opacity;

    fades[mainAlpha].setTarget (mainOpacity);
    // When both spectra are fully on, the input fades to half so the output stands out; the
    // product must equal exactly 1.0 for this to apply.
    fades[inputAlpha].setTarget (inputOpacity * outputOpacity == 1.0f ? inputOpacity * 0.5f : inputOpacity);
    fades[outputAlpha].setTarget (outputOpacity);
    fades[crosshairAlpha].setTarget (frame.crosshairEnabled && crosshairZone.contains (frame.mouse) ? 1.0 : 0.0);

    const auto now = juce::Time::getMillisecondCounter();
    // The unsigned subtraction still gives the right interval when the millisecond counter wraps
    // around.
    const auto dt = (double) (now - lastFrameMillis) / 1000.0;
    lastFrameMillis = now;

    for (int i = 0; i < numFades; ++i)
    {
        auto& fade = fades[i];
        // The rate is set on every frame, so setFastAnimations takes effect even in the middle of
        // a fade.
        fade.setRate (fadeRate (i, frame.fastAnimations));

        // The first frame shows the targets at once instead of fading from the fades' initial
        // values; its meaningless dt is never used.
        if (firstFrame)
            fade.jumpToTarget();
        else
            fade.step (dt);
    }

    firstFrame = false;
}

void MagnitudePlot::render()
{
    // A paused plot draws nothing and triggers no further repaint, so the fades stop until
    // setPaused(false) asks for a frame.
    if (isPaused())
        return;

    ++drawnFrames;
    FrameState frame;
    bool uploadTexture = false;
    takeFrameState (frame, uploadTexture);

    const auto scale = openGLContext.getRenderingScale();
    // The viewport is in device pixels: a plot 400 wide at rendering scale 2 gives 800.
    frame.viewportWidth = juce::roundToInt (frame.bounds.getWidth() * scale);
    frame.viewportHeight = juce::roundToInt (frame.bounds.getHeight() * scale);
    glViewport (0, 0, frame.viewportWidth, frame.viewportHeight);

    const auto background = frame.background;
    glClearColor (background.getFloatRed(), background.getFloatGreen(), background.getFloatBlue(),
                  background.getFloatAlpha());
    // Nothing tests depth or stencil: clearing them would cost a pass over the frame.
    glClear (GL_COLOR_BUFFER_BIT);

    glEnable (GL_BLEND);
    glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable (GL_MULTISAMPLE);
    glDisable (GL_LINE_SMOOTH);
    glDisable (GL_DEPTH_TEST);
    glDisable (GL_CULL_FACE);
    glBindVertexArray (vertexArray);

    // The fades are stepped before drawing so that both the grid and the curves use this frame's
    // alphas.
    stepFades (frame);

    if (uploadTexture)
    {
        // decodeRows reads uploadImage right after the upload; without an upload, decodedRows
        // keeps the last decoded values.
        dataTexture->loadImage (uploadImage);
        decodeRows();
    }

    drawGrid (frame);
    drawCurves (frame);

    // Leave the state as JUCE expects it for painting the components on top.
    glBindTexture (GL_TEXTURE_2D, 0);
    glUseProgram (0);
    glBindBuffer (GL_ARRAY_BUFFER, 0);
    glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindVertexArray (0);
    glDisable (GL_BLEND);

    // isAnimating reads this flag from other threads; while any fade moves, the repaint below
    // keeps frames coming without a new request.
    const auto moving = ! (fades[mainAlpha].hasArrived() && fades[inputAlpha].hasArrived()
                           && fades[outputAlpha].hasArrived() && fades[crosshairAlpha].hasArrived());
    animating = moving;

    if (moving)
        openGLContext.triggerRepaint();
}

void MagnitudePlot::drawGrid (const FrameState& frame)
{
    // The ruler program is null when it failed to build, in which case the frame has no grid.
    if (rulerProgram == nullptr)
        return;

    const auto width = (float) frame.bounds.getWidth(), height = (float) frame.bounds.getHeight();
    const MaskRamps mask (frame.gridMask, width, height);
    using U = RulerUniforms;

    rulerProgram->use();

    for (size_t i = 0; i < rulerBuffers.size(); ++i)
    {
        auto& buffer = *rulerBuffers[i];
        buffer.upload();

        glLineWidth (1.0f);
        rulerProgram->setUniform (U::resolution, width, height);
        rulerProgram->setUniform (U::position, (float) frame.layerArea.getX(), (float) frame.layerArea.getY());
        rulerProgram->setUniform (U::maskH, mask.horizontal[0], mask.horizontal[1], mask.horizontal[2], mask.horizontal[3]);
        rulerProgram->setUniform (U::maskV, mask.vertical[0], mask.vertical[1], mask.vertical[2], mask.vertical[3]);
        // The ruler shader receives the crosshair's position and current alpha, so the crosshair
        // fades in step with the curve shader's.
        rulerProgram->setUniform (U::mousePosAndAlpha, (float) frame.mouse.x, (float) frame.mouse.y,
                                  (float) fades[crosshairAlpha].getCurrent(), 0.0f);
        rulerProgram->setUniform (U::lineColour, 240.0f / 255.0f, 240.0f / 255.0f, 240.0f / 255.0f, gridLineAlphas[i]);
        buffer.draw (*rulerProgram);
    }
}

// Inverts encodeTexel: N is the red, green and blue bytes as 24 bits, and the value is N / 512 -
// 200, so N = 102400 gives 0. Only the numCurveRows rows are decoded. Each decodedRows vector must
// already hold dataImageWidth values.
void MagnitudePlot::decodeRows()
{
    const juce::Image::BitmapData texels (uploadImage, juce::Image::BitmapData::readOnly);

    for (int row = 0; row < numCurveRows; ++row)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*> (texels.getLinePointer (row));
        auto& values = decodedRows[(size_t) row];

        for (int column = 0; column < dataImageWidth; ++column)
        {
            const auto& texel = line[column];
            const auto n = ((juce::uint32) texel.getRed() << 16) | ((juce::uint32) texel.getGreen() << 8) | texel.getBlue();
            values[(size_t) column] = (float) n / 512.0f - 200.0f;
        }
    }
}

void MagnitudePlot::drawCurves (const FrameState& frame)
{
    curveQuad->upload();

    if (lineProgram == nullptr)
        return;

    glActiveTexture (GL_TEXTURE0);
    dataTexture->bind();

    // The crosshair crosses the whole plot; everything else stays near the
    // curves, in the marks' strips and in the spectra's fill.
    if (fades[crosshairAlpha].getCurrent() > 0.0)
    {
        // A single full-screen quad is drawn here, so the crosshair reaches every pixel.
        setCurveUniforms (*lineProgram, frame);
        curveQuad->draw (*lineProgram);
    }
    else
    {
        const auto width = (float) frame.bounds.getWidth(), height = (float) frame.bounds.getHeight();
        const auto& rows = frame.rows;

        CurveCoverage::Frame covered;
        covered.viewportWidth = frame.viewportWidth;
        covered.viewportHeight = frame.viewportHeight;
        covered.width = width;
        covered.height = height;
        covered.dataColumns = frame.dataColumns;
        covered.rowLength = dataImageWidth;

        for (int row = 0; row < numCurveRows; ++row)
        {
            covered.rows[(size_t) row] = decodedRows[(size_t) row].data();
            // fades[mainAlpha + row] depends on the order mainAlpha, inputAlpha, outputAlpha
            // matching rows 0, 1 and 2.
            covered.alpha[(size_t) row] = (float) fades[mainAlpha + row].getCurrent();
        }

        covered.mainThickness = rows[0].strokeThickness;
        covered.spectrumThickness = rows[1].strokeThickness;
        // The value area ends at the input spectrum mask's bottom margin; correlation[0] and [1]
        // are the bars' top and bottom y, and [2] and [3] are the values.
        covered.valueAreaBottom = height - (float) rows[1].mask.marginBottom;
        covered.dcLevels = { rows[1].markerPixel, rows[2].markerPixel };
        covered.correlationTop = frame.correlation[0];
        covered.correlationBottom = frame.correlation[1];
        coverage.compute (covered);

        drawSpans (*fullSpanBuffer, *lineProgram, coverage.getFullSpans(), frame);
        // If the fill program did not build, the full line program draws the fill spans instead,
        // at higher cost.
        drawSpans (*fillSpanBuffer, fillProgram != nullptr ? *fillProgram : *lineProgram, coverage.getFillSpans(), frame);
    }

    dataTexture->unbind();
}

void MagnitudePlot::drawSpans (VertexBuffer& buffer, Program& program, const std::vector<CurveCoverage::Span>& spans,
                               const FrameState& frame)
{
    if (spans.empty())
        return;

    // The curve program's quad corners run from -1 to 1 over the viewport,
    // from its top left; a span covers the part of that square it names.
    const auto toX = 2.0f / (float) frame.viewportWidth;
    const auto toY = 2.0f / (float) frame.viewportHeight;
    auto& vertices = spanGeometry.vertices;
    auto& indices = spanGeometry.indices;
    vertices.clear();
    indices.clear();

    for (const auto& span : spans)
    {
        const auto left = (float) span.left * toX - 1.0f, right = (float) span.right * toX - 1.0f;
        const auto top = (float) span.top * toY - 1.0f, bottom = (float) span.bottom * toY - 1.0f;
        // Each vertex is two floats, so the index of the next span's first corner is half the
        // float count.
        const auto first = (juce::uint32) (vertices.size() / 2);

        vertices.insert (vertices.end(), { left, top, left, bottom, right, bottom, right, top });
        // Each span becomes two triangles, (0, 2, 1) and (0, 3, 2), that share corners 0 and 2.
        // Reusing spanGeometry after clear keeps the vectors' capacity from frame to frame.
        indices.insert (indices.end(), { first, first + 2, first + 1, first, first + 3, first + 2 });
    }

    buffer.uploadNow (spanGeometry);
    setCurveUniforms (program, frame);
    buffer.draw (program);
}

void MagnitudePlot::setCurveUniforms (Program& p, const FrameState& frame)
{
    const auto width = (float) frame.bounds.getWidth(), height = (float) frame.bounds.getHeight();
    const auto& rows = frame.rows;
    // Every curve uniform uses the input spectrum's mask and stroke thickness, including those for
    // the output spectrum.
    const MaskRamps mask (rows[1].mask, width, height);
    const LinearColour below (Palette::mint), above (Palette::coral), mainLine (rows[0].strokeColour),
                       fftLine (rows[1].strokeColour), background (frame.background);
    const auto mainThickness = rows[0].strokeThickness, fftThickness = rows[1].strokeThickness;
    using U = LineUniforms;

    p.use();
    p.setUniform (U::resolution, width, height);
    p.setUniform (U::viewportSize, (float) frame.viewportWidth, (float) frame.viewportHeight);
    p.setUniform (U::dataTexResolution, (float) frame.dataColumns, (float) frame.dataRows,
                  (float) dataImageWidth, (float) dataImageHeight);
    p.setUniform (U::mousePosAndAlpha, (float) frame.mouse.x, (float) frame.mouse.y,
                  (float) fades[crosshairAlpha].getCurrent());
    p.setUniform (U::dividePos, frame.belowAudibleX, frame.beyondAudibleX, frame.dcRangeY);
    p.setUniform (U::divideColBelow, below.red, below.green, below.blue, below.alpha);
    p.setUniform (U::divideColAbove, above.red, above.green, above.blue, above.alpha);
    p.setUniform (U::plotMinY, (float) rows[0].visibleTop, (float) rows[1].visibleTop, (float) rows[2].visibleTop);
    p.setUniform (U::plotMaxY, (float) rows[0].visibleBottom, (float) rows[1].visibleBottom, (float) rows[2].visibleBottom);
    p.setUniform (U::plotMinX, (float) rows[0].visibleLeft, (float) rows[1].visibleLeft, (float) rows[2].visibleLeft);
    p.setUniform (U::plotMaxX, (float) rows[0].visibleRight, (float) rows[1].visibleRight, (float) rows[2].visibleRight);
    p.setUniform (U::correlation, frame.correlation[0], frame.correlation[1], frame.correlation[2], frame.correlation[3]);
    p.setUniform (U::mainLineColour, mainLine.red, mainLine.green, mainLine.blue, mainLine.alpha);
    // The second component is a multiple of the stroke thickness: 10 for the filter curve and 3
    // for the spectra.
    p.setUniform (U::mainLineThickness, mainThickness, 10.0f * mainThickness);
    p.setUniform (U::fftLineColour, fftLine.red, fftLine.green, fftLine.blue, fftLine.alpha);
    p.setUniform (U::fftLineThickness, fftThickness, 3.0f * fftThickness);
    p.setUniform (U::lineAlpha, (float) fades[mainAlpha].getCurrent(), (float) fades[inputAlpha].getCurrent(),
                  (float) fades[outputAlpha].getCurrent());
    p.setUniform (U::maskH, mask.horizontal[0], mask.horizontal[1], mask.horizontal[2], mask.horizontal[3]);
    p.setUniform (U::maskV, mask.vertical[0], mask.vertical[1], mask.vertical[2], mask.vertical[3]);
    p.setUniform (U::dcLevel, rows[1].markerPixel, rows[2].markerPixel);
    // The background colour is passed with alpha 0, in linear light like the other colours.
    p.setUniform (U::backgroundColour, background.red, background.green, background.blue, 0.0f);
}
