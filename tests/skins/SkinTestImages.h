#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Paints into a transparent ARGB image of the given size. */
inline juce::Image paintImage (int width, int height, const std::function<void (juce::Graphics&)>& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

/** The smallest rectangle holding every pixel of an image region whose alpha is at least minAlpha. */
inline juce::Rectangle<int> inkBounds (const juce::Image& image, juce::Rectangle<int> region, int minAlpha = 0x40,
                                       const std::function<bool (juce::Colour)>& accept = {})
{
    juce::Rectangle<int> bounds;

    for (int y = region.getY(); y < region.getBottom(); ++y)
        for (int x = region.getX(); x < region.getRight(); ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel.getAlpha() < minAlpha || (accept && ! accept (pixel)))
                continue;

            bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        }

    return bounds;
}

/** Whether a pixel's colour lies within a tolerance of the expected one, alpha included. */
inline bool isNear (juce::Colour actual, juce::Colour expected, int tolerance = 3)
{
    return std::abs (actual.getAlpha() - expected.getAlpha()) <= tolerance
        && std::abs (actual.getRed() - expected.getRed()) <= tolerance
        && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}
