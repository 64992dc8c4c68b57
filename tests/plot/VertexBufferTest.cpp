/*
 * Tests that a VertexBuffer turns staged geometry into vertex and index arrays and passes them to
 * exchangeable GPU buffers only when something new is staged. setLines or setFullScreenQuad stages
 * geometry, and upload() hands it to the buffers. The buffers are sized with allocate when the
 * index count changes or the buffers are new, and refilled with replaceVertices while the count
 * stays. RecordingBuffers logs each call into a vector owned by the fixture, so a test reads that
 * log after upload().
 */
#include "plot/OpenGLPlotVertexBuffer.h"

#include <gtest/gtest.h>

namespace
{
    using Geometry = OpenGLPlot::VertexBuffer::Geometry;

    /** Stands in for the GL buffers and records every call that would reach GL. */
    struct RecordingBuffers final : OpenGLPlot::VertexBuffer::GpuBuffers
    {
        struct Call
        {
            enum Kind { allocate, replaceVertices } kind;
            Geometry geometry;
        };

        explicit RecordingBuffers (std::vector<Call>& log) : calls (log) {}

        void allocate (const Geometry& g) override          { calls.push_back ({ Call::allocate, g }); }
        void replaceVertices (const Geometry& g) override   { calls.push_back ({ Call::replaceVertices, g }); }
        void bind() override                                {}

        // A reference to the fixture's log, so buffers swapped in by setGpuBuffers append to the
        // same list as the ones they replace.
        std::vector<Call>& calls;
    };

    struct VertexBufferTest : ::testing::Test
    {
        VertexBufferTest()
        {
            buffer.setGpuBuffers (std::make_unique<RecordingBuffers> (calls));
        }

        // With no attached context, upload() can be called directly and repaint requests have no
        // effect.
        juce::OpenGLContext context;  // never attached: repaint requests go nowhere
        OpenGLPlot::VertexBuffer buffer { OpenGLPlot::VertexBuffer::Kind::lines, context };
        std::vector<RecordingBuffers::Call> calls;
    };

    juce::Array<juce::Line<float>> linesAt (std::initializer_list<float> xs)
    {
        juce::Array<juce::Line<float>> lines;

        for (auto x : xs)
            lines.add ({ x, 0.0f, x, 10.0f });

        return lines;
    }
}

TEST_F (VertexBufferTest, LinesGoToPixelCentresWithTwoIndicesEach)
{
    buffer.setLines ({ juce::Line<float> (1.0f, 2.0f, 3.0f, 4.0f), juce::Line<float> (5.0f, 6.0f, 7.0f, 8.0f) });
    buffer.upload();

    ASSERT_EQ (calls.size(), 1u);
    // Each endpoint moves by half a pixel, so (1, 2)-(3, 4) becomes 1.5, 2.5, 3.5, 4.5.
    EXPECT_EQ (calls[0].geometry.vertices, (std::vector<float> { 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f }));
    // Each line gets two consecutive indices, so two lines give 0 to 3.
    EXPECT_EQ (calls[0].geometry.indices, (std::vector<juce::uint32> { 0, 1, 2, 3 }));
    EXPECT_EQ (buffer.getNumUploadedIndices(), 4);
}

TEST_F (VertexBufferTest, NewestGeometryWinsAndAnUploadWithNothingNewMakesNoCall)
{
    buffer.setLines (linesAt ({ 1.0f }));
    buffer.setLines (linesAt ({ 2.0f, 3.0f }));
    buffer.upload();
    buffer.upload();

    ASSERT_EQ (calls.size(), 1u);
    // The second setLines replaced the first: its first line at x = 2 starts at 2.5, and its two
    // lines give 4 indices.
    EXPECT_EQ (calls[0].geometry.vertices.front(), 2.5f);
    EXPECT_EQ (calls[0].geometry.getNumIndices(), 4);
}

TEST_F (VertexBufferTest, SizesOnceAndRefillsWhileTheCountsStay)
{
    // Two lines allocate, the same count refills, one line changes the count and allocates, and
    // one line again refills.
    const struct { std::initializer_list<float> lines; RecordingBuffers::Call::Kind expected; } steps[] =
    {
        { { 1.0f, 2.0f }, RecordingBuffers::Call::allocate },
        { { 3.0f, 4.0f }, RecordingBuffers::Call::replaceVertices },
        { { 5.0f },       RecordingBuffers::Call::allocate },
        { { 6.0f },       RecordingBuffers::Call::replaceVertices },
    };

    for (auto& step : steps)
    {
        buffer.setLines (linesAt (step.lines));
        buffer.upload();
        ASSERT_FALSE (calls.empty());
        EXPECT_EQ (calls.back().kind, step.expected);
    }

    // One call per upload, with nothing extra from allocation.
    EXPECT_EQ (calls.size(), std::size (steps));
}

TEST_F (VertexBufferTest, EmptyGeometryMakesNoCallAndDrawsNothing)
{
    buffer.setLines (linesAt ({ 1.0f }));
    buffer.upload();
    // Staging nothing leaves the GPU buffers untouched but sets the drawn index count to 0.
    buffer.setLines ({});
    buffer.upload();

    EXPECT_EQ (calls.size(), 1u);
    EXPECT_EQ (buffer.getNumUploadedIndices(), 0);

    buffer.setLines (linesAt ({ 1.0f }));
    buffer.upload();
    ASSERT_EQ (calls.size(), 2u);
    // After an empty upload the buffers are sized again, even though the count matches the first
    // upload.
    EXPECT_EQ (calls[1].kind, RecordingBuffers::Call::allocate);
}

TEST_F (VertexBufferTest, NewGpuBuffersAreSizedAgain)
{
    buffer.setLines (linesAt ({ 1.0f }));
    buffer.upload();
    buffer.setGpuBuffers (std::make_unique<RecordingBuffers> (calls));
    buffer.setLines (linesAt ({ 2.0f }));
    buffer.upload();

    ASSERT_EQ (calls.size(), 2u);
    // Fresh buffers get allocate although the one-line count is unchanged.
    EXPECT_EQ (calls[1].kind, RecordingBuffers::Call::allocate);
}

TEST (VertexBuffer, FullScreenQuadIsTwoTrianglesOverClipSpace)
{
    juce::OpenGLContext context;
    OpenGLPlot::VertexBuffer quad (OpenGLPlot::VertexBuffer::Kind::triangles, context);
    std::vector<RecordingBuffers::Call> calls;
    quad.setGpuBuffers (std::make_unique<RecordingBuffers> (calls));

    quad.setLines (linesAt ({ 1.0f }));
    quad.upload();
    // setLines on a triangles buffer stages nothing.
    EXPECT_TRUE (calls.empty()) << "a triangle buffer takes no lines";

    quad.setFullScreenQuad();
    quad.upload();
    ASSERT_EQ (calls.size(), 1u);
    // The clip-space corners (-1,-1), (-1,1), (1,1), (1,-1), split into the two triangles 0-2-1
    // and 0-3-2.
    EXPECT_EQ (calls[0].geometry.vertices, (std::vector<float> { -1, -1, -1, 1, 1, 1, 1, -1 }));
    EXPECT_EQ (calls[0].geometry.indices, (std::vector<juce::uint32> { 0, 2, 1, 0, 3, 2 }));
}
