// The overlay skin's alert windows and dialog-window title bars.

#include "skins/LookAndFeelOverlay.h"

#include "editor/FontMakers.h"

namespace
{
    // The card's flat grey, shared by the alert window and by the title bar below its band.
    const juce::Colour cardColour { 0xffeeeeeeu };
    // The lower end of the grey gradient, both in the alert's title band and in the window title
    // bar.
    const juce::Colour bandBottomColour { 0xffd1d1d1u };

    // The soft shadow under the alert's title band, one line per pixel row:
    // three rows at scale 1, four at the larger scales.
    constexpr juce::uint32 bandShadowAtScale1[] = { 0x55000000, 0x22000000, 0x11000000 };
    constexpr juce::uint32 bandShadowScaled[] = { 0x55000000, 0x22000000, 0x15000000, 0x10000000 };

    // Draws one horizontal line per table entry, each from x = 3 to three and a half pixels short
    // of the width.
    template <size_t numRows>
    void drawShadowRows (juce::Graphics& g, const juce::uint32 (&rows)[numRows], float y, float width)
    {
        for (size_t k = 0; k < numRows; ++k)
        {
            // Row k lies k + 1 pixels below y: with y = 34.5 at scale 1, the three rows fall at
            // 35.5, 36.5 and 37.5.
            const auto rowY = y + (float) (k + 1);
            g.setColour (juce::Colour (rows[k]));
            g.drawLine (3.0f, rowY, width - 3.5f, rowY);
        }
    }
}

juce::AlertWindow* LookAndFeelOverlay::createAlertWindow (const juce::String& title, const juce::String& message,
                                                          const juce::String& button1, const juce::String& button2,
                                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                                          int numButtons, juce::Component* associatedComponent)
{
    // A count outside 1 to 3 gives an empty list, and the window then gets no buttons.
    const juce::String texts[] = { button1, button2, button3 };
    const auto buttons = numButtons >= 1 && numButtons <= 3 ? juce::StringArray (texts, numButtons) : juce::StringArray();

    // The unique_ptr holds the window while it is finished; the caller owns the released pointer.
    auto window = std::make_unique<juce::AlertWindow> (title, message, iconType, associatedComponent);
    finishAlertWindow (*window, buttons);
    return window.release();
}

void LookAndFeelOverlay::setUpAlertWindow (juce::AlertWindow& window, const juce::StringArray& buttons)
{
    // Before the buttons: they take their size from the window's skin.
    window.setLookAndFeel (this);
    finishAlertWindow (window, buttons);
}

void LookAndFeelOverlay::finishAlertWindow (juce::AlertWindow& window, const juce::StringArray& buttons)
{
    // One button answers Escape and Return. Of two, the first answers Return
    // and the second Escape; of three, the last answers Escape; and the first
    // two answer their initial letter too (the second only when it differs).
    const auto letterOf = [&] (int index) { return juce::KeyPress ((int) juce::CharacterFunctions::toLowerCase (buttons[index][0]), 0, 0); };
    // The initial letter is lowered first, so "Yes" answers the y key. With "Save" and "Skip" both
    // letters are s, so the second button gets an empty KeyPress and only the first answers s.
    const auto first = letterOf (0);
    const auto second = letterOf (1) == first ? juce::KeyPress() : letterOf (1);
    const juce::KeyPress escape (juce::KeyPress::escapeKey), enter (juce::KeyPress::returnKey);

    if (buttons.size() == 1)
    {
        // The only button returns 0.
        window.addButton (buttons[0], 0, escape, enter);
    }
    else if (buttons.size() == 2)
    {
        // Of two, the first returns 1 and the second returns 0.
        window.addButton (buttons[0], 1, enter, first);
        window.addButton (buttons[1], 0, escape, second);
    }
    else if (buttons.size() == 3)
    {
        // Of three, the results run 1, 2, 0; none of the three answers Return.
        window.addButton (buttons[0], 1, first);
        window.addButton (buttons[1], 2, second);
        window.addButton (buttons[2], 0, escape);
    }

    // Without V4's enlarged bounds; drawAlertBox leaves the corners transparent.
    window.setOpaque (false);

    // The window keeps its message in an invisible label for screen readers;
    // this skin frames every label, so that one must not paint at all.
    for (auto* child : window.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setAlpha (0.0f);
}

// Paints back to front: faint shadow, white rim, grey card, gradient title band, flat cover below
// the band, shadow rows, white line, then the message text.
void LookAndFeelOverlay::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                       const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    const auto w = (float) alert.getWidth();
    const auto h = (float) alert.getHeight();

    g.setColour (juce::Colour (0x22000000u));
    // The shadow starts one pixel lower than the rim, so it shows mostly along the bottom edge.
    g.fillRoundedRectangle (1.0f, 2.0f, w - 2.0f, h - 2.0f, 6.0f * scale);
    g.setColour (juce::Colours::white);
    // The rim is inset by two pixels and the card by three, which leaves a one-pixel white border
    // around the card.
    g.fillPath (alertBoxOutline (alert.getLocalBounds().toFloat(), scale));
    g.setColour (cardColour);
    g.fillRoundedRectangle (3.0f, 3.0f, w - 6.0f, h - 6.0f, 4.0f * scale);

    // Both gradient ends are shifted two pixels down, in step with the card's inset from the
    // window's edge.
    g.setGradientFill (juce::ColourGradient (cardColour, 0.0f, (float) (scaledPixels (6.5f) + 2),
                                             bandBottomColour, 0.0f, (float) (scaledPixels (32.5f) + 2), false));
    // The band reaches 40.5 scaled pixels, past the flat cover's top at 33 x scale + 2, so the
    // cover hides its lower rounded corners.
    g.fillRoundedRectangle (3.0f, 3.0f, w - 6.0f, (float) scaledPixels (40.5f), 4.0f * scale);

    // Flat card colour over the band's lower part and its rounded corners.
    g.setColour (cardColour);
    g.fillRect (juce::Rectangle<float> (3.5f, 33.0f * scale + 2.0f, w - 6.0f, 40.0f * scale));

    // At scale 1 the line lies at 34.5, on a half pixel, so the one-pixel line fills a single
    // pixel row.
    const auto lineY = 32.0f * scale + 2.5f;

    // Only a scale of exactly 1 takes the three-row table; any other scale, 1.25 for example,
    // takes four rows.
    if (scale == 1.0f)
        drawShadowRows (g, bandShadowAtScale1, lineY, w);
    else
        drawShadowRows (g, bandShadowScaled, lineY, w);

    g.setColour (juce::Colours::white);
    // Drawn after the shadow rows, which start one pixel below it, so the white line stays on the
    // band's edge.
    g.drawLine (2.5f, lineY, w - 2.5f, lineY);

    // Only the text's top moves, down by scaledPixels (0.5f); its x, width and height are kept.
    textLayout.draw (g, textArea.toFloat().withY ((float) (textArea.getY() + scaledPixels (0.5f))));
}

