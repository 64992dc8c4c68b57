/*
 * Draws and measures popup-menu items for the skins that forward JUCE's menu hooks here. drawItem
 * takes every size, colour and font from an ItemLook that the skin builds. drawProductItem derives
 * its sizes from the item height, the scale and the skin's popup-menu font. Both read colours from
 * the look-and-feel's table, or use the item's own text colour when one is given, and both share
 * the tick, icon, arrow-size and shortcut helpers below. The background, scroll-arrow and
 * measuring functions keep no state.
 */
#include "skins/PopupMenuDrawing.h"

namespace
{
    using juce::PopupMenu;

    juce::Colour itemTextColour (const juce::LookAndFeel& lf, const juce::Colour* textColour)
    {
        return textColour != nullptr ? *textColour : lf.findColour (PopupMenu::textColourId);
    }

    void fillTick (juce::Graphics& g, juce::LookAndFeel& lf, juce::Rectangle<float> area)
    {
        auto tick = lf.getTickShape (1.0f);
        // Passing true keeps the aspect ratio, so the tick is centred and fills the area only
        // along its tighter side.
        g.fillPath (tick, tick.getTransformToScaleToFit (area, true));
    }

    void drawIcon (juce::Graphics& g, const juce::Drawable& icon, juce::Rectangle<float> area)
    {
        // An icon larger than the area is shrunk to fit it, and a smaller one is drawn at its own
        // size in the middle.
        icon.drawWithin (g, area, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
    }

    float subMenuArrowHeight (juce::LookAndFeel& lf)
    {
        // Both item forms size their sub-menu mark from the skin's popup-menu font rather than the
        // item font: an ascent of 10 gives a mark 6 pixels high.
        return 0.6f * lf.getPopupMenuFont().getAscent();
    }

    void drawShortcut (juce::Graphics& g, const juce::Font& font, const juce::String& shortcutKeyText,
                       juce::Rectangle<int> textArea)
    {
        if (shortcutKeyText.isEmpty())
            return;

        g.setFont (font);
        // The shortcut is right-justified in the item text's own area and shortened with an
        // ellipsis if it does not fit.
        g.drawText (shortcutKeyText, textArea.toFloat(), juce::Justification::centredRight, true);
    }
}

void PopupMenuDrawing::drawItem (juce::Graphics& g, juce::LookAndFeel& lf, const ItemLook& look,
                                 const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                 bool isHighlighted, bool isTicked, bool hasSubMenu,
                                 const juce::String& text, const juce::String& shortcutKeyText,
                                 const juce::Drawable* icon, const juce::Colour* textColour)
{
    if (isSeparator)
    {
        // The row is inset horizontally only. Example: in a 10-high row 4 rows are dropped, so the
        // dark line is row 4 and the light line row 5.
        auto line = area.reduced (look.separatorInset, 0);
        // Rows 0 and 1 of a very flat separator would give a negative count.
        line.removeFromTop (juce::jlimit (0, line.getHeight(), line.getHeight() / 2 - 1));

        // If fewer than two rows remain, the second removeFromTop gives an empty rectangle and the
        // light row is not drawn.
        g.setColour (look.firstSeparatorColour);
        g.fillRect (line.removeFromTop (1));
        g.setColour (look.secondSeparatorColour);
        g.fillRect (line.removeFromTop (1));
        return;
    }

    auto colour = itemTextColour (lf, textColour);
    const auto r = area.reduced (1);

    if (isHighlighted)
    {
        g.setColour (lf.findColour (PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        // A highlighted item always takes the table's highlighted text colour, even when the menu
        // passed its own textColour.
        colour = lf.findColour (PopupMenu::highlightedTextColourId);
    }

    g.setColour (colour);

    // setOpacity changes the current colour, so it must come after setColour.
    if (! isActive)
        g.setOpacity (0.3f);

    g.setFont (look.itemFont);

    // The icon column is 5/4 of the row height, capped at the row width. With a 20-high row and an
    // iconInset of 4, the column is 25 wide and the icon area is 17 × 12.
    const auto iconWidth = juce::jmin (r.getWidth(), (r.getHeight() * 5) / 4);
    const auto m = look.iconInset;
    const juce::Rectangle<float> iconArea ((float) (r.getX() + m), (float) (r.getY() + m),
                                           (float) juce::jmax (0, iconWidth - 2 * m),
                                           (float) juce::jmax (0, r.getHeight() - 2 * m));

    if (icon != nullptr)
        drawIcon (g, *icon, iconArea);
    else if (isTicked)
        fillTick (g, lf, iconArea);

    // The icon column stays reserved even when there is no icon or tick, so all item texts start
    // at the same x.
    auto rest = r.getWidth() - iconWidth;

    if (hasSubMenu)
    {
        const auto arrowH = subMenuArrowHeight (lf);
        const auto arrowW = juce::jmin (rest, (int) arrowH);
        const auto x = (float) (r.getRight() - arrowW);
        const auto cy = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        // The triangle is filled, flush with the right edge and pointing right. With arrowH 6 it
        // is 6 high and 3.6 wide, with its point on the row's centre line.
        arrow.addTriangle (x, cy - arrowH * 0.5f, x, cy + arrowH * 0.5f, x + arrowH * 0.6f, cy);
        g.fillPath (arrow);
        rest -= arrowW;
    }

    // The text starts after the icon column and stops textGap short of the arrow or the right
    // edge.
    const juce::Rectangle<int> textArea (r.getX() + iconWidth, r.getY(),
                                         juce::jmax (0, rest - look.textGap), r.getHeight());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);
    drawShortcut (g, look.shortcutFont, shortcutKeyText, textArea);
}

void PopupMenuDrawing::drawProductItem (juce::Graphics& g, juce::LookAndFeel& lf, float scale,
                                        const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                        bool isHighlighted, bool isTicked, bool hasSubMenu,
                                        const juce::String& text, const juce::String& shortcutKeyText,
                                        const juce::Drawable* icon, const juce::Colour* textColour)
{
    // The colour is read once and never replaced, so a highlighted item keeps its own text colour.
    const auto colour = itemTextColour (lf, textColour);

    if (isSeparator)
    {
        auto line = area.reduced (5, 0);
        // An 11-high row drops 5 rows and draws its single line on row 5. The jmin keeps the drop
        // within the row.
        line.removeFromTop (juce::jmin (line.getHeight(), juce::roundToInt ((float) line.getHeight() * 0.5f - 0.5f)));

        g.setColour (colour.withAlpha ((juce::uint8) 0x4c));
        g.fillRect (line.removeFromTop (1));
        return;
    }

    auto r = area.reduced (1);

    // Disabled items get no highlight band.
    if (isHighlighted && isActive)
    {
        g.setColour (lf.findColour (PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
    }

    g.setColour (colour.withMultipliedAlpha (isActive ? 1.0f : 0.5f));

    // The side margin is width / 20, at most 5: a 60-wide item loses 3 on each side, and a
    // 200-wide one loses 5.
    r = r.reduced (juce::jmin (5, area.getWidth() / 20), 0);

    // The row height bounds the font: a 26-high row allows a font at most 20 high. limitedTo only
    // shrinks the skin's font and never enlarges it.
    const auto maxFontHeight = (float) r.getHeight() / 1.3f;
    const auto font = limitedTo (lf.getPopupMenuFont(), maxFontHeight);
    g.setFont (font);

    const auto iconWidth = juce::jmin (r.getWidth(), juce::roundToInt (maxFontHeight));
    auto left = r.getX() + iconWidth;
    auto rest = r.getWidth() - iconWidth;

    // The icon column starts 6 pixels into the item whatever the side margin.
    const auto m = (int) (2.5f * scale);
    // m is 2, 3 and 3 at the scales 1, 1.25 and 1.5. With a 20-wide column at scale 1, the icon
    // area is 16 wide.
    const juce::Rectangle<float> iconArea ((float) (area.getX() + 6), (float) (r.getY() + m),
                                           (float) juce::jmax (0, iconWidth - 2 * m),
                                           (float) juce::jmax (0, r.getHeight() - 2 * m));

    if (icon != nullptr)
    {
        drawIcon (g, *icon, iconArea);
        // An icon pushes the text right by half the font height, for example 10 for a 20-high
        // font. A tick does not move the text.
        const auto gap = juce::jmin (rest, juce::roundToInt (maxFontHeight * 0.5f));
        left += gap;
        rest -= gap;
    }
    else if (isTicked)
    {
        // The tick uses the middle three fifths of the icon area's width: a 16-wide area gives a
        // 9.6-wide tick.
        fillTick (g, lf, iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f));
    }

    if (hasSubMenu)
    {
        const auto arrowH = subMenuArrowHeight (lf);
        const auto arrowW = juce::jmin (rest, (int) arrowH);
        const auto x = (float) (left + rest - arrowW);
        const auto cy = (float) (r.getY() + r.getHeight() / 2);

        juce::Path chevron;
        chevron.startNewSubPath (x, cy - arrowH * 0.5f);
        chevron.lineTo (x + arrowH * 0.6f, cy);
        chevron.lineTo (x, cy + arrowH * 0.5f);
        // The chevron is stroked, not filled: two segments 2 pixels wide, mitred at the point and
        // cut square at the ends.
        g.strokePath (chevron, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
        rest -= arrowW;
    }

    const juce::Rectangle<int> textArea (left, r.getY(), juce::jmax (0, rest - 3), r.getHeight());
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 1);
    // The shortcut font comes from the already limited item font, so it shrinks with short rows.
    drawShortcut (g, makeShortcutFont (font), shortcutKeyText, textArea);
}

void PopupMenuDrawing::drawFramedBackground (juce::Graphics& g, const juce::LookAndFeel& lf, int width, int height,
                                             juce::Colour lightEdgeColour)
{
    // The menu is painted in local coordinates starting at 0,0.
    const auto bounds = juce::Rectangle<int> (width, height).toFloat();

    g.setColour (lf.findColour (PopupMenu::backgroundColourId));
    g.fillRect (bounds);

    g.setColour (juce::Colour (0x33000000u));
    g.drawRect (bounds, 1.0f);

    g.setColour (lightEdgeColour);
    // The top edge spans the full width, and the left edge starts at y 1, so the translucent
    // colour does not paint the corner pixel twice.
    g.drawLine (0.0f, 0.0f, (float) width, 0.0f, 1.0f);
    g.drawLine (0.0f, 1.0f, 0.0f, (float) (height - 1), 1.0f);
}

void PopupMenuDrawing::drawScrollArrow (juce::Graphics& g, const juce::LookAndFeel& lf, int width, int height,
                                        bool isScrollUpArrow)
{
    const auto background = lf.findColour (PopupMenu::backgroundColourId);
    const auto h = (float) height;

    // The gradient is the opaque background at half height, fading to transparent at the bottom
    // edge for the up arrow or the top edge for the down arrow. The other half stays fully opaque.
    g.setGradientFill (juce::ColourGradient (background, 0.0f, h * 0.5f,
                                             background.withAlpha ((juce::uint8) 0), 0.0f, isScrollUpArrow ? h : 0.0f,
                                             false));
    // The fill leaves the outer 1-pixel ring unpainted.
    g.fillRect (1, 1, width - 2, height - 2);

    const auto hw = (float) width * 0.5f;
    const auto arrowW = h * 0.3f;
    // Example with height 20: the up arrow's base runs along y 12 from hw − 6 to hw + 6, with its
    // point at y 6. The down arrow swaps the two rows.
    const auto y1 = h * (isScrollUpArrow ? 0.6f : 0.3f);
    const auto y2 = h * (isScrollUpArrow ? 0.3f : 0.6f);

    juce::Path arrow;
    arrow.addTriangle (hw - arrowW, y1, hw + arrowW, y1, hw, y2);

    g.setColour (lf.findColour (PopupMenu::textColourId).withAlpha ((juce::uint8) 0x7f));
    g.fillPath (arrow);
}

void PopupMenuDrawing::getIdealItemSize (const ItemSizeRule& rule, const juce::String& text, bool isSeparator,
                                         int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    if (isSeparator)
    {
        idealWidth = rule.separatorWidth;
        // Separators ignore the font. With the toolbar rule and a standard item height of 24, a
        // separator measures 50 × 12.
        idealHeight = standardMenuItemHeight > 0 ? standardMenuItemHeight / 2
                                                 : rule.separatorHeightWithoutStandard;
        return;
    }

    const auto hasStandard = standardMenuItemHeight > 0;
    // A standard height of zero or less counts as none. The font is capped at height / 1.3 only
    // when a standard height is given and the rule asks for the cap.
    const auto font = hasStandard && rule.standardHeightLimitsFont
                        ? limitedTo (rule.font, (float) standardMenuItemHeight / 1.3f)
                        : rule.font;

    // Otherwise the height follows the font: a 14-high font with a factor of 1.5 gives round(21) =
    // 21.
    idealHeight = hasStandard && rule.standardHeightIsItemHeight
                    ? standardMenuItemHeight
                    : juce::roundToInt (font.getHeight() * rule.itemHeightPerFontHeight);
    // A 21-high item is 42 pixels wider than its text.
    idealWidth = font.getStringWidth (text) + idealHeight * 2;
}

juce::Font PopupMenuDrawing::makeShortcutFont (juce::Font itemFont)
{
    // A 14-high item font gives a 10.5-high shortcut font at 95% width.
    itemFont.setHeight (itemFont.getHeight() * 0.75f);
    itemFont.setHorizontalScale (0.95f);
    return itemFont;
}

juce::Font PopupMenuDrawing::limitedTo (juce::Font font, float maximumHeight)
{
    // limitedTo only ever lowers the height, so a smaller font comes back unchanged.
    if (font.getHeight() > maximumHeight)
        font.setHeight (maximumHeight);

    return font;
}
