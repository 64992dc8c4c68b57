/*
 * Renders the product's magnitude plot through OpenGL in a window and reads frames back. It checks
 * the context version, checks that both shader programs expose every uniform a frame sets, and
 * checks the colours of the background, the filter curve and the correlation marks. It also checks
 * that a shader that fails to build is never swapped in. The fixture sets two curves and waits for
 * the plot to settle before each test, and GL queries run on the render thread through
 * onRenderThread.
 */
#include "plot/OpenGLPlotProgram.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/MagnitudePlotScene.h"

#include <gtest/gtest.h>

using namespace juce::gl;

namespace
{
    // Re-exports OpenGLPlot's protected programs and replaceProgram so the tests can inspect and
    // swap them.
    struct InspectablePlot : MagnitudePlot
    {
        using OpenGLPlot::lineProgram;
        using OpenGLPlot::rulerProgram;
        using OpenGLPlot::replaceProgram;
    };

    // Compares red, green and blue only; alpha plays no part.
    bool isNear (juce::Colour a, juce::Colour b, int tolerance)
    {
        return std::abs (a.getRed() - b.getRed()) <= tolerance
            && std::abs (a.getGreen() - b.getGreen()) <= tolerance
            && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
    }

    // The plot's background as drawn; pixels near it count as empty.
    const juce::Colour background = juce::Colour (0xff232527).withMultipliedBrightness (1.2f);

    /** The product's plot in a window with a filter curve at -20 dB (y 70.6)
        and the input spectrum at -150 dB (y 376.5); the output spectrum is
        off. Rendered frames are read back offscreen. */
    class MagnitudePlotRender : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (scene.plot.isDrawnWithOpenGL());
            scene.setCurve (scene.mainLayer, [] (double) { return -20.0; });
            scene.setCurve (scene.inputLayer, [] (double) { return -150.0; });
            scene.show();

            // Frames rendered before the plot settles could still show curves moving towards their
            // values.
            ASSERT_TRUE (scene.waitUntilSettled());
        }

        template <typename Check>
        void onRenderThread (Check&& check)
        {
            // The true argument makes the call wait until check has run, so any locals check
            // writes are set once this returns.
            scene.plot.openGLContext.executeOnGLThread ([&] (juce::OpenGLContext&) { check(); }, true);
        }

        MagnitudePlotScene<InspectablePlot> scene;
    };
}

TEST_F (MagnitudePlotRender, RunsOnAnOpenGL32CoreContext)
{
    GLint major = 0, minor = 0, profile = 0;

    onRenderThread ([&]
    {
        glGetIntegerv (GL_MAJOR_VERSION, &major);
        glGetIntegerv (GL_MINOR_VERSION, &minor);
        glGetIntegerv (GL_CONTEXT_PROFILE_MASK, &profile);
    });

    // Folds the version into one number: 3.2 gives 32 and 4.1 gives 41.
    EXPECT_GE (major * 10 + minor, 32);
    EXPECT_NE (profile & GL_CONTEXT_CORE_PROFILE_BIT, 0);
}

TEST_F (MagnitudePlotRender, BothProgramsLinkWithTheUniformsTheFrameSets)
{
    using L = OpenGLPlot::LineUniforms;
    using R = OpenGLPlot::RulerUniforms;
    const int lineUniforms[] = { L::resolution, L::dataTexResolution, L::dividePos, L::divideColAbove,
                                 L::divideColBelow, L::mainLineColour, L::mainLineThickness, L::fftLineColour,
                                 L::fftLineThickness, L::backgroundColour, L::correlation, L::plotMinY,
                                 L::plotMaxY, L::plotMinX, L::plotMaxX, L::maskH, L::maskV, L::lineAlpha,
                                 L::mousePosAndAlpha, L::dcLevel };
    const int rulerUniforms[] = { R::resolution, R::position, R::lineColour, R::maskH, R::maskV, R::mousePosAndAlpha };
    juce::StringArray missing;

    onRenderThread ([&]
    {
        // Each program is paired with the uniform ids a frame sets and with the names table those
        // ids index, so a missing uniform is reported by name.
        const struct { OpenGLPlot::Program* program; const int* ids; size_t count; const char* const* names; } programs[] =
        {
            { scene.plot.lineProgram.get(), lineUniforms, std::size (lineUniforms), L::names },
            { scene.plot.rulerProgram.get(), rulerUniforms, std::size (rulerUniforms), R::names },
        };

        for (auto& p : programs)
        {
            // A program that was never built is reported as missing rather than dereferenced.
            if (p.program == nullptr)
                missing.add ("a program");
            else
                for (size_t i = 0; i < p.count; ++i)
                    if (! p.program->hasUniform (p.ids[i]))
                        missing.add (p.names[p.ids[i]]);
        }
    });

    EXPECT_TRUE (missing.isEmpty()) << missing.joinIntoString (", ");
}

