/*
 * Skins light popup menus and a few bare text controls. Menu items, scroll arrows and item sizes
 * go to PopupMenuDrawing, with fonts that follow the skin scale. Buttons, toggles, combo box text
 * and labels use fixed heights of 13, 14 or 15. Button backgrounds, tick boxes, combo box frames
 * and labels draw nothing, so those controls show only their text over a one-pixel shadow. Tooltip
 * layout, bounds and drawing all go through one static TooltipLook.
 */
#include "skins/LookAndFeelContextMenu.h"

#include "editor/FontMakers.h"
#include "skins/EngravedText.h"
#include "skins/PopupMenuDrawing.h"
#include "skins/SkinColourTables.h"
#include "skins/SkinTypeface.h"

namespace
{
    // Black at alpha 0x55, used for the text shadow one pixel right and down under button and
    // toggle text.
    const juce::Colour shadowColour { 0x55000000u };

    // Disabled components draw at half alpha; enabled ones keep their colours as they are.
    float alphaFor (const juce::Component& component)
    {
        return component.isEnabled() ? 1.0f : 0.5f;
    }
}

// The tooltips keep one size at every scale, placed 10 pixels from the mouse.
const TooltipLook LookAndFeelContextMenu::tooltipLook { 14.0f, juce::Justification::centred, 200, 6, 6, 10 };

LookAndFeelContextMenu::LookAndFeelContextMenu()
{
    applySkinColours (*this, getSkinColourTable (SkinColourTable::contextMenu));
}

// Every font this skin is asked for renders in the one skin typeface, whatever typeface the font
// names.
juce::Typeface::Ptr LookAndFeelContextMenu::getTypefaceForFont (const juce::Font&)
{
    return getSkinTypeface();
}

//==============================================================================
void LookAndFeelContextMenu::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

void LookAndFeelContextMenu::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getButtonTextFont();
    g.setFont (font);

    const auto w = button.getWidth();
    const auto h = button.getHeight();
    // Horizontal insets follow the rounded corners. With a 14-high font on a 100 by 30 button,
    // cornerSize is 15 and fontHeight is 8, so leftIndent is min(8, 2 + 7) = 8. A side connected
    // to a neighbour uses a quarter of the corner instead: min(8, 2 + 3) = 5.
    const auto yIndent = EngravedText::getButtonIndent (h);
    const auto cornerSize = juce::jmin (w, h) / 2;
    const auto fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    const auto leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const auto rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const juce::Rectangle<int> textArea (leftIndent, yIndent, w - leftIndent - rightIndent, h - 2 * yIndent);
    const auto& text = button.getButtonText();

    g.setColour (shadowColour);
    // The shadow goes first and keeps its full alpha even when the button is disabled; only the
    // text fades. Both fit to at most two lines.
    g.drawFittedText (text, textArea.translated (1, 1), juce::Justification::centred, 2);

    // A toggled button uses the on colour and any other the off colour, faded by alphaFor when
    // disabled.
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId)
                     .withMultipliedAlpha (alphaFor (button)));
    g.drawFittedText (text, textArea, juce::Justification::centred, 2);
}

void LookAndFeelContextMenu::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle,
                                               bool highlighted, bool down)
{
    const auto alpha = alphaFor (toggle);

    // drawTickBox is empty in this class, so this call draws nothing unless a derived skin
    // overrides it. The text area still starts at 26, leaving room for a box.
    drawTickBox (g, toggle, 4.0f, 4.0f, 20.0f, 20.0f, toggle.getToggleState(), toggle.isEnabled(), highlighted, down);

    g.setFont (13.0f);

    const juce::Rectangle<int> textArea (26, 0, toggle.getWidth() - 28, toggle.getHeight());
    const auto& text = toggle.getButtonText();

    // Unlike in drawButtonText, this shadow fades with a disabled toggle. The text is left aligned
    // and fits to up to ten lines.
    g.setColour (shadowColour.withMultipliedAlpha (alpha));
    g.drawFittedText (text, textArea.translated (1, 1), juce::Justification::centredLeft, 10);

    g.setColour (toggle.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (alpha));
    g.drawFittedText (text, textArea, juce::Justification::centredLeft, 10);
}

void LookAndFeelContextMenu::changeToggleButtonWidthToFitText (juce::ToggleButton& toggle)
{
    const auto height = toggle.getHeight();
    // The width is measured with a juce::Font at 13 or 0.6 of the height, whichever is smaller,
    // plus up to 24 for the box and 8 more. A 30-high toggle gets ceil(text width) + 24 + 8; a
    // 20-high one measures at 12 and gets ceil(text width) + 20 + 8.
    const juce::Font font (juce::jmin (13.0f, 0.6f * (float) height));

    toggle.setSize ((int) std::ceil (font.getStringWidthFloat (toggle.getButtonText())) + juce::jmin (24, height) + 8,
                    height);
}

