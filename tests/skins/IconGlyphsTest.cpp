/*
 * Tests the embedded icon font and drawIconGlyph by drawing glyphs into a small transparent image
 * and scanning the result. drawGlyph sets the caller's colour, draws one code point into a 40 by
 * 40 image and hands it to findInk, which returns the inked bounds and whether the solid pixels
 * kept that colour. The tests cover the font data and its one shared typeface, a glyph centred in
 * its area, and a glyph skipped when its area is far too narrow.
 */
#include "skins/IconGlyphs.h"

#include <gtest/gtest.h>

namespace
{
    /** The bounds of every pixel with any alpha, and whether the solid ones carry the given colour
        (edge pixels lose precision in the premultiplied image). */
    struct Ink
    {
        juce::Rectangle<int> bounds;
        // Starts true and is cleared by the first solid pixel whose colour strays.
        bool onlyInColour = true;
    };

    Ink findInk (const juce::Image& image, juce::Colour colour)
    {
        Ink ink;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                auto pixel = image.getPixelAt (x, y);

                // Fully transparent pixels are not ink.
                if (pixel.getAlpha() == 0)
                    continue;

                // The first inked pixel starts the bounds; each later one widens them.
                ink.bounds = ink.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                  : ink.bounds.getUnion ({ x, y, 1, 1 });
                // Only pixels at least half opaque are compared, each channel allowed to differ by
                // up to 4.
                if (pixel.getAlpha() >= 0x80)
                    ink.onlyInColour &= std::abs (pixel.getRed() - colour.getRed()) <= 4
                                         && std::abs (pixel.getGreen() - colour.getGreen()) <= 4
                                         && std::abs (pixel.getBlue() - colour.getBlue()) <= 4;
            }

        return ink;
    }

    Ink drawGlyph (juce::juce_wchar codePoint, float height, juce::Rectangle<float> area, juce::Colour colour)
    {
        // The final true clears the image, so only the glyph's pixels carry alpha.
        juce::Image image (juce::Image::ARGB, 40, 40, true);
        juce::Graphics g (image);
        g.setColour (colour);
        drawIconGlyph (g, codePoint, height, area);
        return findInk (image, colour);
    }
}

TEST (IconGlyphs, EmbedsTheOpenTypeIconFontAndMakesOneTypefaceFromIt)
{
    const auto data = getIconFontData();
    ASSERT_EQ (data.size, 106260u);
    // The first four bytes are the OpenType header tag used for CFF-outline fonts.
    EXPECT_EQ (juce::String (data.bytes, 4), "OTTO");

    auto typeface = getIconTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "FontAwesome");
    // Two calls return the same typeface object, and a font made by makeIconFont uses it too.
    EXPECT_EQ (typeface.get(), getIconTypeface().get());
    EXPECT_EQ (makeIconFont (12.0f).getTypefacePtr().get(), typeface.get());
}

TEST (IconGlyphs, DrawsTheGlyphCentredInTheCallersColour)
{
    // The exclamation mark is a narrow glyph standing in the middle of its advance.
    const auto colour = juce::Colour (0xff2080c0);
    const auto ink = drawGlyph (IconCodePoint::exclamation, 20.0f, { 10.0f, 10.0f, 20.0f, 20.0f }, colour);

    ASSERT_FALSE (ink.bounds.isEmpty());
    EXPECT_TRUE (ink.onlyInColour);
    // The area spans 10 to 30 on each axis, so its centre is at 20; the vertical check is looser
    // than the horizontal.
    EXPECT_NEAR (ink.bounds.getCentreX(), 20, 1);
    EXPECT_NEAR (ink.bounds.getCentreY(), 20, 3);
    EXPECT_LE (ink.bounds.getHeight(), 20);
}

TEST (IconGlyphs, DrawsNothingWhenTheGlyphIsFarWiderThanTheArea)
{
    // The same 30-pixel check glyph draws in a 30-wide area but leaves the image blank in an
    // 8-wide one.
    EXPECT_FALSE (drawGlyph (IconCodePoint::check, 30.0f, { 10.0f, 10.0f, 30.0f, 30.0f }, juce::Colours::white).bounds.isEmpty());
    EXPECT_TRUE (drawGlyph (IconCodePoint::check, 30.0f, { 10.0f, 10.0f, 8.0f, 30.0f }, juce::Colours::white).bounds.isEmpty());
}
