/*
 * Paints every label given this skin as engraved bold text at 24 times the skin scale.
 */
#include "skins/LookAndFeelBigLabel.h"

#include "editor/FontMakers.h"
#include "skins/EngravedText.h"

void LookAndFeelBigLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    EngravedText::drawLabel (g, label, makeBoldFont (24.0f * scale), juce::Colour (0xff111111u));
}
