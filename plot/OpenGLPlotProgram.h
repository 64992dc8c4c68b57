#pragma once

#include "plot/OpenGLPlot.h"

#include <vector>

/** A linked GLSL program of the plot with its "aPosition" attribute (two
    floats per vertex, tightly packed) and the uniforms of one name table.

    A uniform or the attribute that the linked program does not have stays
    absent; setting or enabling it does nothing. Render thread only, with the
    plot's context current; the GL program is deleted with the object.
*/
class OpenGLPlot::Program
{
public:
    /** Compiles the vertex and fragment parts of `shaderText` and links them.
        Returns nullptr when either part fails to compile or the program fails
        to link; a debug build prints the compiler's message. */
    static std::unique_ptr<Program> build (juce::OpenGLContext& context, const juce::String& shaderText,
                                           const char* const* uniformNames, int numUniformNames);

    ~Program();

    void use();

    bool hasUniform (int id) const noexcept;

    template <typename... Values>
    void setUniform (int id, Values... values) const noexcept
    {
        if (auto* uniform = uniforms[(size_t) id].get())
            uniform->set (values...);
    }

    void enableAttributes();
    void disableAttributes();

private:
    explicit Program (juce::OpenGLContext& context);

    juce::OpenGLShaderProgram shader;
    std::unique_ptr<juce::OpenGLShaderProgram::Attribute> position;
    std::vector<std::unique_ptr<juce::OpenGLShaderProgram::Uniform>> uniforms;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Program)
};
