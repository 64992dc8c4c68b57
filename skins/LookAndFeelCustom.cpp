/*
 * Paints the product editor's dark controls in the skin typeface, with colours applied once from
 * the custom table and sizes multiplied by the skin scale. A button body is built from a state
 * colour, an idle underlay, a vertical gradient and an even-odd rim ring. Its text picks its
 * colour and shadow from the same state flags. Toggle marks are icon glyphs drawn by drawMark.
 * Combo boxes and editable labels share a rounded field with corners of 3 scaled pixels.
 */
#include "skins/LookAndFeelCustom.h"

#include "skins/IconGlyphs.h"
#include "skins/SkinColourTables.h"
#include "skins/SkinTypeface.h"

#include "editor/FontMakers.h"

namespace
{
    constexpr float disabledAlpha = 0.3f;

    /** Draws an icon centred in a square; a glyph wider than the square spills
        over both sides evenly rather than being dropped. */
    void drawMark (juce::Graphics& g, juce::juce_wchar codePoint, float height, juce::Rectangle<int> square)
    {
        const auto font = makeIconFont (height);
        const auto text = juce::String::charToString (codePoint);
        // A glyph narrower than the square keeps the square's width. A 20-pixel glyph in an
        // 18-pixel square gets a 20-wide box centred on the square, one pixel over each side, so
        // drawText does not drop it.
        const auto width = juce::jmax ((float) square.getWidth(), std::ceil (font.getStringWidthFloat (text)));

        g.setFont (font);
        g.drawText (text, square.toFloat().withSizeKeepingCentre (width, (float) square.getHeight()),
                    juce::Justification::centred, false);
    }
}

LookAndFeelCustom::LookAndFeelCustom()
{
    applySkinColours (*this, getCustomColourTable());
}

juce::Typeface::Ptr LookAndFeelCustom::getTypefaceForFont (const juce::Font&)
{
    return getSkinTypeface();
}

// Returns an empty pointer, so components that use this skin get no drop shadow.
std::unique_ptr<juce::DropShadower> LookAndFeelCustom::createDropShadowerForComponent (juce::Component&)
{
    return {};
}

void LookAndFeelCustom::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool highlighted, bool down)
{
    // Uses the default corners at scale 1; the background colour passed in is ignored.
    drawButtonBackgroundWithCorners (g, button, highlighted, down, { 3.0f, 4.0f, 3.0f });
}

void LookAndFeelCustom::drawButtonBackgroundWithCorners (juce::Graphics& g, juce::Button& button,
                                                         bool highlighted, bool down, ButtonCorners corners)
{
    const auto s = scale;
    const auto on = button.getToggleState();
    const auto offColour = button.findColour (juce::TextButton::buttonColourId);
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);

    auto c = offColour;

    // A disabled button always uses the off colour. An enabled one uses the on colour when
    // toggled, or the colour halfway toward it while hovered.
    if (button.isEnabled())
    {
        if (on)
            c = onColour;
        else if (highlighted)
            c = offColour.interpolatedWith (onColour, 0.5f);
    }

    // Leaves 2 × scale pixels below the box for the press offset, truncated and never negative. A
    // height of 30 at scale 1.5 gives 27.
    const auto boxHeight = (float) juce::jmax (0, (int) ((float) button.getHeight() - 2.0f * s));
    // Pressing moves the box down by one scale unit, while the gradients still run from y 0 to
    // boxHeight.
    const juce::Rectangle<float> box (0.0f, down ? s : 0.0f, (float) button.getWidth(), boxHeight);
    const auto inner = box.reduced (0.9f * s);

    // Only an idle button, neither toggled nor hovered, gets this desaturated half-alpha underlay
    // beneath the gradient.
    if (! on && ! highlighted)
    {
        g.setColour (c.withMultipliedSaturation (0.1f).withMultipliedAlpha (0.5f));
        g.fillRoundedRectangle (inner, corners.inner * s);
    }

    g.setGradientFill ({ c.withMultipliedAlpha (0.35f), 0.0f, 0.0f,
                         c.withMultipliedAlpha (0.45f), 0.0f, boxHeight, false });
    g.fillRoundedRectangle (inner, corners.inner * s);

    // Even-odd winding makes the two rounded rectangles leave only a ring 1.2 × scale wide, so the
    // rim never covers the body.
    juce::Path rim;
    rim.addRoundedRectangle (box, corners.rimOuter * s);
    rim.addRoundedRectangle (box.reduced (1.2f * s), corners.rimInner * s);
    rim.setUsingNonZeroWinding (false);

    g.setGradientFill ({ c.withMultipliedBrightness (1.9f).withMultipliedAlpha (0.45f), 0.0f, 0.0f,
                         c.withMultipliedBrightness (1.4f).withMultipliedAlpha (0.45f), 0.0f, boxHeight, false });
    g.fillPath (rim);
}

void LookAndFeelCustom::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down)
{
    const auto on = button.getToggleState();
    const auto enabled = button.isEnabled();
    const auto top = scaledPixels (down ? 2.5f : 1.5f);
    const juce::Rectangle<int> area (0, top, button.getWidth(), button.getHeight() - scaledPixels (4.5f));

    const auto offColour = button.findColour (juce::TextButton::textColourOffId);
    const auto onColour = button.findColour (juce::TextButton::textColourOnId);

    auto textColour = offColour;

    // Same order as the background. Disabled text stays in the off colour at full alpha; toggled
    // text takes the on colour; hovered text goes 70 percent of the way toward it.
    if (enabled && on)
        textColour = onColour;
    else if (enabled && highlighted)
        textColour = offColour.interpolatedWith (onColour, 0.7f);

    // A press counts even when the button is disabled; hover counts only when it is enabled.
    const auto strongShadow = on || down || (highlighted && enabled);

    g.setFont (makeBoldFont (15.0f * scale));
    // The stronger shadow is black at alpha 0x4c and the weaker at 0x26, drawn one pixel right and
    // down. The text fits to two lines.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) (strongShadow ? 0x4c : 0x26)));
    g.drawFittedText (button.getButtonText(), area.translated (1, 1), juce::Justification::centred, 2);
    g.setColour (textColour);
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 2);
}

