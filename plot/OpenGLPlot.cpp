#include "plot/OpenGLPlot.h"

#include "plot/GlxProbe.h"
#include "plot/OpenGLPlotProgram.h"
#include "plot/OpenGLPlotVertexBuffer.h"
#include "resources/EmbeddedResources.h"

using namespace juce::gl;

namespace
{
    // A name table shorter than its enum would leave null names behind.
    template <size_t size>
    constexpr bool allNamed (const char* const (&names)[size])
    {
        for (auto* name : names)
            if (name == nullptr)
                return false;

        return true;
    }

    /** Held by every plot of the process while it sets its context up or
        tears it down: JUCE does the one on its render thread, the other on
        the message thread, and may do both at once for two editors. */
    juce::CriticalSection& contextSetUpLock()
    {
        static juce::CriticalSection lock;
        return lock;
    }
}

static_assert (allNamed (OpenGLPlot::LineUniforms::names));
static_assert (allNamed (OpenGLPlot::RulerUniforms::names));

OpenGLPlot::OpenGLPlot()
    : drawnWithOpenGL (GlxProbe::canCreateCoreContext())
{
    // The base attaches at once; the settings below must come first, and
    // without a usable GLX the context must never be attached at all.
    openGLContext.detach();

    // No depth buffer: nothing is depth-tested, and a software renderer would store it every frame.
    juce::OpenGLPixelFormat pixelFormat (8, 8, 0, 0);
    pixelFormat.multisamplingLevel = 1;
    openGLContext.setPixelFormat (pixelFormat);
    openGLContext.setOpenGLVersionRequired (juce::OpenGLContext::openGL3_2);
    openGLContext.setMultisamplingEnabled (false);
    openGLContext.setComponentPaintingEnabled (true);
    openGLContext.setContinuousRepainting (false);

    for (auto& buffer : rulerBuffers)
        buffer = std::make_unique<VertexBuffer> (VertexBuffer::Kind::lines, openGLContext);

    curveQuad = std::make_unique<VertexBuffer> (VertexBuffer::Kind::triangles, openGLContext);

    if (drawnWithOpenGL)
        openGLContext.attachTo (*this);
}

OpenGLPlot::~OpenGLPlot()
{
    // The render thread must be gone before anything it uses.
    shutdownOpenGL();

    // The layers outlive the plot; a notification they posted must not find it.
    for (auto* layer : layers)
        layer->removeListener (this);
}

void OpenGLPlot::addLayer (PlotLayer* layer)
{
    const juce::ScopedLock lock (plotLock);

    layer->addListener (this);

    if (isDrawnWithOpenGL())
    {
        layer->setAttachedToPlot();
        layer->setVisible (false);
    }
    else
    {
        layer->setInterceptsMouseClicks (false, false);
        addChildComponent (layer);
        layer->setVisible (layer->hasData());
    }

    layers.add (layer);
}

void OpenGLPlot::setLayerArea (juce::Rectangle<int> area)
{
    const juce::ScopedLock lock (plotLock);
    layerArea = area;
}

void OpenGLPlot::setPlotRange (float minX, float maxX, float minY, float maxY)
{
    const juce::ScopedLock lock (plotLock);
    plotMinX = minX;
    plotMaxX = maxX;
    plotMinY = minY;
    plotMaxY = maxY;
}

void OpenGLPlot::refreshLayerStates()
{
    for (auto* layer : layers)
        takeLayer (*layer, false);
}

void OpenGLPlot::setPaused (bool shouldBePaused)
{
    if (paused.exchange (shouldBePaused) == shouldBePaused)
        return;

    if (shouldBePaused)
        return;

    if (isDrawnWithOpenGL())
        openGLContext.triggerRepaint();
    else
        repaint();
}

void OpenGLPlot::resized()
{
    const juce::ScopedLock lock (plotLock);
    plotBounds = getLocalBounds();

    for (auto* layer : layers)
    {
        layer->setBounds (layerArea);
        layer->generatePixelValues();
    }
}

void OpenGLPlot::plotLayerValuesChanged (PlotLayer* layer)
{
    takeLayer (*layer, true);
}

void OpenGLPlot::takeLayer (PlotLayer& layer, bool hasNewValues)
{
    // A layer that draws itself shows its opacity as its component alpha; the
    // subclass still takes its state for what it draws around the layers.
    if (! isDrawnWithOpenGL())
    {
        layer.setAlpha (layer.getOpacity());
        layerStateChanged (&layer);
    }
    else if (hasNewValues)
        layerChanged (&layer);
    else
        layerStateChanged (&layer);
}

void OpenGLPlot::newOpenGLContextCreated()
{
    const juce::ScopedLock lock (contextSetUpLock());
    initialise();

    // JUCE leaves a new context current on its render thread when it gives up
    // the context's first frame; the message thread may then make it current
    // as well and destroy it, and the render thread's next make-current
    // crashes in Mesa. Each frame makes the context current again.
    juce::OpenGLContext::deactivateCurrentContext();
}

void OpenGLPlot::openGLContextClosing()
{
    const juce::ScopedLock lock (contextSetUpLock());
    shutdown();
}

void OpenGLPlot::initialise()
{
    const juce::ScopedLock lock (plotLock);

    glGenVertexArrays (1, &vertexArray);
    dataTexture = std::make_unique<juce::OpenGLTexture>();

    for (auto& buffer : rulerBuffers)
        buffer->setGpuBuffers (VertexBuffer::createGLBuffers());

    rebuildGeometry();

    curveQuad->setGpuBuffers (VertexBuffer::createGLBuffers());
    curveQuad->setFullScreenQuad();

    compileShaders();
}

void OpenGLPlot::shutdown()
{
    const juce::ScopedLock lock (plotLock);

    dataTexture.reset();
    rulerProgram.reset();
    lineProgram.reset();
    curveQuad->setGpuBuffers (nullptr);

    for (auto& buffer : rulerBuffers)
        buffer->setGpuBuffers (nullptr);

    glDeleteVertexArrays (1, &vertexArray);
    vertexArray = 0;
}

void OpenGLPlot::compileShaders()
{
    replaceProgram (lineProgram, getEmbeddedText ("LineShader_shader"), LineUniforms::names, LineUniforms::count);
    replaceProgram (rulerProgram, getEmbeddedText ("RulerShader_shader"), RulerUniforms::names, RulerUniforms::count);
}

void OpenGLPlot::replaceProgram (std::unique_ptr<Program>& program, const juce::String& shaderText,
                                 const char* const* uniformNames, int numUniformNames)
{
    if (auto built = Program::build (openGLContext, shaderText, uniformNames, numUniformNames))
        program = std::move (built);
}

juce::String OpenGLPlot::getVertexShaderSource (const juce::String& shaderText)
{
    return getShaderPart (shaderText, "#vertex___", "#fragment___");
}

juce::String OpenGLPlot::getFragmentShaderSource (const juce::String& shaderText)
{
    return getShaderPart (shaderText, "#fragment___", "#vertex___");
}

juce::String OpenGLPlot::getShaderPart (const juce::String& shaderText, const char* openingMarker,
                                        const char* closingMarker)
{
    juce::StringArray lines;
    lines.addTokens (shaderText, "\n", "'");

    juce::String part;
    bool copying = false;

    for (auto& line : lines)
    {
        if (line.contains (openingMarker))
            copying = true;
        else if (line.contains (closingMarker))
            copying = false;
        else if (copying)
            part << line << "\n";
    }

    return part;
}
