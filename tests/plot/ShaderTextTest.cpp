/*
 * Tests how OpenGLPlot splits one shader text into a vertex and a fragment source at marker lines,
 * and runs each part of the embedded shaders through the external glslangValidator program.
 * splitParts reads an embedded text and returns its two parts, each labelled with the file
 * extension the validator uses to pick the stage.
 */
#include "plot/OpenGLPlot.h"
#include "resources/EmbeddedResources.h"

#include <gtest/gtest.h>

namespace
{
    struct Part
    {
        const char* stage;
        juce::String source;
    };

    std::vector<Part> splitParts (const char* name)
    {
        const auto text = getEmbeddedText (name);
        return { { "vert", OpenGLPlot::getVertexShaderSource (text) },
                 { "frag", OpenGLPlot::getFragmentShaderSource (text) } };
    }
}

TEST (ShaderText, SplitsAtTheMarkerLinesInEitherOrder)
{
    // Text before the first marker is dropped, a marker counts even inside a comment line with
    // other text, each kept line ends with a newline, and a part whose marker is absent comes back
    // empty.
    const struct { const char* text; const char* vertex; const char* fragment; } cases[] =
    {
        { "note\n#vertex___\nv1\nv2\n#fragment___\nf1",  "v1\nv2\n", "f1\n" },
        { "#fragment___\nf1\n#vertex___\nv1",            "v1\n",     "f1\n" },
        { "// #vertex___ here\nv1",                      "v1\n",     "" },
        { "no markers at all",                           "",         "" },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (OpenGLPlot::getVertexShaderSource (c.text), juce::String (c.vertex)) << c.text;
        EXPECT_EQ (OpenGLPlot::getFragmentShaderSource (c.text), juce::String (c.fragment)) << c.text;
    }
}

TEST (ShaderText, EveryEmbeddedPartPassesGlslangValidator)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                            .getNonexistentChildFile ("plot-shaders", {}, false);
    ASSERT_TRUE (folder.createDirectory());

    for (const auto* name : { "LineShader_shader", "RulerShader_shader" })
    {
        for (auto& part : splitParts (name))
        {
            // The validator takes the stage from the file extension.
            const auto file = folder.getChildFile (juce::String (name) + "." + part.stage);
            ASSERT_TRUE (file.replaceWithText (part.source));

            juce::ChildProcess validator;
            ASSERT_TRUE (validator.start (juce::StringArray { "glslangValidator", file.getFullPathName() }))
                << "glslangValidator missing: scripts/install-deps.sh installs glslang-tools";

            const auto output = validator.readAllProcessOutput();
            // Exit code 0 means the validator found no error; its output is shown otherwise.
            EXPECT_EQ (validator.getExitCode(), 0u) << name << " " << part.stage << ":\n" << output;
        }
    }

    folder.deleteRecursively();
}
