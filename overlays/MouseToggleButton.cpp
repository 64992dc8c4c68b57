/*
 * Draws a toggle as two words on either side of a mouse icon. The icon path is built once in the
 * constructor, in units where the mouse is one tall, and fitted into the middle of the button at
 * each paint. The toggle state only decides which word goes on which side.
 */
#include "overlays/MouseToggleButton.h"

#include "editor/FontMakers.h"

MouseToggleButton::MouseToggleButton() : mouseIconPath (createMouseIcon())
{
    setRepaintsOnMouseActivity (true);
}

juce::Path MouseToggleButton::createMouseIcon()
{
    // In units: the body is 0.62 wide and 1 tall, strokes are 0.05 thick, the split line sits 0.38
    // down, and the wheel is a 0.09 by 0.16 pill centred on the middle line.
    constexpr float width = 0.62f, height = 1.0f, line = 0.05f, buttonDepth = 0.38f;

    juce::Path outline;
    outline.addRoundedRectangle (0.0f, 0.0f, width, height, width * 0.5f);
    outline.startNewSubPath (0.0f, buttonDepth);
    outline.lineTo (width, buttonDepth);
    outline.startNewSubPath (width * 0.5f, 0.0f);
    outline.lineTo (width * 0.5f, buttonDepth);

    juce::Path icon;
    // The outline becomes a filled shape by stroking, and the wheel is then added to it as a solid
    // shape.
    juce::PathStrokeType (line).createStrokedPath (icon, outline);
    icon.addRoundedRectangle (width * 0.5f - 0.045f, 0.1f, 0.09f, 0.16f, 0.045f);
    icon.setUsingNonZeroWinding (true);
    return icon;
}

void MouseToggleButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto w = getWidth(), h = getHeight();
    // Sizes follow the height in whole pixels: for h = 60 the baseline is at 20 and the font is 15
    // tall.
    const auto baseline = h / 3;
    // The left word ends at 30% of the width and the right one starts at 70%; the icon is fitted
    // between 20% and 80%.
    const auto leftEnd = (int) ((float) w * 0.3f);
    const auto rightStart = (int) ((float) w * 0.7f);
    const juce::String leftWord (getToggleState() ? "Continuous" : "Stepped");
    const juce::String rightWord (getToggleState() ? "Stepped" : "Continuous");

    g.setFont (makeRegularFont ((float) (h / 4)));

    // White one pixel higher, then black: a light edge above the letters.
    for (const auto& [colour, y] : { std::pair<juce::uint32, int> { 0xffffffffu, baseline - 1 }, { 0xff000000u, baseline } })
    {
        g.setColour (juce::Colour (colour));
        g.drawSingleLineText (leftWord, leftEnd, y, juce::Justification::right);
        g.drawSingleLineText (rightWord, rightStart, y, juce::Justification::left);
    }

    g.setColour (juce::Colour (0xff202020u));
    const juce::Rectangle<float> area ((float) (int) ((float) w * 0.2f), 0.0f, (float) (int) ((float) w * 0.6f), (float) h);
    const auto pathBounds = mouseIconPath.getBounds();

    // An empty area or path cannot be fitted, so the path is then drawn unscaled.
    if (area.isEmpty() || pathBounds.isEmpty())
        g.fillPath (mouseIconPath);
    else
        g.fillPath (mouseIconPath, juce::RectanglePlacement (juce::RectanglePlacement::centred).getTransformToFit (pathBounds, area));
}