// Depends on its arguments alone, so code outside the skin can rebuild the same rim for the same
// bounds and scale.
juce::Path LookAndFeelOverlay::alertBoxOutline (juce::Rectangle<float> bounds, float scale)
{
    juce::Path rim;
    rim.addRoundedRectangle (bounds.reduced (2.0f), 5.0f * scale);
    return rim;
}

// No window flags are asked for, so the box has no native title bar and no native shadow;
// drawAlertBox paints both the box and its shadow.
int LookAndFeelOverlay::getAlertBoxWindowFlags()
{
    return 0;
}

int LookAndFeelOverlay::getAlertWindowButtonHeight()
{
    // The button height scales with the skin, like the alert's other sizes.
    return scaledPixels (22.5f);
}

juce::Font LookAndFeelOverlay::getAlertWindowMessageFont()
{
    // The message and the buttons share one regular face at 14 x scale.
    return makeRegularFont (14.0f * scale);
}

juce::Font LookAndFeelOverlay::getAlertWindowFont()
{
    return makeRegularFont (14.0f * scale);
}

//==============================================================================
void LookAndFeelOverlay::drawDocumentWindowTitleBar (juce::DocumentWindow& window, juce::Graphics& g, int w, int h,
                                                     int titleSpaceX, int, const juce::Image*, bool)
{
    // The same white-to-grey band as the alert, over 6.5 to 32.5 scaled pixels but without its
    // two-pixel shift; the fill is twice the bar's height.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white, 0.0f, (float) scaledPixels (6.5f),
                                             bandBottomColour, 0.0f, (float) scaledPixels (32.5f), false));
    g.fillRect (juce::Rectangle<float> ((float) w, (float) (2 * h)));

    // Shows only in a title bar taller than the gradient band.
    g.setColour (cardColour);
    g.fillRect (juce::Rectangle<float> (0.5f, 33.0f * scale + 0.5f, (float) (w - 2), (float) (2 * h)));

    g.setFont (makeBoldFont (16.0f * scale));

    // The title starts 10.5 scaled pixels after titleSpaceX and may run to the bar's full width;
    // titleSpaceW is not read. A white copy one pixel lower is drawn first.
    const juce::Rectangle<float> titleArea ((float) (titleSpaceX + scaledPixels (10.5f)), 0.0f, (float) w, (float) h);
    g.setColour (juce::Colours::white);
    g.drawText (window.getName(), titleArea.translated (0.0f, 1.0f), juce::Justification::centredLeft, true);
    g.setColour (juce::Colour (0xff111111u));
    g.drawText (window.getName(), titleArea, juce::Justification::centredLeft, true);
}

juce::Button* LookAndFeelOverlay::createDocumentWindowButton (int buttonType)
{
    // Only a close button is made; the window gets no other button types.
    if (buttonType != juce::DocumentWindow::closeButton)
        return nullptr;

    const juce::Colour crossColour (0xff050505u);
    auto* button = new juce::ShapeButton ("close", crossColour, crossColour, crossColour);

    juce::Path cross;
    // Two diagonals 0.1 thick in a unit square; setShape keeps their proportions and adds no
    // shadow.
    cross.addLineSegment ({ 0.25f, 0.25f, 0.75f, 0.75f }, 0.1f);
    cross.addLineSegment ({ 0.75f, 0.25f, 0.25f, 0.75f }, 0.1f);
    button->setShape (cross, true, true, false);
    return button;
}

void LookAndFeelOverlay::positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                                        int titleBarW, int titleBarH, juce::Button*, juce::Button*,
                                                        juce::Button* closeButton, bool)
{
    // Nothing to place when the window has no close button.
    if (closeButton == nullptr)
        return;

    // For a 32-pixel bar the button is 28 wide and 12 high (32 / 2.6, truncated). It sits 11
    // pixels below the bar's top, and its right edge lies 7 + scaledPixels (3.5) pixels in from
    // the bar's right.
    const auto buttonW = titleBarH - titleBarH / 8;
    const auto buttonH = (int) (titleBarH / 2.6);

    closeButton->setBounds (titleBarX + titleBarW - buttonW - buttonW / 4 - scaledPixels (3.5f),
                            titleBarY + buttonH - 1, buttonW, buttonH);
}
