/*
 * Gives the overlays' text editors a flat light grey fill and no outline, and draws their labels
 * through drawFramedLabel in the label's text colour, in the regular face at 15 times the skin
 * scale.
 */
#include "skins/LfTextEditor.h"

#include "editor/FontMakers.h"
#include "skins/SkinColourTables.h"

LfTextEditor::LfTextEditor()
{
    applySkinColours (*this, getSkinColourTable (SkinColourTable::lfTextEditor));
}

void LfTextEditor::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    g.setColour (juce::Colour (0xffeeeeeeu));
    g.fillRect (0, 0, width, height);
}

void LfTextEditor::drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&)
{
    // The field's outline is fully transparent, focused or not.
}

void LfTextEditor::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A disabled label draws at half its text colour's alpha, so an alpha of 0.8 becomes 0.4.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    drawFramedLabel (g, label, getLabelFont (label),
                     label.findColour (juce::Label::textColourId).withMultipliedAlpha (alpha),
                     label.getMinimumHorizontalScale(), true);
}

juce::Font LfTextEditor::getLabelFont (juce::Label&)
{
    return makeRegularFont (15.0f * scale);
}
