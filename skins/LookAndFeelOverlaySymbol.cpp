/*
 * Draws the overlays' icon buttons, whose text is a single icon-font code point. Text buttons
 * engrave the glyph over a white copy and lift it one pixel while not pressed. Toggles draw the
 * glyph flat. Both kinds take the on or off text colour from the toggle state and halve its alpha
 * when disabled.
 */
#include "skins/LookAndFeelOverlaySymbol.h"

#include "skins/EngravedText.h"
#include "skins/IconGlyphs.h"

namespace
{
    // Shared by both button kinds, so a text button and a toggle in the same state get the same
    // colour.
    juce::Colour symbolColour (juce::Button& button)
    {
        return button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                          : juce::TextButton::textColourOffId)
                   .withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
    }

    // One pixel in at each side, and the height-derived indent at top and bottom.
    juce::Rectangle<int> symbolArea (juce::Button& button)
    {
        const auto indent = EngravedText::getButtonIndent (button.getHeight());
        return { 1, indent, button.getWidth() - 2, button.getHeight() - 2 * indent };
    }

    /** Arrows and the caret up look larger than the other icons at one height. */
    bool isDrawnSmaller (const juce::String& text)
    {
        using namespace IconCodePoint;

        // Compares the whole text with each single code point, so text of more than one character
        // never counts as smaller.
        for (auto codePoint : { arrowLeft, arrowRight, arrowUp, arrowDown, caretUp })
            if (text == juce::String::charToString (codePoint))
                return true;

        return false;
    }
}

void LookAndFeelOverlaySymbol::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    // Text buttons always use 11 x scale; only toggles shrink the arrows and the caret.
    g.setFont (makeIconFont (11.0f * scale));

    // The white copy stays opaque when the button is disabled.
    EngravedText::draw (g, button.getButtonText(), symbolArea (button).translated (0, down ? 0 : -1), 1,
                        juce::Colours::white, symbolColour (button), juce::Justification::centred, 2);
}

void LookAndFeelOverlaySymbol::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle, bool, bool)
{
    const auto& text = toggle.getButtonText();

    // Arrows and the caret up take 10 x scale; every other glyph takes 11 x scale.
    g.setFont (makeIconFont ((isDrawnSmaller (text) ? 10.0f : 11.0f) * scale));
    g.setColour (symbolColour (toggle));
    // Centred on up to two lines; a toggle's glyph is neither engraved nor moved while pressed.
    g.drawFittedText (text, symbolArea (toggle), juce::Justification::centred, 2);
}
