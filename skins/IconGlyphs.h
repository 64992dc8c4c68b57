#pragma once

#include <juce_graphics/juce_graphics.h>

/** Icons are glyphs of one embedded icon font (FontAwesome 4.4.0). An icon
    button carries its icon's code point as its one-character button text. */
namespace IconCodePoint
{
    constexpr juce::juce_wchar cog         = 0xf013;
    constexpr juce::juce_wchar check       = 0xf00c;
    constexpr juce::juce_wchar times       = 0xf00d;
    constexpr juce::juce_wchar arrowLeft   = 0xf060;
    constexpr juce::juce_wchar arrowRight  = 0xf061;
    constexpr juce::juce_wchar arrowUp     = 0xf062;
    constexpr juce::juce_wchar arrowDown   = 0xf063;
    constexpr juce::juce_wchar folderOpen  = 0xf07c;
    constexpr juce::juce_wchar twitter     = 0xf099;
    constexpr juce::juce_wchar facebook    = 0xf09a;
    constexpr juce::juce_wchar globe       = 0xf0ac;
    constexpr juce::juce_wchar caretDown   = 0xf0d7;
    constexpr juce::juce_wchar caretUp     = 0xf0d8;
    constexpr juce::juce_wchar desktop     = 0xf108;
    constexpr juce::juce_wchar circle      = 0xf111;
    constexpr juce::juce_wchar question    = 0xf128;
    constexpr juce::juce_wchar exclamation = 0xf12a;
    constexpr juce::juce_wchar trash       = 0xf1f8;
}

/** The icon font file as compiled into the program (OpenType with CFF outlines). */
struct IconFontData
{
    const char* bytes;
    size_t size;
};

IconFontData getIconFontData() noexcept;

/** The one icon typeface of the process, made from the embedded font on first
    use (safe against a concurrent first call) and kept until the module unloads. */
juce::Typeface::Ptr getIconTypeface();

/** A font on the icon typeface at a height kept within 0.1 ... 10000. */
juce::Font makeIconFont (float height);

/** Draws one icon centred in an area at a font height, in the colour current
    in the context; sets no colour and saves no state. Like Graphics::drawText,
    it draws nothing when the glyph is wider than the area by more than a pixel,
    so callers pass generous areas. Message thread. */
void drawIconGlyph (juce::Graphics& g, juce::juce_wchar codePoint, float height, juce::Rectangle<float> area);
