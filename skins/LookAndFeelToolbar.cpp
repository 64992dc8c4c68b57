/*
 * Draws the toolbar's buttons, toggles, combo boxes, text fields and labels in the skin typeface.
 * Every box is drawToolbarButtonBox's three stacked gradient layers, built from the component's
 * button colour. A box darkens when pressed and dims when disabled. Text is drawn twice, a shadow
 * colour first and the text over it. Colours come from the toolbar table set in the constructor.
 */
#include "skins/LookAndFeelToolbar.h"

#include "skins/SkinColourTables.h"
#include "skins/SkinTypeface.h"

#include "editor/FontMakers.h"

namespace
{
    /** One layer of the toolbar box: brightness factors of its gradient's ends
        (times the base colour) and where the gradient and the rectangle lie,
        in pixels from the box's edges. */
    struct BoxLayer
    {
        // Factors for withMultipliedBrightness at the gradient's top and bottom ends.
        float topBrightness, bottomBrightness;
        // The gradient starts gradientTop pixels from the top and ends gradientBottomInset pixels
        // above the bottom.
        float gradientTop, gradientBottomInset;
        // The rectangle's origin, and how much narrower and shorter it is than the box.
        float left, top, widthInset, heightInset;
    };

    // Each layer is drawn over the last. For a 40 by 20 box the face fills x 2 to 38 and y 2 to
    // 19. The first entry is treated as the outer edge when disabled.
    constexpr BoxLayer boxLayers[] =
    {
        { 0.52f, 0.34f,  1.0f, 1.0f,  1.0f, 1.0f, 2.0f, 1.0f },   // outer edge, dark along bottom and right
        { 1.00f, 0.70f,  1.0f, 3.0f,  1.0f, 1.0f, 4.0f, 2.0f },   // highlight, bright along top and left
        { 0.64f, 0.36f,  2.0f, 3.0f,  2.0f, 2.0f, 4.0f, 3.0f },   // face
    };

    // Applied after the layer's own factor, to both ends of every layer: a face top of 0.64
    // becomes about 0.45 of the base brightness.
    constexpr float pressedBrightness = 0.7f;
    // Applied once more on disabled boxes, to alpha or to brightness as drawToolbarButtonBox
    // chooses.
    constexpr float disabledDimming = 0.5f;
}

LookAndFeelToolbar::LookAndFeelToolbar()
{
    applySkinColours (*this, getSkinColourTable (SkinColourTable::toolbar));
}

// Every font this skin resolves gets the skin typeface, whatever name or style it asks for.
juce::Typeface::Ptr LookAndFeelToolbar::getTypefaceForFont (const juce::Font&)
{
    return getSkinTypeface();
}

juce::Font LookAndFeelToolbar::getButtonTextFont()
{
    // The height here is a fixed 14. drawButtonText resets it to 14 x scale, so a subclass's face
    // keeps its style but not its size.
    return makeRegularFont (14.0f);
}

void LookAndFeelToolbar::drawToolbarButtonBox (juce::Graphics& g, bool pressed, bool enabled, juce::Colour base,
                                               float width, float height)
{
    for (auto& layer : boxLayers)
    {
        auto top = base.withMultipliedBrightness (layer.topBrightness);
        auto bottom = base.withMultipliedBrightness (layer.bottomBrightness);

        if (pressed)
        {
            top = top.withMultipliedBrightness (pressedBrightness);
            bottom = bottom.withMultipliedBrightness (pressedBrightness);
        }

        if (! enabled)
        {
            // The outer edge fades; everything else darkens.
            top = &layer == boxLayers ? top.withMultipliedAlpha (disabledDimming)
                                      : top.withMultipliedBrightness (disabledDimming);
            // The bottom end darkens on every layer, the outer edge's included.
            bottom = bottom.withMultipliedBrightness (disabledDimming);
        }

        g.setGradientFill ({ top, 0.0f, layer.gradientTop, bottom, 0.0f, height - layer.gradientBottomInset, false });
        // The corner radius scales, but the layer insets stay in unscaled pixels.
        g.fillRoundedRectangle (layer.left, layer.top, width - layer.widthInset, height - layer.heightInset, 3.0f * scale);
    }
}

