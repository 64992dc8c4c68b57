// The toolbar skin's popup menus (the preset list) and tooltips.

#include "skins/LookAndFeelToolbar.h"

#include "editor/FontMakers.h"
#include "skins/PopupMenuDrawing.h"

void LookAndFeelToolbar::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // The light edge is 0x33ffffff, drawn over the menu background, which comes from this skin's
    // own PopupMenu::backgroundColourId entry.
    PopupMenuDrawing::drawFramedBackground (g, *this, width, height, juce::Colour (0x33ffffffu));
}

void LookAndFeelToolbar::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                            bool hasSubMenu, const juce::String& text,
                                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                            const juce::Colour* textColour)
{
    // The values follow ItemLook's field order. The separator inset is 15, 19 and 23 at the scales
    // 1, 1.25 and 1.5, and the separator rows are dark then light. The item font is 14 × scale.
    // The icon inset is 4, 5 and 6, and the text gap is 3, 4 and 5. The shortcut font is a
    // separate 11 × scale font.
    const PopupMenuDrawing::ItemLook look { scaledPixels (15.5f), juce::Colour (0x33000000u), juce::Colour (0x22ffffffu),
                                            makeRegularFont (14.0f * scale), scaledPixels (4.5f), scaledPixels (3.5f),
                                            makeRegularFont (11.0f * scale) };

    PopupMenuDrawing::drawItem (g, *this, look, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                text, shortcutKeyText, icon, textColour);
}

juce::Font LookAndFeelToolbar::getPopupMenuFont()
{
    // This font has the same height as the item and measuring fonts. The shared sub-menu arrow
    // takes its size from this font's ascent, so changing this height also resizes the arrow.
    return makeRegularFont (14.0f * scale);
}

void LookAndFeelToolbar::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    PopupMenuDrawing::drawScrollArrow (g, *this, width, height, isScrollUpArrow);
}

void LookAndFeelToolbar::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                    int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    // Separators are 50 wide, and 10 high when the menu gives no standard height. Items are 1.5
    // times the font height, because the standard height neither caps the font nor sets the row
    // height.
    PopupMenuDrawing::getIdealItemSize ({ 50, 10, makeRegularFont (14.0f * scale), 1.5f, false, false },
                                        text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

//==============================================================================
TooltipLook LookAndFeelToolbar::getTooltipLook() const
{
    // The look is rebuilt on every call from the current scale, so a scale written by the owner
    // takes effect at the next tooltip without any notification. The 360.5 width gives 360, 450
    // and 540 pixels at the three scales.
    return { 13.0f * scale, juce::Justification::centred, scaledPixels (360.5f),
             scaledPixels (16.5f), scaledPixels (8.5f), scaledPixels (10.5f) };
}

juce::TextLayout LookAndFeelToolbar::layoutTooltipText (const juce::String& text, juce::Colour colour) const
{
    return getTooltipLook().layoutText (text, colour);
}

juce::Rectangle<int> LookAndFeelToolbar::getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePosition,
                                                           juce::Rectangle<int> area)
{
    return getTooltipLook().getBounds (tipText, mousePosition, area);
}

void LookAndFeelToolbar::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    getTooltipLook().draw (g, *this, text, width, height);
}
