/*
 * Draws the icon skin's buttons: backgrounds with the corner values 13, 14 and 13, and icons at 18
 * x scale, capped at half the button's height.
 */
#include "skins/LookAndFeelTarnwick.h"

void LookAndFeelTarnwick::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool highlighted, bool down)
{
    drawButtonBackgroundWithCorners (g, button, highlighted, down, { 13.0f, 14.0f, 13.0f });
}

void LookAndFeelTarnwick::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    drawButtonIcon (g, button, highlighted, down, juce::jmin (18.0f * scale, (float) button.getHeight() * 0.5f));
}
