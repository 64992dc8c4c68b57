#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Text drawing of the light overlay skins, which engrave their texts: the
    text sits over a white copy of itself that lies one pixel away.

    Used on the message thread by the skins' paint operations.
*/
struct EngravedText
{
    /** The space above and below a button's text: 30 % of the button's
        height, rounded, at most 4 pixels. */
    static int getButtonIndent (int buttonHeight);

    /** Draws the copy copyOffset pixels below textArea (above when negative),
        then the text in textArea. */
    static void draw (juce::Graphics&, const juce::String& text, juce::Rectangle<int> textArea, int copyOffset,
                      juce::Colour copyColour, juce::Colour textColour, juce::Justification,
                      int maximumLines, float minimumHorizontalScale = 0.0f);

    /** A label's background, then, unless it is being edited, its text on one
        line over a white copy one pixel lower, moved by the label's left and
        top border only. */
    static void drawLabel (juce::Graphics&, juce::Label&, const juce::Font&, juce::Colour textColour);
};
