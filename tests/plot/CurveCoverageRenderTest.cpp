#include "tests/support/GLPlotHarness.h"
#include "tests/support/MagnitudePlotScene.h"

#include <gtest/gtest.h>

// Last: it brings in Xlib's macros.
#include "tests/support/ScreenCapture.h"

namespace
{
    constexpr int tolerance = 2;

    struct Difference
    {
        int pixels = 0, largest = 0;
        juce::Point<int> first { -1, -1 };
    };

    int channelDifference (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    }

    /** Pixels of two frames of one size that differ by more than the
        tolerance in some channel, leaving out those `skip` names. */
    template <typename Skip>
    Difference compare (const juce::Image& a, const juce::Image& b, Skip&& skip)
    {
        Difference difference;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
            {
                if (skip (x, y))
                    continue;

                const auto d = channelDifference (a.getPixelAt (x, y), b.getPixelAt (x, y));
                difference.largest = juce::jmax (difference.largest, d);

                if (d > tolerance && difference.pixels++ == 0)
                    difference.first = { x, y };
            }

        return difference;
    }

    /** Writes the two frames as PNGs to the temporary folder; returns where. */
    juce::String keepFrames (const juce::String& name, const juce::Image& covered, const juce::Image& whole)
    {
        const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory);

        for (auto [image, suffix] : { std::pair { &covered, "_covered.png" }, std::pair { &whole, "_whole.png" } })
            ScreenCapture::writePng (*image, folder.getChildFile ("coverage_" + name + suffix));

        return folder.getFullPathName() + "/coverage_" + name + "_*.png";
    }

    /** The product's plot at a UI scale: the plot grows with it and so do
        its lines, as in the product's display. */
    struct ScaledScene : MagnitudePlotScene<>
    {
        explicit ScaledScene (float scale)
            : MagnitudePlotScene<> (juce::roundToInt (734 * scale), juce::roundToInt (400 * scale))
        {
            plot.setScale (scale);
            plot.setFastAnimations (true);

            for (auto* layer : { &mainLayer, &inputLayer, &outputLayer })
                layer->setLineStyle (true, layer->getStyle().strokeColour, layer->getStyle().strokeThickness * scale);

            plot.refreshLayerStates();
        }
    };
}

// Without the crosshair the curve shader runs only where the plot finds it
// can change a pixel; with it, over the whole plot. Both must draw the same
// picture but for the crosshair's own row and column: a pixel a curve, its
// glow or fill, a mark or a bar reaches but the found areas miss shows up
// here as the background.
TEST (CurveCoverageRender, TheFoundAreasDrawWhatTheWholePlotDraws)
{
    // The UI scale grows the plot and its lines; the desktop's scale makes
    // the plot's device pixels differ from its own.
    const struct { float scale, desktopScale; } cases[] = { { 1.0f, 1.0f }, { 1.5f, 1.0f }, { 1.0f, 1.5f } };
    auto& desktop = juce::Desktop::getInstance();
    const auto restoreDesktopScale = juce::ScopeGuard { [&desktop, scale = desktop.getGlobalScaleFactor()]
                                                        { desktop.setGlobalScaleFactor (scale); } };

    for (const auto [scale, desktopScale] : cases)
    {
        const auto name = "scale_" + juce::String (scale) + "_desktop_" + juce::String (desktopScale);
        SCOPED_TRACE (name);
        desktop.setGlobalScaleFactor (desktopScale);

        ScaledScene scene (scale);
        ASSERT_TRUE (scene.plot.isDrawnWithOpenGL());
        scene.fillWithMusic();
        scene.show();
        ASSERT_TRUE (scene.waitUntilSettled());

        const auto covered = GLPlotHarness::renderFrame (scene.plot);

        // On the filter curve's rise and through the spectra, inside the
        // area where the crosshair shows.
        const juce::Point<int> mouse { juce::roundToInt (scene.xOf (90.0f)), juce::roundToInt (scene.yOf (-70.0f)) };
        scene.plot.setMousePosition (mouse);
        scene.plot.setCrosshairEnabled (true);
        ASSERT_TRUE (scene.waitUntilSettled());

        const auto whole = GLPlotHarness::renderFrame (scene.plot);
        ASSERT_EQ (whole.getBounds(), covered.getBounds());
        ASSERT_EQ (whole.getWidth(), juce::roundToInt ((float) scene.width * desktopScale));

        // The crosshair's row and column, in device pixels by their centres.
        const auto onCrosshair = [&] (int x, int y)
        {
            return (int) std::floor ((x + 0.5f) / desktopScale) == mouse.x
                || (int) std::floor ((y + 0.5f) / desktopScale) == mouse.y;
        };

        EXPECT_GT (compare (covered, whole, [&] (int x, int y) { return ! onCrosshair (x, y); }).pixels, scene.width / 4)
            << "the crosshair shows";

        juce::Image background (juce::Image::RGB, covered.getWidth(), covered.getHeight(), false);
        background.clear (background.getBounds(), juce::Colour (0xff232527).withMultipliedBrightness (1.2f));
        EXPECT_GT (compare (covered, background, [] (int, int) { return false; }).pixels, scene.width * 20)
            << "the curves show";

        const auto difference = compare (covered, whole, onCrosshair);
        EXPECT_EQ (difference.pixels, 0) << "first at " << difference.first.toString()
                                         << ", largest difference " << difference.largest
                                         << "; frames in " << keepFrames (name, covered, whole);
    }
}
