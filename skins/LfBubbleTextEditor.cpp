/*
 * Gives the help bubble's text editor a white fill and no outline, and draws its labels in black,
 * in the regular face at 15 times the skin scale, the same font getLabelFont returns.
 */
#include "skins/LfBubbleTextEditor.h"

#include "editor/FontMakers.h"
#include "skins/SkinColourTables.h"

LfBubbleTextEditor::LfBubbleTextEditor()
{
    applySkinColours (*this, getSkinColourTable (SkinColourTable::lfBubbleTextEditor));
}

void LfBubbleTextEditor::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour (juce::Colours::white);
    g.fillRect (0, 0, width, height);
}

// Empty, so no outline is drawn, focused or not.
void LfBubbleTextEditor::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
}

void LfBubbleTextEditor::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // Black is passed whatever the label's colours or enabled state, so disabled labels do not
    // fade.
    drawFramedLabel (g, label, makeRegularFont (15.0f * scale), juce::Colours::black,
                     label.getMinimumHorizontalScale(), false);
}

juce::Font LfBubbleTextEditor::getLabelFont (juce::Label&)
{
    return makeRegularFont (15.0f * scale);
}
