#pragma once

#include "plot/AnimatedValue.h"
#include "plot/CurveCoverage.h"
#include "plot/FramePacer.h"
#include "plot/OpenGLPlot.h"
#include "plot/OpenGLPlotVertexBuffer.h"

#include <atomic>
#include <functional>

/** The product's plot: the filter's magnitude curve and the input and output
    spectra over a grid of frequency and level lines, with a crosshair,
    tinted below-audible and beyond-audible zones, DC level marks at the left
    edge and two phase-correlation bars at the right edge.

    Layer i of the plot (0 filter curve, 1 input spectrum, 2 output spectrum)
    becomes row i of a 1024 x 4 data image: each column's pixel value as a
    24-bit fixed-point number in a texel's red, green and blue bytes (see
    encodeTexel). The curve shader reads the values back from the texture.

    A frame is asked for only when something it shows changed: every setter
    and every new row compares with what the plot has, and a change of a row
    whose alpha is 0 (an analyser that is off) shows nothing. The requests
    are spaced by a FramePacer to at most maxFramesPerSecond, and those the
    analysers' spectra and meters bring to at most spectraFramesPerSecond. A
    frame runs the curve shader only over the pixels it can change
    (CurveCoverage), with a cheaper variant of it below the curves, where
    only the spectra's fill is left; while the crosshair shows, over the
    whole plot.

    Threads: the setters, layerChanged and rebuildGeometry run on the message
    thread and write under plotLock. render runs on the render thread: it
    copies the frame's state (and the data image, when it changed) under
    plotLock first, then draws from the copy without the lock. The line
    alphas and the crosshair fade on the render thread, independent of the
    frame rate; while they move the plot keeps asking for frames.
*/
class MagnitudePlot : public OpenGLPlot
{
public:
    static constexpr int dataImageWidth = PlotLayer::maxAttachedColumns;
    static constexpr int dataImageHeight = 4;
    static constexpr int numCurveRows = 3;
    static constexpr double maxFramesPerSecond = 60.0;

    /** The spectra and meters move all the time while music plays: half the
        rate halves what an open editor costs. */
    static constexpr double spectraFramesPerSecond = 30.0;

    MagnitudePlot();
    ~MagnitudePlot() override;

    //==============================================================================
    /** Message thread. Each setter takes effect at the next frame and asks for one. */

    /** The user holds the mouse down on the plot. */
    void setCrosshairEnabled (bool enabled);
    bool isCrosshairEnabled() const;

    /** The mouse position in plot coordinates, for the crosshair. */
    void setMousePosition (juce::Point<int> position);

    /** Fades and margins of the grid lines' vignette. */
    void setGridMask (const PlotLayer::Mask& mask);

    /** x of the below-audible and beyond-audible dividers and y of the DC
        range limit, in pixels. */
    void setDividers (float belowAudibleX, float beyondAudibleX, float dcRangeY);

    /** Top and bottom y of the correlation bars, in pixels; a bottom of 0 or
        less hides the bars. */
    void setCorrelationBars (float top, float bottom);

    /** Input and output phase correlation, each in -1..1. */
    void setCorrelation (float input, float output);

    /** Runs just before each frame the plot lets through is drawn. A meter
        drawn over the plot repaints from here, after requestMeterFrame:
        every repaint over the plot costs a frame, and so it shares the
        plot's instead of taking one of its own. */
    std::function<void()> beforeFrame;

    /** Asks for a frame at the analysers' pace for a change beforeFrame
        makes; drawn in software, calls beforeFrame at once. */
    void requestMeterFrame();

    /** High contrast draws on the plain background colour, otherwise on a
        brighter one. */
    void setHighContrast (bool highContrast);

    /** Faster fades for all line alphas and the crosshair. */
    void setFastAnimations (bool fast);

    /** The editor's UI scale. */
    void setScale (float newScale);

    //==============================================================================
    /** Whether a fade is still moving. Any thread. */
    bool isAnimating() const noexcept       { return animating.load(); }

    /** How often the plot asked for a frame because something it shows
        changed (before the pacing). Message thread. */
    int getRequestedFrames() const noexcept { return requestedFrames; }

    /** A pixel value v as the texel number N = (v + 200) x 512 + 0.5,
        truncated, limited to 0..2^23 (so -200 <= v <= 16184 is kept; NaN
        gives 0). */
    static juce::uint32 encodeTexel (float pixelValue) noexcept;

    /** The grid of a plot of the given size, scale and range: frequency
        lines (10 Hz steps to 100 Hz, then 100 Hz steps, none at 20 Hz) and
        10 dB level lines, and the dotted 20 Hz line. */
    struct GridLines
    {
        juce::Array<juce::Line<float>> grid, twentyHertz;
    };

