/*
 * Builds and drives one linked GLSL program of the plot. build compiles both halves of a shader
 * text, links them, then looks up the position attribute and each named uniform, keeping an empty
 * slot for any the program lacks. Slots follow the name table's order, so setUniform and
 * hasUniform take the same Id used to build it.
 */
#include "plot/OpenGLPlotProgram.h"

using namespace juce::gl;

OpenGLPlot::Program::Program (juce::OpenGLContext& context)
    : shader (context)
{
}

OpenGLPlot::Program::~Program() = default;

std::unique_ptr<OpenGLPlot::Program> OpenGLPlot::Program::build (juce::OpenGLContext& context,
                                                                 const juce::String& shaderText,
                                                                 const char* const* uniformNames,
                                                                 int numUniformNames)
{
    std::unique_ptr<Program> program (new Program (context));
    auto& shader = program->shader;

    // The && chain stops at the first failure, so the fragment part is not compiled after a failed
    // vertex part; the half-built program is destroyed on return.
    if (! (shader.addVertexShader (getVertexShaderSource (shaderText))
           && shader.addFragmentShader (getFragmentShaderSource (shaderText))
           && shader.link()))
    {
        DBG ("Plot shader failed to build: " << shader.getLastError());
        return {};
    }

    const auto id = shader.getProgramID();

    // Probed first so that a program without aPosition leaves position null, and enableAttributes
    // and disableAttributes then do nothing.
    if (glGetAttribLocation (id, "aPosition") >= 0)
        program->position = std::make_unique<juce::OpenGLShaderProgram::Attribute> (shader, "aPosition");

    for (int i = 0; i < numUniformNames; ++i)
    {
        const auto* name = uniformNames[i];
        // One slot per name, in table order, so slot i is Id i; a uniform the linked program does
        // not report stays nullptr and setUniform skips it.
        program->uniforms.emplace_back (glGetUniformLocation (id, name) >= 0
                                            ? std::make_unique<juce::OpenGLShaderProgram::Uniform> (shader, name)
                                            : nullptr);
    }

    return program;
}

void OpenGLPlot::Program::use()
{
    shader.use();
}

bool OpenGLPlot::Program::hasUniform (int id) const noexcept
{
    // No bounds check: id must be below the name count given to build.
    return uniforms[(size_t) id] != nullptr;
}

void OpenGLPlot::Program::enableAttributes()
{
    if (position == nullptr)
        return;

    glVertexAttribPointer (position->attributeID, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray (position->attributeID);
}

void OpenGLPlot::Program::disableAttributes()
{
    if (position != nullptr)
        glDisableVertexAttribArray (position->attributeID);
}
