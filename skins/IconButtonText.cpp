/*
 * Draws a text button's icon glyphs centred in an area, in a colour and opacity chosen from the
 * button's state. The glyphs are shifted down by pressOffset while the button is pressed.
 */
#include "skins/IconButtonText.h"

#include "skins/IconGlyphs.h"

void drawIconButtonText (juce::Graphics& g, const juce::TextButton& button, bool highlighted, bool down,
                         float iconHeight, juce::Rectangle<int> area, int pressOffset)
{
    const auto on = button.getToggleState();
    const auto text = button.getButtonText();

    g.setFont (makeIconFont (iconHeight));

    // A faint dark shadow, 1 pixel down and to the right, is drawn only when the button is off,
    // not pressed and not highlighted while enabled.
    if (! on && ! down && ! (highlighted && button.isEnabled()))
    {
        g.setColour (juce::Colour (0x26000000u));
        g.drawFittedText (text, area.translated (1, 1), juce::Justification::centred, 2, 0.0f);
    }

    // On or pressed draws fully opaque in the on colour. Otherwise the off colour is used, with
    // alpha 0xe6 when highlighted and 0x59 when idle.
    if (on || down)
        g.setColour (button.findColour (juce::TextButton::textColourOnId).withAlpha ((juce::uint8) 0xff));
    else
        g.setColour (button.findColour (juce::TextButton::textColourOffId)
                          .withAlpha ((juce::uint8) (highlighted ? 0xe6 : 0x59)));

    g.drawFittedText (text, area.translated (0, down ? pressOffset : 0), juce::Justification::centred, 2, 0.0f);
}
