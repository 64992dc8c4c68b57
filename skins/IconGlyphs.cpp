/*
 * Builds the icon typeface once from the font bytes compiled into the program, makes fonts on it
 * at a given height, and draws single glyphs with those fonts.
 */
#include "skins/IconGlyphs.h"

#include "BvrIconFont.h"

IconFontData getIconFontData() noexcept
{
    return { BvrIconFont::FontAwesome_otf, (size_t) BvrIconFont::FontAwesome_otfSize };
}

juce::Typeface::Ptr getIconTypeface()
{
    // A function-local static set by a lambda, so the typeface is created on the first call only
    // and every later call returns the same pointer.
    static const juce::Typeface::Ptr typeface = []
    {
        const auto data = getIconFontData();
        return juce::Typeface::createSystemTypefaceFor (data.bytes, data.size);
    }();

    return typeface;
}

juce::Font makeIconFont (float height)
{
    juce::Font font (getIconTypeface());
    font.setHeight (height);
    return font;
}

void drawIconGlyph (juce::Graphics& g, juce::juce_wchar codePoint, float height, juce::Rectangle<float> area)
{
    g.setFont (makeIconFont (height));
    g.drawText (juce::String::charToString (codePoint), area, juce::Justification::centred, false);
}
