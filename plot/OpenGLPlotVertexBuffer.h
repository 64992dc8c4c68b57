#pragma once

#include "plot/OpenGLPlot.h"
#include "plot/TripleBuffer.h"

#include <vector>

/** One GL vertex buffer and one GL index buffer whose geometry is built on
    one thread and uploaded on the render thread without either waiting.

    Writers (setLines, setFullScreenQuad) fill their own slot of a
    TripleBuffer and publish it (geometry made on the render thread for the
    frame it draws goes straight up with uploadNow); calls from more than one thread must be
    serialised by the caller (the plot's lock). The render thread's upload
    takes the newest published geometry, if any, and sizes the GL buffers
    (glBufferData) only when the vertex or index count changed since the last
    upload, otherwise refills the vertices (glBufferSubData). An upload with
    nothing new makes no GL call.

    The GL buffers themselves (GpuBuffers) live between the context's
    creation and its closing; the geometry hand-over lives as long as the
    object.
*/
class OpenGLPlot::VertexBuffer
{
public:
    enum class Kind { lines, triangles };

    /** Vertices as (x, y) pairs and 32-bit indices into them. */
    struct Geometry
    {
        std::vector<float> vertices;
        std::vector<juce::uint32> indices;

        int getNumVertices() const noexcept    { return (int) vertices.size() / 2; }
        int getNumIndices() const noexcept     { return (int) indices.size(); }
    };

    /** The GL buffer pair; render thread, context current. */
    struct GpuBuffers
    {
        virtual ~GpuBuffers() = default;

        /** Sizes both buffers to the geometry and fills them. */
        virtual void allocate (const Geometry&) = 0;

        /** Refills the vertex buffer; the sizes are unchanged. */
        virtual void replaceVertices (const Geometry&) = 0;

        /** Binds the vertex buffer and the index buffer. */
        virtual void bind() = 0;
    };

    /** The real GL buffers: two names from glGenBuffers, deleted with the object. */
    static std::unique_ptr<GpuBuffers> createGLBuffers();

    /** `context` is asked for a frame whenever new geometry is published. */
    VertexBuffer (Kind kind, juce::OpenGLContext& context);
    ~VertexBuffer();

    /** Publishes one line per entry, at pixel centres (0.5 added to every
        coordinate), in component pixels. A triangle buffer gets no geometry. */
    void setLines (const juce::Array<juce::Line<float>>& lines);

    /** Publishes two triangles covering the clip space. */
    void setFullScreenQuad();

    /** Render thread: the GL buffers to upload into from now on (null to let
        them go); the next upload sizes them. */
    void setGpuBuffers (std::unique_ptr<GpuBuffers> buffers);

    /** Render thread: uploads the newest published geometry, if there is one.
        Published empty geometry draws nothing and makes no GL call. */
    void upload();

    /** Render thread: uploads geometry made on the render thread itself, for
        this frame, without publishing it and without asking for a frame. */
    void uploadNow (const Geometry& madeForThisFrame);

    /** Render thread: draws the uploaded geometry as lines or triangles, with
        the program's vertex attributes enabled around the call. */
    void draw (Program& program);

    /** Render thread: the index count of the uploaded geometry. */
    int getNumUploadedIndices() const noexcept      { return uploadedIndices; }

private:
    void publish();
    void uploadToGpu (const Geometry& fresh);

    const Kind kind;
    juce::OpenGLContext& context;
    TripleBuffer<Geometry> geometry;

    // Render thread.
    std::unique_ptr<GpuBuffers> gpuBuffers;
    int uploadedVertices = 0, uploadedIndices = 0;
    bool allocated = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VertexBuffer)
};