// The indent is 30% of the height, capped at 4: a 10-pixel button gets 3 and a 24-pixel one gets
// 4. One pixel is kept at each side.
juce::Rectangle<int> LookAndFeelToolbar::getButtonTextArea (const juce::Button& button)
{
    const auto height = button.getHeight();
    const auto indent = juce::jmin (4, juce::roundToInt ((float) height * 0.3f));
    return { 1, indent, button.getWidth() - 2, height - 2 * indent };
}

juce::Colour LookAndFeelToolbar::getButtonTextColour (const juce::Button& button)
{
    // Takes the on or off text colour from the toggle state, at half alpha when disabled.
    const auto colourId = button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId;
    return button.findColour (colourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
}

void LookAndFeelToolbar::drawTextWithShadow (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                                             juce::Colour shadowColour, juce::Colour textColour)
{
    g.setColour (shadowColour);
    // The shadow goes one pixel right and down, then the text is drawn over it; both are centred
    // on up to two lines.
    g.drawFittedText (text, area.translated (1, 1), juce::Justification::centred, 2, 0.0f);
    g.setColour (textColour);
    g.drawFittedText (text, area, juce::Justification::centred, 2, 0.0f);
}

void LookAndFeelToolbar::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool, bool down)
{
    // The highlighted state is not read, so a box looks the same under the mouse.
    drawToolbarButtonBox (g, down, button.isEnabled(), button.findColour (juce::TextButton::buttonColourId),
                          (float) button.getWidth(), (float) button.getHeight());
}

void LookAndFeelToolbar::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    auto font = getButtonTextFont();
    font.setHeight (14.0f * scale);
    g.setFont (font);
    drawTextWithShadow (g, button.getButtonText(), getButtonTextArea (button),
                        juce::Colour (textShadowColour), getButtonTextColour (button));
}

void LookAndFeelToolbar::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool down)
{
    // A toggle that is on draws as a pressed box, so on and held look alike.
    drawToolbarButtonBox (g, down || button.getToggleState(), button.isEnabled(),
                          button.findColour (juce::TextButton::buttonColourId),
                          (float) button.getWidth(), (float) button.getHeight());

    // Keeps the context's current face and sets only its height, unlike drawButtonText.
    g.setFont (14.0f * scale);
    drawTextWithShadow (g, button.getButtonText(), getButtonTextArea (button),
                        juce::Colour (textShadowColour), getButtonTextColour (button));
}

void LookAndFeelToolbar::changeToggleButtonWidthToFitText (juce::ToggleButton& button)
{
    const auto height = button.getHeight();
    // Measured in a default font of 13 or 60% of the height, whichever is smaller. The width adds
    // 8, plus the height capped at 24: a 20-pixel toggle with 50 pixels of text gets 50 + 8 + 20 =
    // 78.
    const juce::Font font (juce::jmin (13.0f, 0.6f * (float) height));
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (button.getButtonText()));

    button.setSize (textWidth + 8 + juce::jmin (24, height), height);
}

void LookAndFeelToolbar::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    // The corner radius is a fixed 2, unscaled.
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 2.0f);
}

void LookAndFeelToolbar::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // A disabled editor gets no outline or bevel.
    if (! editor.isEnabled())
        return;

    const auto shadow = editor.findColour (juce::TextEditor::shadowColourId);

    // A focused, editable editor gets a 2-pixel frame in the focus colour and a 4-pixel bevel at
    // 75% shadow alpha. Any other editor gets a 1-pixel outline and a 3-pixel bevel at full alpha.
    // Both bevels run two pixels below the editor's height.
    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
    {
        g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
        g.drawRect (0, 0, width, height, 2);
        drawBevel (g, 0, 0, width, height + 2, 4, shadow.withMultipliedAlpha (0.75f), shadow.withMultipliedAlpha (0.75f));
    }
    else
    {
        g.setColour (editor.findColour (juce::TextEditor::outlineColourId));
        g.drawRect (0, 0, width, height, 1);
        drawBevel (g, 0, 0, width, height + 2, 3, shadow, shadow);
    }
}

