/*
 * Draws the settings overlay's page toggles and section labels as bold engraved text with no box
 * behind it. Every text goes through EngravedText, over a white copy. The constructor takes the
 * colours from the overlay-button colour table. Button text uses getButtonTextFont, which a
 * subclass may override; toggles and labels use a fixed bold face at 16 x scale.
 */
#include "skins/LookAndFeelOverlayButton.h"

#include "editor/FontMakers.h"
#include "skins/EngravedText.h"
#include "skins/SkinColourTables.h"

LookAndFeelOverlayButton::LookAndFeelOverlayButton()
{
    applySkinColours (*this, getSkinColourTable (SkinColourTable::overlayButton));
}

// Left empty so text buttons show no box behind their engraved text.
void LookAndFeelOverlayButton::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool)
{
}

void LookAndFeelOverlayButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setFont (getButtonTextFont());

    // The indent follows the button's height: the text area keeps one pixel at each side and that
    // indent at top and bottom, fitted to at most two lines.
    const auto indent = EngravedText::getButtonIndent (button.getHeight());
    EngravedText::draw (g, button.getButtonText(),
                        { 1, indent, button.getWidth() - 2, button.getHeight() - 2 * indent }, 1,
                        juce::Colours::white, juce::Colour (0xff111111u), juce::Justification::centred, 2);
}

void LookAndFeelOverlayButton::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle, bool highlighted, bool)
{
    g.setFont (makeBoldFont (16.0f * scale));

    // Black while on or under the mouse, grey otherwise; the pressed state is not read.
    const auto textColour = highlighted || toggle.getToggleState() ? juce::Colours::black : juce::Colour (0xff999999u);
    EngravedText::draw (g, toggle.getButtonText(), toggle.getLocalBounds(), 1, juce::Colours::white, textColour,
                        juce::Justification::centredLeft, 10);
}

void LookAndFeelOverlayButton::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A disabled label draws its text colour at half alpha.
    EngravedText::drawLabel (g, label, makeBoldFont (16.0f * scale),
                             label.findColour (juce::Label::textColourId)
                                 .withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
}

juce::Font LookAndFeelOverlayButton::getButtonTextFont()
{
    return makeBoldFont (14.0f * scale);
}
