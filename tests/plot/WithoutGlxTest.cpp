/*
 * Checks that, on an X display without GLX, the magnitude plot draws without OpenGL. Its layers
 * stay detached from a GL context and become child components filling the plot, and they paint
 * themselves in software. A snapshot then shows the background colour and a stroke near the
 * curve's row. The test skips itself unless the environment variable marks such a display.
 */
#include "plot/GlxProbe.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/MagnitudePlotScene.h"

#include <gtest/gtest.h>

// Runs only in the ctest entry plot_without_glx, on an X server started
// without its GLX extension.
class WithoutGlx : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("VANTELLE_DISPLAY_WITHOUT_GLX", {}).isEmpty())
            GTEST_SKIP() << "needs a display without GLX";
    }
};

TEST_F (WithoutGlx, PlotAttachesNoContextAndItsLayersDrawThemselves)
{
    EXPECT_FALSE (GlxProbe::canCreateCoreContext());

    MagnitudePlotScene<> scene;
    EXPECT_FALSE (scene.plot.isDrawnWithOpenGL());

    scene.setCurve (scene.mainLayer, [] (double) { return -20.0; });
    scene.show();

    for (auto* layer : { &scene.mainLayer, &scene.inputLayer, &scene.outputLayer })
    {
        EXPECT_FALSE (layer->isAttachedToPlot());
        EXPECT_EQ (layer->getParentComponent(), &scene.plot);
        EXPECT_EQ (layer->getBounds(), scene.plot.getLocalBounds());
    }

    EXPECT_TRUE (scene.mainLayer.isVisible());
    EXPECT_FALSE (scene.inputLayer.isVisible()) << "a layer shows once it has data";

    // Let the layers' posted notifications and repaints run.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    const auto snapshot = scene.plot.createComponentSnapshot (scene.plot.getLocalBounds());
    // The expected background is the base colour brightened by 1.2.
    const auto background = juce::Colour (0xff232527).withMultipliedBrightness (1.2f);
    EXPECT_EQ (snapshot.getPixelAt (200, 300).getARGB(), background.getARGB());

    // The stroke lies one pixel above the curve's value (y 70.6).
    const auto distanceToStroke = [&] (int y)
    {
        const auto pixel = snapshot.getPixelAt (560, y);
        return std::abs (pixel.getRed() - Palette::accentBlue.getRed())
             + std::abs (pixel.getGreen() - Palette::accentBlue.getGreen())
             + std::abs (pixel.getBlue() - Palette::accentBlue.getBlue());
    };

    // Starts above the largest possible distance, 3 × 255 = 765.
    int closest = 1000;

    // Scans the rows around the stroke's expected row, about 69.6, so an off-by-one row still
    // counts.
    for (int y = 66; y <= 72; ++y)
        closest = std::min (closest, distanceToStroke (y));

    // The sum of the three channel differences from the accent colour must stay below 60.
    EXPECT_LT (closest, 60) << "the filter curve is drawn in its colour";
}