    static GridLines makeGridLines (int width, int height, float scale,
                                    float minX, float maxX, float minY, float maxY);

    //==============================================================================
    /** Without OpenGL the plot paints what its shaders draw, in software:
        the background and grid under the layers (which draw themselves, with
        the zones' tints), the DC marks and the correlation bars over them.
        Message thread. */
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void initialise() override;
    void shutdown() override;
    void compileShaders() override;
    void render() override;
    void layerChanged (PlotLayer* layer) override;
    void layerStateChanged (PlotLayer* layer) override;
    void rebuildGeometry() override;

private:
    /** What the frame needs of one layer, taken on the message thread. */
    struct RowState
    {
        float opacity = 0.0f;
        juce::Colour strokeColour;
        float strokeThickness = 0.0f;
        PlotLayer::Mask mask;
        float markerPixel = 0.0f;
        int visibleTop = 0, visibleBottom = 0, visibleLeft = 0, visibleRight = 0;

        bool operator== (const RowState& other) const noexcept;
        bool operator!= (const RowState& other) const noexcept  { return ! operator== (other); }

        /** Whether the frame shows anything of this row (an analyser that
            is off has opacity 0). */
        bool isShown() const noexcept   { return opacity > 0.0f; }
    };

    /** Everything a frame is drawn from that the message thread writes. */
    struct FrameState
    {
        juce::Rectangle<int> bounds, layerArea;
        int viewportWidth = 0, viewportHeight = 0;      // device pixels, set by render
        float scale = 1.0f;
        bool crosshairEnabled = false;
        juce::Point<int> mouse;
        PlotLayer::Mask gridMask;
        float belowAudibleX = 0.0f, beyondAudibleX = 0.0f, dcRangeY = 0.0f;
        float correlation[4] {};
        juce::Colour background;
        bool fastAnimations = false;
        int dataColumns = 0, dataRows = 0;
        RowState rows[numCurveRows];
    };

    enum Fade { mainAlpha, inputAlpha, outputAlpha, crosshairAlpha, numFades };

    /** Rates of the fades (see AnimatedValue): the normal ones, or one faster
        rate for all. */
    static double fadeRate (int fade, bool fast) noexcept;

    int rowOf (PlotLayer* layer) const;

    /** Takes what the frame needs of a layer besides its values; asks for a
        frame and returns true when that changes what is shown. */
    bool takeRowState (PlotLayer* layer);

    /** Encodes a layer's values into its row; false when neither the row nor
        the curve's box changed. */
    bool encodeRow (int row, PlotLayer& layer);
    void takeFrameState (FrameState& frame, bool& uploadTexture);
    void decodeRows();
    void stepFades (const FrameState& frame);
    void drawGrid (const FrameState& frame);
    void drawCurves (const FrameState& frame);
    void setCurveUniforms (Program& program, const FrameState& frame);
    void drawSpans (VertexBuffer& buffer, Program& program, const std::vector<CurveCoverage::Span>& spans,
                    const FrameState& frame);

    /** Whether the correlation bars or DC marks show: one of the spectra does. */
    bool marksShown() const noexcept;

    /** How soon a change must show: what follows the user's hand at up to
        maxFramesPerSecond, what the analysers bring at up to
        spectraFramesPerSecond. */
    enum class Pace { following, routine };

    /** Asks for the next frame: of the OpenGL context (paced), or a repaint
        of the area (the whole plot when empty) when drawn in software. */
    void requestFrame (juce::Rectangle<int> area = {}, Pace pace = Pace::following);
    void tintLayersInSoftware();
    juce::Rectangle<int> correlationBarsArea() const;
    juce::Rectangle<int> dcMarksArea() const;

    // Guarded by plotLock.
    FrameState state;
    GridLines gridLines;            // for the software drawing
    juce::Image dataImage;
    bool textureDirty = false;

    // Message thread.
    FramePacer framePacer;
    int requestedFrames = 0;

    // Render thread.
    std::unique_ptr<Program> fillProgram;
    std::unique_ptr<VertexBuffer> fullSpanBuffer, fillSpanBuffer;
    CurveCoverage coverage;
    VertexBuffer::Geometry spanGeometry;
    std::array<std::vector<float>, numCurveRows> decodedRows;
    juce::Image uploadImage;
    AnimatedValue fades[numFades];
    bool firstFrame = true;
    juce::uint32 lastFrameMillis = 0;
    std::atomic<bool> animating { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MagnitudePlot)
};
