/*
 * Draws the engraved text style: the text is drawn twice, first as an offset copy and then in
 * place on top of it. Both drawLabel and a skin's button drawing go through draw. getButtonIndent
 * gives the padding that keeps a button's text inside it.
 */
#include "skins/EngravedText.h"

int EngravedText::getButtonIndent (int buttonHeight)
{
    // For example, height 10 gives 3, while height 20 would give 6 and is capped at 4.
    return juce::jmin (4, juce::roundToInt ((float) buttonHeight * 0.3f));
}

void EngravedText::draw (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> textArea, int copyOffset,
                         juce::Colour copyColour, juce::Colour textColour, juce::Justification justification,
                         int maximumLines, float minimumHorizontalScale)
{
    g.setColour (copyColour);
    // The copy is drawn first so that the text covers it.
    g.drawFittedText (text, textArea.translated (0, copyOffset), justification, maximumLines, minimumHorizontalScale);

    g.setColour (textColour);
    g.drawFittedText (text, textArea, justification, maximumLines, minimumHorizontalScale);
}

void EngravedText::drawLabel (juce::Graphics& g, juce::Label& label, const juce::Font& font, juce::Colour textColour)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    // While a label is being edited, the label's text editor shows the text, so only the
    // background is painted here.
    if (label.isBeingEdited())
    {
        if (label.isEnabled())
            g.setColour (label.findColour (juce::Label::outlineColourId));

        return;
    }

    g.setFont (font);

    const auto border = label.getBorderSize();
    const juce::Rectangle<int> textArea (border.getLeft(), border.getTop(), label.getWidth(), label.getHeight());
    // One line, a white copy 1 pixel lower, and no horizontal squeezing (scale 1.0).
    draw (g, label.getText(), textArea, 1, juce::Colours::white, textColour, label.getJustificationType(), 1, 1.0f);
}
