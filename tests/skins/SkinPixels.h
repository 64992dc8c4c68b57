/*
 * Helpers for tests that read real pixels: paint a skin call over a background, snapshot a
 * component, find the box of matching pixels and assert a pixel's colour within a tolerance. They
 * build on paintImage, inkBounds and isNear, and report failures with both colours shown.
 */
#pragma once

#include "tests/skins/SkinTestImages.h"

#include <gtest/gtest.h>

/** Pixel probes for skin tests: images painted by a skin operation or
    snapshots of a component, with small tolerances for anti-aliasing. */
namespace SkinPixels
{
    inline const float uiScales[] = { 1.0f, 1.25f, 1.5f };

    using PixelTest = std::function<bool (juce::Colour)>;

    inline juce::Image paint (int width, int height, juce::Colour background,
                              const std::function<void (juce::Graphics&)>& painter)
    {
        return paintImage (width, height, [&] (juce::Graphics& g)
        {
            /* Fills the background first so the painter draws over a known colour rather than
               transparency. */
            g.fillAll (background);
            painter (g);
        });
    }

    inline juce::Image snapshot (juce::Component& component)
    {
        /* Includes child components and renders at scale 1, one image pixel per component unit. */
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    /** The smallest rectangle holding every pixel that passes the test. */
    inline juce::Rectangle<int> inkBounds (const juce::Image& image, const PixelTest& test)
    {
        /* Only fully transparent pixels are dropped before the test; an empty rectangle means no
           pixel passed. */
        return ::inkBounds (image, image.getBounds(), 1, test);
    }

    /* Only the red channel is compared, which suits grey ink; the alpha floor skips faint
       anti-aliased edges. */
    inline PixelTest darkerThan (int level)    { return [level] (juce::Colour c) { return c.getAlpha() > 0x40 && c.getRed() < level; }; }
    inline PixelTest lighterThan (int level)   { return [level] (juce::Colour c) { return c.getAlpha() > 0x40 && c.getRed() > level; }; }
    inline PixelTest anyInk()                  { return [] (juce::Colour c) { return c.getAlpha() > 0; }; }

    /* Returns an AssertionResult so a failing EXPECT_TRUE prints the position and both colours. */
    inline ::testing::AssertionResult pixelIs (const juce::Image& image, int x, int y, juce::Colour expected,
                                               int tolerance = 3)
    {
        const auto actual = image.getPixelAt (x, y);

        if (isNear (actual, expected, tolerance))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << actual.toDisplayString (true) << ", expected "
                                             << expected.toDisplayString (true);
    }
}