TEST_F (MagnitudePlotRender, FrameShowsTheBackgroundAndTheFilterCurveInItsColour)
{
    const auto frame = GLPlotHarness::renderFrame (scene.plot);
    ASSERT_EQ (frame.getWidth(), 734);

    // y 300 lies between the filter curve at 70.6 and the input spectrum at 376.5, so only
    // background should show there.
    EXPECT_TRUE (isNear (frame.getPixelAt (200, 300), background, 2)) << frame.getPixelAt (200, 300).toString();
    EXPECT_TRUE (isNear (frame.getPixelAt (560, 70), Palette::accentBlue, 3)) << frame.getPixelAt (560, 70).toString();
    EXPECT_TRUE (isNear (frame.getPixelAt (560, 90), background, 2)) << "the glow ends within 10 pixels";
}

TEST_F (MagnitudePlotRender, CorrelationMarksSitBetweenTheCentreAndTheValue)
{
    // Bars from y 23.5 (+1) to 226.5 (-1), centre 125, in the column from x 705 to 715.
    const struct { float correlation; bool upperMarked, centreMarked, lowerMarked; } cases[] =
    {
        {  0.0f, false, true,  false },
        {  1.0f, true,  false, false },
        { -1.0f, false, true,  true  },
    };

    for (auto& c : cases)
    {
        scene.plot.setCorrelation (c.correlation, 0.0f);
        const auto frame = GLPlotHarness::renderFrame (scene.plot);
        // A pixel counts as marked once some channel differs from the background by more than 12.
        const auto marked = [&] (int y) { return ! isNear (frame.getPixelAt (710, y), background, 12); };

        EXPECT_EQ (marked (40), c.upperMarked) << c.correlation;
        EXPECT_EQ (marked (124), c.centreMarked) << c.correlation;
        EXPECT_EQ (marked (190), c.lowerMarked) << c.correlation;
    }

    // Moves the bars' bottom to 0 to hide them.
    scene.plot.setCorrelationBars (23.5f, 0.0f);
    const auto hidden = GLPlotHarness::renderFrame (scene.plot);
    EXPECT_TRUE (isNear (hidden.getPixelAt (710, 124), background, 2)) << "a bottom of 0 hides the bars";
}

TEST_F (MagnitudePlotRender, AShaderThatFailsToBuildLeavesThePreviousProgramInUse)
{
    OpenGLPlot::Program* before = nullptr;
    OpenGLPlot::Program* after = nullptr;

    onRenderThread ([&]
    {
        before = scene.plot.lineProgram.get();

        // The first text has no valid shader in either section. The second has a vertex section
        // only, with no fragment section. Each replacement must fail and leave lineProgram
        // untouched.
        for (auto* text : { "#vertex___\nnot a shader\n#fragment___\nnot a shader\n",
                            "#vertex___\n#version 330 core\nvoid main() {}\n" })
            scene.plot.replaceProgram (scene.plot.lineProgram, text,
                                       OpenGLPlot::LineUniforms::names, OpenGLPlot::LineUniforms::count);

        after = scene.plot.lineProgram.get();
    });

    ASSERT_NE (before, nullptr);
    EXPECT_EQ (after, before);

    // The kept program must still draw the curve in its colour after the failed replacements.
    const auto frame = GLPlotHarness::renderFrame (scene.plot);
    EXPECT_TRUE (isNear (frame.getPixelAt (560, 70), Palette::accentBlue, 3));
}
