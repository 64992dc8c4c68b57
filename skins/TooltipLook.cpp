/*
 * Builds one wrapped text layout in layoutText and uses it in both places that need the text:
 * getBounds measures it to size and place the window around the mouse, and draw paints the same
 * layout over the tooltip background. The text is wrapped by word at maximumLineWidth, and the
 * lines are evened out.
 */
#include "skins/TooltipLook.h"

#include "editor/FontMakers.h"

juce::TextLayout TooltipLook::layoutText (const juce::String& text, juce::Colour colour) const
{
    juce::AttributedString string;
    string.setJustification (justification);
    string.setWordWrap (juce::AttributedString::byWord);
    string.setLineSpacing (0.0f);
    string.setReadingDirection (juce::AttributedString::natural);
    string.append (text, makeRegularFont (fontHeight), colour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (string, (float) maximumLineWidth);
    return layout;
}

juce::Rectangle<int> TooltipLook::getBounds (const juce::String& text, juce::Point<int> mousePosition,
                                             juce::Rectangle<int> area) const
{
    // Colour has no effect on the measured size, so any colour gives the same layout.
    const auto layout = layoutText (text, juce::Colours::black);
    // Example: a 120 by 30 layout with extraWidth 10, extraHeight 6 and mouseOffset 10, with the
    // mouse at (500, 400), gives a 130 by 36 box at (510, 410).
    auto bounds = juce::Rectangle<int> ((int) layout.getWidth() + extraWidth, (int) layout.getHeight() + extraHeight)
                      .withPosition (mousePosition.translated (mouseOffset, mouseOffset));

    // Continuing the example with an area whose right edge is 600: the box would end at 640, so x
    // becomes 500 - 10 - 130 = 360, to the left of the mouse.
    if (bounds.getRight() > area.getRight())
        bounds.setX (mousePosition.x - mouseOffset - bounds.getWidth());

    if (bounds.getBottom() > area.getBottom())
        bounds.setY (mousePosition.y - mouseOffset - bounds.getHeight());

    // Moves a box that still crosses an edge back inside the area, and shrinks it only if it is
    // larger than the area.
    return bounds.constrainedWithin (area);
}

void TooltipLook::draw (juce::Graphics& g, const juce::LookAndFeel& lf, const juce::String& text,
                        int width, int height) const
{
    g.fillAll (lf.findColour (juce::TooltipWindow::backgroundColourId));
    layoutText (text, lf.findColour (juce::TooltipWindow::textColourId))
        .draw (g, juce::Rectangle<int> (width, height).toFloat());
}
