#include "skins/Palette.h"
#include "tests/product_editor/DisplayScene.h"
#include "tests/support/GLPlotHarness.h"

#include <gtest/gtest.h>

// Last: it brings in Xlib's macros.
#include "tests/support/ScreenCapture.h"

namespace
{
    const juce::Colour background = juce::Colour (0xff232527).withMultipliedBrightness (1.2f);

    int distance (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen())
             + std::abs (a.getBlue() - b.getBlue());
    }

    /** The smallest distance to a colour along a column, over rows [fromY, toY]. */
    int closestInColumn (const juce::Image& image, int x, int fromY, int toY, juce::Colour colour)
    {
        int closest = 1000;

        for (int y = fromY; y <= toY; ++y)
            closest = std::min (closest, distance (image.getPixelAt (x, y), colour));

        return closest;
    }

    float yOfLevel (double level)  { return 400.0f - 400.0f * ((float) level + 160.0f) / 170.0f; }

    /** A pure 60 Hz tone: loud in its bin, silence (-210 dB) in every other. */
    double pureToneLevel (double f)  { return std::abs (std::log (f / 60.0)) < 0.02 ? -30.0 : -210.0; }

    /** The brightest pixel around 60 Hz in the plot's value area. */
    float brightestNearTheTone (const juce::Image& image)
    {
        float brightest = 0.0f;

        for (int x = 280; x <= 300; ++x)
            for (int y = 0; y < 240; ++y)
                brightest = std::max (brightest, image.getPixelAt (x, y).getBrightness());

        return brightest;
    }

    /** The most any pixel of the control area (below the plot's value area,
        the bottom 150 rows) strays from the background around 60 Hz. */
    int strayInControlArea (const juce::Image& image)
    {
        int worst = 0;

        for (int x = 280; x <= 300; ++x)
            for (int y = 260; y < 400; ++y)
                worst = std::max (worst, distance (image.getPixelAt (x, y), background));

        return worst;
    }
    int xOfFrequency (double f)     { return (int) (734.0 * std::log (f / 6.0) / std::log (2000.0 / 6.0)); }
}

// Runs only in the ctest entry product_editor_without_glx, on an X server
// started without its GLX extension.
TEST (DisplayWithoutGlx, DrawsCurvesRulersAndLogoInSoftware)
{
    if (juce::SystemStats::getEnvironmentVariable ("VANTELLE_DISPLAY_WITHOUT_GLX", {}).isEmpty())
        GTEST_SKIP() << "needs a display without GLX";

    DisplayScene scene;
    auto& display = scene.display;
    ASSERT_FALSE (display.getPlot().isDrawnWithOpenGL());

    // The layers draw themselves under the rulers.
    EXPECT_LT (display.getPlot().getIndexOfChildComponent (&display.outputLayer),
               display.getPlot().getIndexOfChildComponent (&display.horizontalRuler));

    PlotLayerTestSupport::runPostedMessages();
    const auto image = display.createComponentSnapshot (display.getLocalBounds());

    // Above both curves at 500 Hz (filter at 0 dB, spectrum near -68 dB).
    EXPECT_LT (distance (image.getPixelAt (xOfFrequency (500.0), (int) yOfLevel (-30.0)), background), 4);

    // The filter curve: one pixel above its level, in its colour; faded out
    // inside the left margin.
    EXPECT_LT (closestInColumn (image, 600, (int) yOfLevel (0.0) - 4, (int) yOfLevel (0.0) + 2, Palette::accentBlue), 60);
    EXPECT_GT (closestInColumn (image, 10, 0, 250, Palette::accentBlue), 150);

    // The spectrum's fill lightens the background below its curve.
    const auto filled = image.getPixelAt (xOfFrequency (64.0), (int) yOfLevel (SyntheticCurves::inputLevel (64.0)) + 20);
    EXPECT_GT (filled.getBrightness(), background.getBrightness() + 0.03f);

    // The "0" label of the level ruler, grey; the logo's mark.
    const auto zeroLabel = display.verticalRuler.getScaleLabels().front().box
                               + display.verticalRuler.getPosition();
    EXPECT_LT (closestInColumn (image, zeroLabel.getRight() - 5, zeroLabel.getY(), zeroLabel.getBottom(),
                                Palette::grey), 60);

    const auto mark = display.logo.getMarkArea() + display.logo.getPosition();
    EXPECT_GT (image.getPixelAt (mark.getX() + 12, mark.getCentreY()).getBrightness(), 0.75f);

    // What the shaders draw around the curves, drawn in software too: the
    // grid (the 10 dB line at -50 dB, away from the curves), the spectrum
    // tinted mint below 200 Hz, the DC marks at the left edge and the
    // correlation bars at the right edge.
    EXPECT_GT (image.getPixelAt (xOfFrequency (700.0), (int) yOfLevel (-50.0) - 1).getBrightness(),
               background.getBrightness() + 0.02f) << "grid line";

    const auto tinted = image.getPixelAt (xOfFrequency (30.0), (int) yOfLevel (SyntheticCurves::inputLevel (30.0)) + 20);
    const auto plain = image.getPixelAt (xOfFrequency (600.0), (int) yOfLevel (SyntheticCurves::inputLevel (600.0)) + 20);
    EXPECT_GT (tinted.getGreen(), tinted.getBlue()) << "mint below 200 Hz";
    EXPECT_GT (plain.getBlue(), plain.getGreen()) << "plain above it";

    display.inputLayer.markerLevel = -40.0f;
    display.getPlot().refreshLayerStates();
    display.getPlot().setCorrelation (-1.0f, 0.5f);
    PlotLayerTestSupport::runPostedMessages();
    const auto marked = display.createComponentSnapshot (display.getLocalBounds());
    EXPECT_GT (marked.getPixelAt (4, (int) yOfLevel (-40.0)).getBrightness(), background.getBrightness() + 0.2f) << "DC mark";

    const auto inputBar = marked.getPixelAt (734 - 24, 200);
    EXPECT_GT (inputBar.getRed(), inputBar.getBlue() + 5) << "the input bar reddens below 0";
    EXPECT_LT (distance (marked.getPixelAt (734 - 24, 110), background), 8) << "above the bars' centre";

    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_TEST_IMAGES", {}); folder.isNotEmpty())
    {
        ScreenCapture::writePng (marked, juce::File (folder).getChildFile ("display_without_glx.png"));
    }

    // A pure tone's spectrum stays out of the control area below the plot.
    scene.setCurve (display.inputLayer, pureToneLevel);
    PlotLayerTestSupport::runPostedMessages();
    const auto tone = display.createComponentSnapshot (display.getLocalBounds());
    EXPECT_GT (brightestNearTheTone (tone), background.getBrightness() + 0.1f) << "the tone itself is drawn";
    EXPECT_LT (strayInControlArea (tone), 4);
}

class DisplayInAWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (scene.display.getPlot().isDrawnWithOpenGL());
        scene.show();
        ASSERT_TRUE (GLPlotHarness::runUntil ([this] { return scene.plotSettled(); }));
    }

    juce::Image renderFrame()
    {
        return GLPlotHarness::renderFrame (scene.display.getPlot());
    }

    DisplayScene scene;
};

TEST_F (DisplayInAWindow, HandsItsDividersAndCorrelationBarsToThePlot)
{
    auto& plot = scene.display.getPlot();
    plot.setCorrelation (-1.0f, 0.0f);
    ASSERT_TRUE (GLPlotHarness::runUntil ([this] { return scene.plotSettled(); }));
    const auto frame = renderFrame();

    // The input bar fills from the bars' centre (y 125) down to its marker
    // at -1, the bars' bottom (y 226.5), in red for the negative value.
    const auto barX = 734 - 24;
    const auto bar = frame.getPixelAt (barX, 200);
    const auto marker = frame.getPixelAt (barX, 226);
    EXPECT_GT (bar.getRed(), background.getRed() + 15);
    EXPECT_GT (bar.getRed(), bar.getBlue() + 5);
    EXPECT_GT (marker.getRed(), 150);
    EXPECT_GT (marker.getRed(), marker.getBlue() + 50);
    EXPECT_LT (distance (frame.getPixelAt (barX, 110), background), 8);

    // Below 200 Hz (x 443) the spectrum is tinted mint, above it plain blue.
    const auto tinted = frame.getPixelAt (xOfFrequency (64.0), (int) yOfLevel (SyntheticCurves::inputLevel (64.0)) + 20);
    const auto plain = frame.getPixelAt (xOfFrequency (600.0), (int) yOfLevel (SyntheticCurves::inputLevel (600.0)) + 20);
    EXPECT_GT (tinted.getGreen(), tinted.getBlue());
    EXPECT_GT (plain.getBlue(), plain.getGreen());
}

TEST_F (DisplayInAWindow, APureTonesSpectrumStaysOutOfTheControlArea)
{
    // Its silent bins would draw lines straight down through the controls.
    scene.setCurve (scene.display.inputLayer, pureToneLevel);
    ASSERT_TRUE (GLPlotHarness::runUntil ([this] { return scene.plotSettled(); }));

    const auto frame = renderFrame();
    EXPECT_GT (brightestNearTheTone (frame), background.getBrightness() + 0.1f) << "the tone itself is drawn";
    EXPECT_LT (strayInControlArea (frame), 4);
}
