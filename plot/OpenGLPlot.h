#pragma once

#include "plot/PlotLayer.h"

#include <juce_opengl/juce_opengl.h>

#include <array>
#include <atomic>
#include <memory>

/** The framework's OpenGL drawing surface for plot layers.

    Owns the GL context (through juce::OpenGLAppComponent), the list of
    attached layers, the two GLSL programs built from the embedded shader
    texts, the grid and full-screen-quad vertex buffers and the data texture.
    A subclass draws (render), packs layer values for its shaders
    (layerChanged) and builds its grid (rebuildGeometry).

    Before it attaches the context the plot asks GlxProbe whether the display
    can give it a 3.2 core context. When it cannot, the context stays
    detached and the layers become child components that draw themselves in
    software; the plot then only lays them out.

    Threads: construction, addLayer, resized, the setters and the layer
    notifications run on the message thread; initialise and render on JUCE's
    render thread, which draws every plot of the process in turn; shutdown
    where JUCE tears the context down, on the message thread. Everything both
    sides touch is guarded by plotLock, a recursive lock. The render thread
    copies what it needs under the lock at the start of a frame and draws from
    the copy; it never takes the message-manager lock. Vertex geometry crosses
    without the lock (VertexBuffer).

    Every plot of the process sets its context up and tears it down under one
    lock, and the render thread lets go of a context once it is set up: JUCE
    may tear one plot's context down on the message thread while its render
    thread sets another's up, and a context must never be current on both.
*/
class OpenGLPlot : public juce::OpenGLAppComponent,
                   public PlotLayer::Listener
{
public:
    class VertexBuffer;
    class Program;

    /** Names of the curve program's uniforms, in declaration order, and
        last the viewport's size in device pixels, from which the shader
        finds each pixel's position. */
    struct LineUniforms
    {
        enum Id
        {
            resolution, dataTexResolution, dataTexture, dividePos, divideColAbove, divideColBelow,
            mainLineColour, mainLineThickness, fftLineColour, fftLineThickness, backgroundColour,
            spectrumAverage, correlation, lineCol0, lineCol1, lineCol2, lineCol3, lineThickness,
            lineStyle, plotMinY, plotMaxY, plotMinX, plotMaxX, auditoryMasking, time, maskH, maskV,
            lineAlpha, mousePosAndAlpha, dcLevel, viewportSize,
            count
        };

        static constexpr const char* names[count] =
        {
            "resolution", "dataTexResolution", "dataTexture", "dividePos", "divideColAbove", "divideColBelow",
            "mainLineColour", "mainLineThickness", "fftLineColour", "fftLineThickness", "backgroundColour",
            "spectrumAverage", "correlation", "lineCol0", "lineCol1", "lineCol2", "lineCol3", "lineThickness",
            "lineStyle", "plotMinY", "plotMaxY", "plotMinX", "plotMaxX", "auditoryMasking", "time", "maskH", "maskV",
            "lineAlpha", "mousePosAndAlpha", "dcLevel", "viewportSize"
        };
    };

    /** Names of the grid program's uniforms. */
    struct RulerUniforms
    {
        enum Id { resolution, position, lineColour, darkenScreenCenter, maskH, maskV, mousePosAndAlpha, count };

        static constexpr const char* names[count] =
        {
            "resolution", "position", "lineColour", "darkenScreenCenter", "maskH", "maskV", "mousePosAndAlpha"
        };
    };

    OpenGLPlot();
    ~OpenGLPlot() override;

    /** Attaches a layer: the plot draws it from now on and the layer keeps at
        most PlotLayer::maxAttachedColumns columns. Without OpenGL the layer
        becomes a child component that draws itself instead. The layer must
        outlive the plot. Message thread. */
    void addLayer (PlotLayer* layer);

    /** Whether the plot draws with OpenGL: the display passed GlxProbe and
        the context is attached. Otherwise the layers draw themselves. */
    bool isDrawnWithOpenGL() const noexcept     { return drawnWithOpenGL; }

    /** Paused while its window cannot be seen: a frame asked for meanwhile
        draws nothing and asks for no next one. Unpaused, it draws at once.
        Message thread; read on the render thread. */
    void setPaused (bool shouldBePaused);
    bool isPaused() const noexcept              { return paused.load(); }

    /** Frames the subclass drew (JUCE's frame counter also counts the paused
        ones, which draw nothing). Any thread. */
    int getDrawnFrames() const noexcept         { return drawnFrames.load(); }

    /** The bounds every layer gets in resized, in plot coordinates; its
        top-left corner also shifts the grid. Set before sizing the plot.
        Message thread. */
    void setLayerArea (juce::Rectangle<int> area);

    /** The plotted range: x in Hz, y in dB. Message thread; the owner calls
        rebuildGeometry afterwards. */
    void setPlotRange (float minX, float maxX, float minY, float maxY);

    /** Takes the layers' opacity, styles and marker levels again for the next
        frame. A layer's enabled flag, dimming and marker level change without
        notifying anyone: call this after changing them. Message thread. */
    void refreshLayerStates();

    void paint (juce::Graphics&) override {}
    void resized() override;

    void initialise() override;
    void shutdown() override;
    void render() override {}

    /** Builds the curve and grid programs from the embedded shader texts. A
        text that fails to compile or link leaves the previous program of its
        kind in use (none at the first start). Render thread, under plotLock. */
    virtual void compileShaders();

    /** A layer has new pixel values (message thread). */
    virtual void layerChanged (PlotLayer*) {}

    /** A layer's appearance may have changed without new values (message thread). */
    virtual void layerStateChanged (PlotLayer*) {}

    /** Rebuilds the grid geometry from the range, size and scale (any thread,
        under plotLock). */
    virtual void rebuildGeometry() {}

    void plotLayerValuesChanged (PlotLayer* layer) override;

    /** The part of a shader text after the "#vertex___" line up to the
        "#fragment___" line (or the end), and the other way round. Text before
        the first marker belongs to neither part. */
    static juce::String getVertexShaderSource (const juce::String& shaderText);
    static juce::String getFragmentShaderSource (const juce::String& shaderText);

protected:
    /** Builds a program from a shader text and puts it in place of `program`;
        when the text fails to compile or link, `program` stays as it was.
        Render thread, context current. */
    void replaceProgram (std::unique_ptr<Program>& program, const juce::String& shaderText,
                         const char* const* uniformNames, int numUniformNames);

    juce::CriticalSection plotLock;

    juce::Array<PlotLayer*> layers;  // message thread

    // Guarded by plotLock.
    juce::Rectangle<int> layerArea;
    juce::Rectangle<int> plotBounds;  // the plot's own, as last laid out
    float plotMaxX = 40000.0f, plotMinX = 20.0f, plotMaxY = 10.0f, plotMinY = -100.0f;

    // Render thread only, between initialise and shutdown.
    std::unique_ptr<Program> lineProgram, rulerProgram;
    std::unique_ptr<juce::OpenGLTexture> dataTexture;
    juce::uint32 vertexArray = 0;

    // Built on any thread under plotLock, uploaded on the render thread.
    std::array<std::unique_ptr<VertexBuffer>, 2> rulerBuffers;
    std::unique_ptr<VertexBuffer> curveQuad;

    /** Render thread: the subclass counts each frame it draws. */
    std::atomic<int> drawnFrames { 0 };

private:
    // JUCE's renderer callbacks around initialise and shutdown (see the class comment).
    void newOpenGLContextCreated() override;
    void openGLContextClosing() override;

    const bool drawnWithOpenGL;
    std::atomic<bool> paused { false };

    void takeLayer (PlotLayer& layer, bool hasNewValues);

    static juce::String getShaderPart (const juce::String& shaderText, const char* openingMarker,
                                       const char* closingMarker);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OpenGLPlot)
};
