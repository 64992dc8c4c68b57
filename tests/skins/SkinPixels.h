#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>

/** Pixel probes for skin tests: images painted by a skin operation or
    snapshots of a component, with small tolerances for anti-aliasing. */
namespace SkinPixels
{
    inline const float uiScales[] = { 1.0f, 1.25f, 1.5f };

    using PixelTest = std::function<bool (juce::Colour)>;

    inline juce::Image paint (int width, int height, juce::Colour background,
                              const std::function<void (juce::Graphics&)>& painter)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        g.fillAll (background);
        painter (g);
        return image;
    }

    inline juce::Image snapshot (juce::Component& component)
    {
        return component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    }

    /** The smallest rectangle holding every pixel that passes the test. */
    inline juce::Rectangle<int> inkBounds (const juce::Image& image, const PixelTest& test)
    {
        juce::Rectangle<int> bounds;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (test (image.getPixelAt (x, y)))
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });

        return bounds;
    }

    inline PixelTest darkerThan (int level)    { return [level] (juce::Colour c) { return c.getAlpha() > 0x40 && c.getRed() < level; }; }
    inline PixelTest lighterThan (int level)   { return [level] (juce::Colour c) { return c.getAlpha() > 0x40 && c.getRed() > level; }; }
    inline PixelTest anyInk()                  { return [] (juce::Colour c) { return c.getAlpha() > 0; }; }

    inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        return std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance
            && std::abs (actual.getRed() - expected.getRed()) <= tolerance
            && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
            && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
    }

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

    inline bool sameImages (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return false;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    }
}
