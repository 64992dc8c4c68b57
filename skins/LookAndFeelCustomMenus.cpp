// The product skin's popup menus and menu bar.

#include "skins/LookAndFeelCustom.h"

#include "editor/FontMakers.h"
#include "skins/PopupMenuDrawing.h"

// Delegates to the shared framed background drawing and passes this look so the helper can read
// its colours, with a fixed translucent white as the last argument.
void LookAndFeelCustom::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    PopupMenuDrawing::drawFramedBackground (g, *this, width, height, juce::Colour (0x19ffffffu));
}

void LookAndFeelCustom::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                           bool hasSubMenu, const juce::String& text,
                                           const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                           const juce::Colour* textColour)
{
    // Forwards every flag unchanged and adds this look and its current scale.
    PopupMenuDrawing::drawProductItem (g, *this, scale, area, isSeparator, isActive, isHighlighted, isTicked,
                                       hasSubMenu, text, shortcutKeyText, icon, textColour);
}

juce::Font LookAndFeelCustom::getPopupMenuFont()
{
    // The menu font follows the skin's scale: at scale 1.5 it is 24 units high.
    return makeSemiBoldFont (16.0f * scale);
}

void LookAndFeelCustom::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                   int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    // Items are measured in the bold face and drawn in the semibold one, which
    // leaves them a little room.
    PopupMenuDrawing::getIdealItemSize ({ scaledPixels (50.5f), scaledPixels (10.5f), makeBoldFont (17.0f * scale),
                                          1.5f, false, false },
                                        text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

void LookAndFeelCustom::drawMenuBarBackground (juce::Graphics& g, int, int, bool, juce::MenuBarComponent& menuBar)
{
    // Ignores the size and open-menu arguments. It fills the bar with the popup-menu background
    // colour looked up on the bar itself, so the bar and its menus share one colour.
    g.fillAll (menuBar.findColour (juce::PopupMenu::backgroundColourId));
}