void LookAndFeelContextMenu::drawTickBox (juce::Graphics&, juce::Component&, float, float, float, float,
                                          bool, bool, bool, bool)
{
}

//==============================================================================
void LookAndFeelContextMenu::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    // A flat fill in the menu background colour from the skin colour table, with no border.
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

void LookAndFeelContextMenu::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                                bool hasSubMenu, const juce::String& text,
                                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                                const juce::Colour* textColour)
{
    // The scaled menu font is limited by the row height over 1.3, which is 20 for a 26-pixel row.
    const auto itemFont = PopupMenuDrawing::limitedTo (getPopupMenuFont(), (float) area.getHeight() / 1.3f);
    const PopupMenuDrawing::ItemLook look { 4, juce::Colour (0x20000000u), juce::Colour (0x10ffffffu),
                                            itemFont, scaledPixels (5.5f), 3,
                                            PopupMenuDrawing::makeShortcutFont (itemFont) };

    PopupMenuDrawing::drawItem (g, *this, look, area, isSeparator, isActive, isHighlighted, isTicked, hasSubMenu,
                                text, shortcutKeyText, icon, textColour);
}

void LookAndFeelContextMenu::drawPopupMenuSectionHeader (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                         const juce::String& sectionName)
{
    g.setFont (makeBoldFont (14.0f * scale));
    g.setColour (findColour (juce::PopupMenu::headerTextColourId));
    // The name sits at the bottom left of the row's top 80 percent, inset left and right, on one
    // line. A 30-pixel row gives a 24-pixel text box.
    g.drawFittedText (sectionName, area.getX() + scaledPixels (4.5f), area.getY(),
                      area.getWidth() - scaledPixels (8.5f), (int) ((float) area.getHeight() * 0.8f),
                      juce::Justification::bottomLeft, 1);
}

juce::Font LookAndFeelContextMenu::getPopupMenuFont()
{
    // This one scales with the skin, unlike the fixed 14 of getLabelFont and getButtonTextFont.
    return makeRegularFont (14.0f * scale);
}

void LookAndFeelContextMenu::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    PopupMenuDrawing::drawScrollArrow (g, *this, width, height, isScrollUpArrow);
}

void LookAndFeelContextMenu::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                        int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    // A standard height only limits the font; the item height follows the font.
    PopupMenuDrawing::getIdealItemSize ({ 50, 10, getPopupMenuFont(), 1.5f, true, false },
                                        text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

//==============================================================================
void LookAndFeelContextMenu::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
}

juce::Font LookAndFeelContextMenu::getComboBoxFont (juce::ComboBox& box)
{
    // Follows the box height but not the skin scale: min(15, 0.85 × height). A 20-pixel box gets
    // 15 and a 14-pixel box gets 11.9.
    return makeRegularFont (juce::jmin (15.0f, 0.85f * (float) box.getHeight()));
}

juce::Label* LookAndFeelContextMenu::createComboBoxTextBox (juce::ComboBox&)
{
    // A plain label with default settings; the combo box takes ownership of the returned pointer.
    return new juce::Label();
}

void LookAndFeelContextMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A one-pixel inset on every side. The font is reset from getComboBoxFont on each layout, so
    // it follows changes in the box height.
    label.setBounds (1, 1, box.getWidth() - 2, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

// Empty, so labels drawn with this skin paint nothing, not even their text.
void LookAndFeelContextMenu::drawLabel (juce::Graphics&, juce::Label&)
{
}

juce::Font LookAndFeelContextMenu::getLabelFont (juce::Label&)
{
    return makeRegularFont (14.0f);
}

juce::Font LookAndFeelContextMenu::getButtonTextFont()
{
    return makeRegularFont (14.0f);
}

//==============================================================================
juce::TextLayout LookAndFeelContextMenu::layoutTooltipText (const juce::String& text, juce::Colour colour) const
{
    // Tooltips go through the static tooltipLook, so every instance lays them out, places them and
    // draws them alike.
    return tooltipLook.layoutText (text, colour);
}

juce::Rectangle<int> LookAndFeelContextMenu::getTooltipBounds (const juce::String& tipText,
                                                               juce::Point<int> mousePosition,
                                                               juce::Rectangle<int> area)
{
    return tooltipLook.getBounds (tipText, mousePosition, area);
}

void LookAndFeelContextMenu::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    tooltipLook.draw (g, *this, text, width, height);
}