void LookAndFeelToolbar::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                       juce::ComboBox& box)
{
    // Always drawn unpressed, whatever the down argument.
    drawToolbarButtonBox (g, false, box.isEnabled(), box.findColour (juce::TextButton::buttonColourId),
                          (float) width, (float) height);

    // The box's list is drawn by this skin: it takes the background of the box painted last.
    setColour (juce::PopupMenu::backgroundColourId, box.findColour (juce::PopupMenu::backgroundColourId));
}

juce::Font LookAndFeelToolbar::getComboBoxFont (juce::ComboBox&)
{
    return makeRegularFont (14.0f * scale);
}

juce::Label* LookAndFeelToolbar::createComboBoxTextBox (juce::ComboBox&)
{
    // A plain label, which this skin's drawLabel paints.
    return new juce::Label();
}

void LookAndFeelToolbar::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Starts 8.5 scaled pixels from the left and is 16.5 narrower than the box, one pixel in at
    // top and bottom.
    label.setBounds (scaledPixels (8.5f), 1, box.getWidth() - scaledPixels (16.5f), box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));
}

void LookAndFeelToolbar::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));

    if (label.isBeingEdited())
        return;

    // A disabled label draws both passes at half alpha.
    const auto alpha = label.isEnabled() ? 1.0f : 0.5f;
    const auto font = getLabelFont (label);
    // As many lines as whole font heights fit, at least one: a 40-pixel label with a 14-pixel font
    // allows 2.
    const auto maxLines = juce::jmax (1, (int) ((float) label.getHeight() / font.getHeight()));

    g.setFont (font);

    // Unlike drawTextWithShadow, the shadow pass uses the same bounds, so the text is drawn right
    // over it.
    for (auto colour : { juce::Colour (textShadowColour), label.findColour (juce::Label::textColourId) })
    {
        g.setColour (colour.withMultipliedAlpha (alpha));
        g.drawFittedText (label.getText(), label.getLocalBounds(), label.getJustificationType(), maxLines,
                          label.getMinimumHorizontalScale());
    }
}

juce::Font LookAndFeelToolbar::getLabelFont (juce::Label&)
{
    return makeRegularFont (14.0f * scale);
}

// Draws an A/B toggle: the box, pressed only while held, then A and B set 5.5 scaled pixels either
// side of centre. aIsBright, not the toggle state, picks which letter is bright.
void LookAndFeelToolbar::drawStateLetters (juce::Graphics& g, juce::ToggleButton& button, bool down, bool aIsBright)
{
    const auto enabled = button.isEnabled();

    drawToolbarButtonBox (g, down, enabled, button.findColour (juce::TextButton::buttonColourId),
                          (float) button.getWidth(), (float) button.getHeight());

    // Dim is the design's byte for half alpha (JUCE 7 would round 127.5 up).
    const auto bright = juce::Colours::white.withMultipliedAlpha (enabled ? 1.0f : 0.5f);
    const auto dim = juce::Colours::white.withAlpha ((juce::uint8) (enabled ? 0x7f : 0x40));
    const auto offset = scaledPixels (5.5f);
    const auto area = getButtonTextArea (button);

    g.setFont (14.0f * scale);
    drawTextWithShadow (g, "A", area.translated (-offset, 0), juce::Colour (textShadowColour), aIsBright ? bright : dim);
    drawTextWithShadow (g, "B", area.translated (offset, 0), juce::Colour (textShadowColour), aIsBright ? dim : bright);
}