void LookAndFeelCustom::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    const auto s = scale;
    const auto width = button.getWidth();
    const auto height = button.getHeight();
    // Centres the box vertically; the mark square and the text area reuse this top.
    const auto top = (height - scaledPixels (18.5f)) / 2;
    const auto inRadioGroup = button.getRadioGroupId() > 0;

    auto boxColour = button.findColour (juce::TextButton::buttonColourId);

    if (down)
        boxColour = boxColour.darker (0.2f);

    // The box colour's own alpha is replaced by 0x66, after pressing has darkened it. Hover is
    // ignored. Radio buttons get corners of half the button height, which rounds them fully.
    g.setColour (boxColour.withAlpha ((juce::uint8) 0x66));
    g.fillRoundedRectangle (juce::Rectangle<float> (0.0f, (float) top, 18.0f * s, 18.0f * s).reduced (s),
                            inRadioGroup ? (float) (height / 2) : 4.0f * s);

    auto markColour = button.findColour (juce::ToggleButton::textColourId);

    // Only the mark and the text fade when disabled; the box keeps its 0x66 alpha.
    if (! button.isEnabled())
        markColour = markColour.withMultipliedAlpha (disabledAlpha);

    g.setColour (markColour);

    if (button.getToggleState())
    {
        const juce::Rectangle<int> square (0, top, scaledPixels (18.0f), scaledPixels (18.0f));

        // A radio button shows a dot and any other a check, sized from the button height. At
        // height 30 the dot is 8.4 high and the check 12.6.
        if (inRadioGroup)
            drawMark (g, IconCodePoint::circle, 0.28f * (float) height, square);
        else
            drawMark (g, IconCodePoint::check, 0.42f * (float) height, square);
    }

    // The text starts right of the box, keeps the same top and bottom margins, and fits on one
    // line.
    if (button.getButtonText().isNotEmpty())
    {
        const auto left = scaledPixels (24.5f);
        g.setFont (makeSemiBoldFont (16.0f * s));
        g.drawFittedText (button.getButtonText(),
                          { left, top, width - left - 1, height - 2 * top - scaledPixels (2.5f) },
                          juce::Justification::centredLeft, 1);
    }
}

void LookAndFeelCustom::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                      juce::ComboBox& box)
{
    const auto s = scale;
    const auto alpha = box.isEnabled() ? 1.0f : disabledAlpha;

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId).withMultipliedAlpha (alpha));
    // The field is inset 1.5 pixels at top and bottom, unscaled, and its height never goes below
    // zero.
    g.fillRoundedRectangle ({ 0.0f, 1.5f, (float) box.getWidth(), juce::jmax (0.0f, (float) box.getHeight() - 3.0f) },
                            3.0f * s);

    const auto right = (float) width;
    // Builds a down-pointing triangle 6 × scale wide and 5 × scale high whose right corner is 6 ×
    // scale from the right edge. At scale 1 and height 24 its top edge runs from width − 12 to
    // width − 6 at y 10, with the tip at (width − 9, 15).
    const auto arrowTop = ((float) height - 4.0f * s) / 2.0f;

    juce::Path arrow;
    arrow.addTriangle (right - 12.0f * s, arrowTop, right - 6.0f * s, arrowTop, right - 9.0f * s, arrowTop + 5.0f * s);

    // The arrow is at half the text colour's alpha, faded further when disabled.
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (0.5f * alpha));
    g.fillPath (arrow);
}

juce::Font LookAndFeelCustom::getComboBoxFont (juce::ComboBox&)
{
    return makeSemiBoldFont (16.0f * scale);
}

void LookAndFeelCustom::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves room on the right for the arrow and copies the box's justification onto the label.
    label.setBounds (scaledPixels (3.5f), 0,
                     box.getWidth() - scaledPixels (16.5f), box.getHeight() - scaledPixels (2.5f));
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (box.getJustificationType());
}

void LookAndFeelCustom::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto s = scale;
    const auto width = label.getWidth();
    auto textHeight = label.getHeight();

    // Only editable labels get a rounded field behind their text, and their text area loses one
    // pixel of height.
    if (label.isEditableOnSingleClick() || label.isEditableOnDoubleClick())
    {
        g.setColour (label.findColour (juce::Label::backgroundColourId));
        g.fillRoundedRectangle ({ 0.0f, 1.5f * s, (float) width, juce::jmax (0.0f, (float) textHeight - 3.0f * s) },
                                3.0f * s);
        textHeight -= 1;
    }

    g.setColour (label.findColour (juce::Label::textColourId)
                      .withMultipliedAlpha (label.isEnabled() ? 1.0f : disabledAlpha));
    g.setFont (makeSemiBoldFont (16.0f * s));
    // The text is inset on both sides and kept to one line. It is squeezed down to 80 percent
    // width before it is truncated.
    g.drawFittedText (label.getText(), { scaledPixels (4.5f), 0, width - scaledPixels (8.5f), textHeight },
                      label.getJustificationType(), 1, 0.8f);
}

juce::Font LookAndFeelCustom::getLabelFont (juce::Label& label)
{
    // Returns the label's own font, although drawLabel paints with its own semi-bold face instead.
    return label.getFont();
}
