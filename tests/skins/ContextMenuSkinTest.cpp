/*
 * Checks by pixels that LookAndFeelContextMenu paints button text over a shadow and paints no box,
 * frame or fill for buttons, toggles, combo boxes or labels. It also checks that the sizes it
 * hands out are the same at every UI scale. Each test attaches the skin to fresh JUCE components
 * and paints them through the SkinPixels helpers. It then measures ink bounds with colour
 * predicates and detaches the skin before the local skin is destroyed.
 */
#include "skins/LookAndFeelContextMenu.h"

#include "tests/skins/SkinPixels.h"

using namespace SkinPixels;

namespace
{
    // Mid-grey backdrop, so the dark shadow and the light text each stand apart from it and from
    // each other.
    const juce::Colour grey { 0xff808080u };

    // On the grey backdrop a red channel below 0x70 marks shadow and one above 0xe0 marks text;
    // backdrop and most anti-aliased edge pixels match neither.
    bool isShadow (juce::Colour c)   { return c.getRed() < 0x70; }
    bool isText (juce::Colour c)     { return c.getRed() > 0xe0; }
}

TEST (ContextMenuSkin, ButtonTextIsCentredBetweenItsIndentsOverAShadowOnePixelRightAndDown)
{
    LookAndFeelContextMenu skin;
    juce::TextButton button ("Hm");
    button.setLookAndFeel (&skin);
    button.setSize (100, 20);

    // Draws the text alone, neither highlighted nor down, so text and shadow can be measured
    // separately.
    const auto image = paint (100, 20, grey, [&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, false); });
    const auto text = inkBounds (image, isText);
    const auto shadow = inkBounds (image, isShadow);

    // The text area is (7, 4, 86, 12).
    ASSERT_FALSE (text.isEmpty());
    // With the text area (7, 4, 86, 12) the centre is 7 + 86 / 2 = 50 across and 4 + 12 / 2 = 10
    // down.
    EXPECT_NEAR (text.getCentreX(), 50, 1);
    EXPECT_NEAR (text.getCentreY(), 10, 1);
    // The shadow's right and bottom edges lie about one pixel past the text's; the strict check
    // below rules out a shadow exactly under the text, which the tolerance alone would let pass.
    EXPECT_NEAR (shadow.getRight(), text.getRight() + 1, 1);
    EXPECT_NEAR (shadow.getBottom(), text.getBottom() + 1, 1);
    EXPECT_GT (shadow.getRight(), text.getRight());

    // Detaches the skin before the local skin is destroyed.
    button.setLookAndFeel (nullptr);
}

TEST (ContextMenuSkin, ControlsShowNothingButTheirText)
{
    LookAndFeelContextMenu skin;
    juce::TextButton button;
    juce::ToggleButton toggle;
    juce::ComboBox box;
    juce::Label label ({}, "Preset");
    // A red background would show up as ink if the skin painted the label's background colour.
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);

    for (auto* component : std::initializer_list<juce::Component*> { &button, &toggle, &box, &label })
    {
        component->setLookAndFeel (&skin);
        component->setBounds (0, 0, 100, 30);
    }

    // Covers every button state with the toggle both off and on, six cases; the streamed state and
    // flag name a failing one.
    for (auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
        for (bool on : { false, true })
        {
            button.setState (state);
            button.setToggleState (on, juce::dontSendNotification);
            toggle.setToggleState (on, juce::dontSendNotification);
            EXPECT_TRUE (inkBounds (snapshot (button), anyInk()).isEmpty()) << state << on;
            EXPECT_TRUE (inkBounds (snapshot (toggle), anyInk()).isEmpty()) << state << on;
        }

    EXPECT_TRUE (inkBounds (snapshot (box), anyInk()).isEmpty());
    EXPECT_TRUE (inkBounds (snapshot (label), anyInk()).isEmpty());

    for (auto* component : std::initializer_list<juce::Component*> { &button, &toggle, &box, &label })
        component->setLookAndFeel (nullptr);
}

TEST (ContextMenuSkin, ToggleTextStartsAfterTheMissingBoxAndDimsWhenDisabled)
{
    LookAndFeelContextMenu skin;
    juce::ToggleButton toggle ("Hm");
    toggle.setLookAndFeel (&skin);
    toggle.setSize (100, 30);

    for (bool enabled : { true, false })
    {
        toggle.setEnabled (enabled);
        // Painted on a transparent image with no box drawn, so all ink is text, and its left edge
        // should fall near x 27.
        const auto image = paint (100, 30, {}, [&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });
        const auto text = inkBounds (image, anyInk());

        ASSERT_FALSE (text.isEmpty());
        EXPECT_NEAR (text.getX(), 27, 1);

        // Dimming is measured as the highest alpha along the text's middle row: above 0xe0 when
        // enabled, below 0x90 when disabled.
        int maximumAlpha = 0;
        for (int x = text.getX(); x < text.getRight(); ++x)
            maximumAlpha = juce::jmax (maximumAlpha, (int) image.getPixelAt (x, text.getCentreY()).getAlpha());

        if (enabled)
            EXPECT_GT (maximumAlpha, 0xe0);
        else
            EXPECT_LT (maximumAlpha, 0x90);
    }

    toggle.setLookAndFeel (nullptr);
}

TEST (ContextMenuSkin, SizesIgnoreTheScale)
{
    LookAndFeelContextMenu skin;
    juce::ToggleButton toggle ("Show tips");
    juce::ComboBox box;
    juce::Label label;

    for (float scale : uiScales)
    {
        skin.scale = scale;

        // Toggle width is the text width in a font chosen by the toggle's height plus a fixed
        // margin: 12-point and 28 extra at height 20, 13-point and 32 extra at height 40.
        for (auto [height, fontHeight, extra] : { std::tuple { 20, 12.0f, 28 }, std::tuple { 40, 13.0f, 32 } })
        {
            toggle.setSize (10, height);
            skin.changeToggleButtonWidthToFitText (toggle);
            EXPECT_EQ (toggle.getWidth(),
                       (int) std::ceil (juce::Font (fontHeight).getStringWidthFloat ("Show tips")) + extra);
        }

        box.setSize (120, 20);
        // A 20-high combo box gets a 15-pixel font, and its label fills the box inset one pixel on
        // each side: 120 - 2 = 118 by 20 - 2 = 18.
        EXPECT_FLOAT_EQ (skin.getComboBoxFont (box).getHeight(), 15.0f);
        skin.positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 118, 18));

        box.setSize (120, 12);
        // A 12-high box gets a 10.2-pixel font, so the combo font follows the box height while
        // button and label fonts stay at 14.
        EXPECT_NEAR (skin.getComboBoxFont (box).getHeight(), 10.2f, 0.001f);
        EXPECT_FLOAT_EQ (skin.getButtonTextFont().getHeight(), 14.0f);
        EXPECT_FLOAT_EQ (skin.getLabelFont (label).getHeight(), 14.0f);
    }
}
