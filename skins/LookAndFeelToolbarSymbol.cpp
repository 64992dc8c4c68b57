/*
 * Draws the toolbar's icon buttons from their one-character texts. Text buttons go through
 * drawIconButtonText. Toggle buttons get the toolbar box, then the glyph over its shadow. Arrow
 * and caret glyphs are set smaller than the rest.
 */
#include "skins/LookAndFeelToolbarSymbol.h"

#include "skins/IconButtonText.h"
#include "skins/IconGlyphs.h"

namespace
{
    /** Arrows and the up caret have larger glyphs; they are drawn smaller to match the rest. */
    bool isLargeGlyph (const juce::String& text)
    {
        // The whole text must match one glyph exactly, so any text longer than one character is
        // never treated as large.
        for (auto codePoint : { IconCodePoint::arrowLeft, IconCodePoint::arrowRight, IconCodePoint::arrowUp,
                                IconCodePoint::arrowDown, IconCodePoint::caretUp })
            if (text == juce::String::charToString (codePoint))
                return true;

        return false;
    }
}

void LookAndFeelToolbarSymbol::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const auto width = button.getWidth();
    const auto height = button.getHeight();
    const auto inset = scaledPixels (1.5f);

    // The glyph height is half the button height, capped at 18 × scale: a 30-high button at scale
    // 1 gets 15, and a 40-high one gets 18. The 0.5 height trim truncates to 0 at all three
    // scales.
    drawIconButtonText (g, button, highlighted, down, juce::jmin (0.5f * (float) height, 18.0f * scale),
                        { inset, inset, width - scaledPixels (2.5f), height - scaledPixels (0.5f) }, inset);
}

void LookAndFeelToolbarSymbol::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    drawToolbarButtonBox (g, down, button.isEnabled(), button.findColour (juce::TextButton::buttonColourId),
                          (float) button.getWidth(), (float) button.getHeight());

    g.setFont (makeIconFont ((isLargeGlyph (button.getButtonText()) ? 10.0f : 12.4f) * scale));
    // The shadow is darker here (0x99 alpha) than the base skin's textShadowColour (0x55).
    drawTextWithShadow (g, button.getButtonText(), getButtonTextArea (button),
                        juce::Colour (0x99000000u), getButtonTextColour (button));
}
