/*
 * Draws the icon skin's controls, whose texts are drawn as icon-font glyphs. Text buttons pass
 * their icon to drawIconButtonText inside fixed scaled margins. Toggle buttons are pills made of a
 * shadow, a lighter rim and a face, tinted when pressed or hovered, with the icon over a one-pixel
 * emboss. Labels draw their glyphs at nearly the label's height. The channel maps pull each RGB
 * channel toward black or white and keep alpha.
 */
#include "skins/LookAndFeelCustomSymbol.h"

#include "skins/IconButtonText.h"
#include "skins/IconGlyphs.h"

namespace
{
    // Results are truncated. pressedShade darkens channel 100 to 83 and lightens 0 to 42; rimShade
    // lightens 0 to 23.
    constexpr float pressedShade = 0.8333333f;
    constexpr float rimShade = 0.9090909f;

    juce::Colour mapChannels (juce::Colour colour, juce::uint8 (*map) (juce::uint8))
    {
        return juce::Colour (map (colour.getRed()), map (colour.getGreen()), map (colour.getBlue()), colour.getAlpha());
    }

    juce::uint8 darkenChannel (juce::uint8 c)        { return (juce::uint8) ((float) c * pressedShade); }
    juce::uint8 lightenChannel (juce::uint8 c)       { return (juce::uint8) (255.0f - (float) (255 - c) * pressedShade); }
    juce::uint8 lightenChannelForRim (juce::uint8 c) { return (juce::uint8) (255.0f - (float) (255 - c) * rimShade); }
}

void LookAndFeelCustomSymbol::drawButtonIcon (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down,
                                              float iconHeight)
{
    drawIconButtonText (g, button, highlighted, down, iconHeight,
                        { scaledPixels (2.5f), scaledPixels (1.5f),
                          button.getWidth() - scaledPixels (4.5f), button.getHeight() - scaledPixels (4.5f) },
                        scaledPixels (1.5f));
}

void LookAndFeelCustomSymbol::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    // The icon is 17 scaled units high, but no more than the button's height / 2.4, which is 12.5
    // for a 30-pixel button.
    drawButtonIcon (g, button, highlighted, down, juce::jmin (17.0f * scale, (float) button.getHeight() / 2.4f));
}

void LookAndFeelCustomSymbol::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    const auto width = button.getWidth();
    const auto height = button.getHeight();
    const auto corner = (float) (height / 2);
    const auto enabled = button.isEnabled();
    const auto on = button.getToggleState();

    auto onFace = button.findColour (juce::TextButton::buttonOnColourId);
    auto offFace = button.findColour (juce::TextButton::buttonColourId);

    // Pressing darkens both faces and hovering lightens them; pressing wins when both hold.
    // Dimming for a disabled button comes after.
    if (down || highlighted)
    {
        const auto tint = down ? darkenChannel : lightenChannel;
        onFace = mapChannels (onFace, tint);
        offFace = mapChannels (offFace, tint);
    }

    if (! enabled)
    {
        onFace = onFace.withMultipliedAlpha (0.2f);
        offFace = offFace.withMultipliedAlpha (0.2f);
    }

    // A fully transparent on-face drops the shadow and draws a larger icon, at height / 1.6
    // instead of half the height.
    const auto hasOnFace = onFace.getAlpha() != 0;
    const auto face = on ? onFace : offFace;

    if (hasOnFace)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 76));
        g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, corner);
    }

    // The rim fills a 1-pixel inset and the face a 2-pixel inset over it, so one pixel of rim
    // shows. jmax keeps tiny buttons from getting negative sizes.
    g.setColour (mapChannels (face, lightenChannelForRim));
    g.fillRoundedRectangle (1.0f, 1.0f, (float) juce::jmax (width - 2, 0), (float) juce::jmax (height - 2, 0), corner);
    g.setColour (face);
    g.fillRoundedRectangle (2.0f, 2.0f, (float) juce::jmax (width - 4, 0), (float) juce::jmax (height - 4, 0), corner);

    const auto iconColour = button.findColour (on ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    const auto emboss = iconColour.contrasting (1.0f);
    // The emboss is drawn one pixel below the icon. Its alpha is 0.5 when it contrasts as white
    // and 0.2 otherwise, and a fifth of that when the button is disabled.
    const auto embossAlpha = (emboss == juce::Colours::white ? 0.5f : 0.2f) * (enabled ? 1.0f : 0.2f);
    const auto text = button.getButtonText();

    g.setFont (makeIconFont (hasOnFace ? (float) height * 0.5f : (float) height / 1.6f));
    g.setColour (emboss.withMultipliedAlpha (embossAlpha));
    g.drawFittedText (text, { 1, 1, width - 2, height }, juce::Justification::centred, 2);
    g.setColour (iconColour.withMultipliedAlpha (enabled ? 1.0f : 0.3f));
    g.drawFittedText (text, { 1, 0, width - 2, height }, juce::Justification::centred, 2);
}

void LookAndFeelCustomSymbol::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto border = (float) label.getBorderSize().getLeft();
    const auto height = (float) label.getHeight();

    // The glyphs are the label's height less 4 scaled units, inside the left border on both sides,
    // and the area stops 2.5 scaled pixels short at the bottom.
    g.setFont (makeIconFont (height - 4.0f * scale));
    g.setColour (label.findColour (juce::Label::textColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.3f));
    g.drawText (label.getText(),
                juce::Rectangle<float> (border, 0.0f, (float) label.getWidth() - 2.0f * border,
                                        height - (float) scaledPixels (2.5f)),
                label.getJustificationType(), true);
}

juce::Font LookAndFeelCustomSymbol::getLabelFont (juce::Label&)
{
    return makeIconFont (14.0f);
}
