#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** How a skin sizes, places and draws its tooltips: the text in the regular
    face, wrapped to balanced lines, on a plain fill of the skin's tooltip
    background. Bounds and painting lay the text out the same way, so the
    window fits the text it shows.

    Used on the message thread by the skins' tooltip operations.
*/
struct TooltipLook
{
    float fontHeight;
    juce::Justification justification;
    int maximumLineWidth;
    int extraWidth;
    int extraHeight;
    int mouseOffset;

    juce::TextLayout layoutText (const juce::String& text, juce::Colour colour) const;

    /** The window's bounds: beside the mouse, moved by mouseOffset to the
        lower right, or to the other side of the mouse where that would cross
        the area's right or bottom edge, and kept inside the area. */
    juce::Rectangle<int> getBounds (const juce::String& text, juce::Point<int> mousePosition,
                                    juce::Rectangle<int> area) const;

    /** Fills the window with the skin's tooltip background and draws the text
        in its tooltip text colour; colours set on the window are not read. */
    void draw (juce::Graphics&, const juce::LookAndFeel&, const juce::String& text, int width, int height) const;
};
