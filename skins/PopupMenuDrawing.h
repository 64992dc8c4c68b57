#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Popup-menu drawing that several skins share, each with its own sizes and
    colours. Colours come from the skin's own table (LookAndFeel::findColour),
    never from the menu window.

    Called by the skins on the message thread while a menu is measured or
    painted.
*/
struct PopupMenuDrawing
{
    /** The sizes, colours and fonts of the light context-menu item form, which
        the context-menu and the toolbar skins draw with different values. */
    struct ItemLook
    {
        int separatorInset;
        juce::Colour firstSeparatorColour;
        juce::Colour secondSeparatorColour;
        juce::Font itemFont;
        int iconInset;
        int textGap;
        juce::Font shortcutFont;
    };

    /** An item of the context-menu form: separator rows, highlight band, tick
        or icon column, filled sub-menu triangle, text and shortcut. A disabled
        item's marks and texts are drawn at opacity 0.3. */
    static void drawItem (juce::Graphics&, juce::LookAndFeel&, const ItemLook&,
                          const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                          bool isHighlighted, bool isTicked, bool hasSubMenu,
                          const juce::String& text, const juce::String& shortcutKeyText,
                          const juce::Drawable* icon, const juce::Colour* textColour);

    /** An item of the product form: a single separator row, a highlight band
        that keeps the item's text colour, a chevron for sub-menus; a disabled
        item is drawn at half alpha. */
    static void drawProductItem (juce::Graphics&, juce::LookAndFeel&, float scale,
                                 const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                 bool isHighlighted, bool isTicked, bool hasSubMenu,
                                 const juce::String& text, const juce::String& shortcutKeyText,
                                 const juce::Drawable* icon, const juce::Colour* textColour);

    /** The menu background with a thin dark frame and light bands along the
        top and left edges. */
    static void drawFramedBackground (juce::Graphics&, const juce::LookAndFeel&, int width, int height,
                                      juce::Colour lightEdgeColour);

    /** A scroll arrow over a band that fades into the menu background. */
    static void drawScrollArrow (juce::Graphics&, const juce::LookAndFeel&, int width, int height,
                                 bool isScrollUpArrow);

    /** How a skin measures its menu items. */
    struct ItemSizeRule
    {
        int separatorWidth;
        int separatorHeightWithoutStandard;
        juce::Font font;
        float itemHeightPerFontHeight;
        bool standardHeightLimitsFont;    // to the standard height / 1.3
        bool standardHeightIsItemHeight;
    };

    /** The ideal size of an item: its text width in the rule's font plus twice
        its height; a separator's size comes straight from the rule. */
    static void getIdealItemSize (const ItemSizeRule&, const juce::String& text, bool isSeparator,
                                  int standardMenuItemHeight, int& idealWidth, int& idealHeight);

    /** The item font at 0.75 of its height, slightly narrowed: the shortcut
        font of the menus that derive it from their item font. */
    static juce::Font makeShortcutFont (juce::Font itemFont);

    /** The font with its height limited to the given maximum. */
    static juce::Font limitedTo (juce::Font font, float maximumHeight);
};
