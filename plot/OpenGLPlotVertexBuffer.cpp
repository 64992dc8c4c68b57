/*
 * Carries plot geometry from the thread that builds it to GL buffers on the render thread. Writers
 * fill the TripleBuffer's write slot and publish it, which also asks the context for a frame.
 * upload pulls the newest published slot, and uploadToGpu chooses between sizing both buffers and
 * refilling only the vertices. GLBuffers is the GL-backed pair; draw binds it and issues one
 * glDrawElements over the uploaded indices.
 */
#include "plot/OpenGLPlotVertexBuffer.h"

#include "plot/OpenGLPlotProgram.h"

using namespace juce::gl;

namespace
{
    class GLBuffers final : public OpenGLPlot::VertexBuffer::GpuBuffers
    {
    public:
        GLBuffers()
        {
            glGenBuffers (1, &vertexBufferId);
            glGenBuffers (1, &indexBufferId);
        }

        ~GLBuffers() override
        {
            glDeleteBuffers (1, &indexBufferId);
            glDeleteBuffers (1, &vertexBufferId);
        }

        void allocate (const OpenGLPlot::VertexBuffer::Geometry& geometry) override
        {
            bind();
            // Both buffers are bound first because glBufferData writes to whichever buffer is
            // bound to each target.
            glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (geometry.vertices.size() * sizeof (float)),
                          geometry.vertices.data(), GL_DYNAMIC_DRAW);
            glBufferData (GL_ELEMENT_ARRAY_BUFFER, (GLsizeiptr) (geometry.indices.size() * sizeof (juce::uint32)),
                          geometry.indices.data(), GL_DYNAMIC_DRAW);
        }

        void replaceVertices (const OpenGLPlot::VertexBuffer::Geometry& geometry) override
        {
            // Only the vertex buffer is rebound; the index buffer keeps what the last allocate
            // wrote, which matches because the counts are unchanged.
            glBindBuffer (GL_ARRAY_BUFFER, vertexBufferId);
            glBufferSubData (GL_ARRAY_BUFFER, 0, (GLsizeiptr) (geometry.vertices.size() * sizeof (float)),
                             geometry.vertices.data());
        }

        void bind() override
        {
            glBindBuffer (GL_ARRAY_BUFFER, vertexBufferId);
            glBindBuffer (GL_ELEMENT_ARRAY_BUFFER, indexBufferId);
        }

    private:
        GLuint vertexBufferId = 0, indexBufferId = 0;
    };
}

std::unique_ptr<OpenGLPlot::VertexBuffer::GpuBuffers> OpenGLPlot::VertexBuffer::createGLBuffers()
{
    return std::make_unique<GLBuffers>();
}

OpenGLPlot::VertexBuffer::VertexBuffer (Kind bufferKind, juce::OpenGLContext& contextToRepaint)
    : kind (bufferKind), context (contextToRepaint)
{
}

OpenGLPlot::VertexBuffer::~VertexBuffer() = default;

void OpenGLPlot::VertexBuffer::setLines (const juce::Array<juce::Line<float>>& lines)
{
    auto& slot = geometry.getWriteSlot();
    slot.vertices.clear();
    slot.indices.clear();

    if (kind == Kind::lines)
    {
        for (auto& line : lines)
        {
            // Each line adds two vertices, so its indices are the new pair's positions: the third
            // line gets 4 and 5.
            const auto firstIndex = (juce::uint32) slot.getNumVertices();

            for (auto end : { line.getStart(), line.getEnd() })
            {
                // Puts a one-pixel line through pixel centres: x = 3 lands at 3.5.
                slot.vertices.push_back (end.x + 0.5f);
                slot.vertices.push_back (end.y + 0.5f);
            }

            slot.indices.push_back (firstIndex);
            slot.indices.push_back (firstIndex + 1);
        }
    }

    publish();
}

void OpenGLPlot::VertexBuffer::setFullScreenQuad()
{
    auto& slot = geometry.getWriteSlot();
    // Corners (-1,-1), (-1,1), (1,1), (1,-1); the indices split the square along the diagonal from
    // (-1,-1) to (1,1).
    slot.vertices = { -1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f };
    slot.indices = { 0, 2, 1, 0, 3, 2 };
    publish();
}

void OpenGLPlot::VertexBuffer::publish()
{
    geometry.publish();
    context.triggerRepaint();
}

void OpenGLPlot::VertexBuffer::setGpuBuffers (std::unique_ptr<GpuBuffers> buffers)
{
    gpuBuffers = std::move (buffers);
    // The new buffers are unsized, so the counts reset and the next upload goes through allocate,
    // not glBufferSubData.
    allocated = false;
    uploadedVertices = uploadedIndices = 0;
}

void OpenGLPlot::VertexBuffer::upload()
{
    if (gpuBuffers == nullptr)
        return;

    if (const auto* fresh = geometry.pull())
        uploadToGpu (*fresh);
}

void OpenGLPlot::VertexBuffer::uploadNow (const Geometry& madeForThisFrame)
{
    if (gpuBuffers != nullptr)
        uploadToGpu (madeForThisFrame);
}

void OpenGLPlot::VertexBuffer::uploadToGpu (const Geometry& fresh)
{
    const auto numVertices = fresh.getNumVertices();
    const auto numIndices = fresh.getNumIndices();

    // Empty geometry makes no GL call but records zero counts, so draw skips it and the next
    // non-empty upload allocates again because the counts no longer match.
    if (numIndices > 0)
    {
        if (allocated && numVertices == uploadedVertices && numIndices == uploadedIndices)
            gpuBuffers->replaceVertices (fresh);
        else
            gpuBuffers->allocate (fresh);

        allocated = true;
    }

    uploadedVertices = numVertices;
    uploadedIndices = numIndices;
}

void OpenGLPlot::VertexBuffer::draw (Program& program)
{
    if (gpuBuffers == nullptr || uploadedIndices == 0)
        return;

    gpuBuffers->bind();
    program.enableAttributes();
    glDrawElements (kind == Kind::lines ? GL_LINES : GL_TRIANGLES, uploadedIndices, GL_UNSIGNED_INT, nullptr);
    program.disableAttributes();
}
