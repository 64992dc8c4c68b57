/*
 * Tests how the product skin draws toggles, buttons, labels and combo boxes. Most tests record the
 * Graphics calls through record and compare the shapes' bounds and fills and the glyphs' typeface,
 * position, height and colour. The CustomSkinTest fixture owns one skin: attach sets it on a
 * component and sizes the component, so that direct draw calls on the skin see that component. The
 * last test renders real snapshots instead.
 */
#include "skins/IconGlyphs.h"
#include "skins/LookAndFeelCustom.h"

#include "tests/skins/RecordingGraphics.h"
#include "tests/skins/SkinTestImages.h"

#include <gtest/gtest.h>

namespace
{
    const juce::Colour red (0xffff0000), blue (0xff0000ff), green (0xff00ff00);

    // Each edge may differ by at most 0.001, which is enough for scaled float geometry.
    void expectRectNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
    {
        EXPECT_NEAR (actual.getX(), expected.getX(), 1.0e-3f);
        EXPECT_NEAR (actual.getY(), expected.getY(), 1.0e-3f);
        EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1.0e-3f);
        EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1.0e-3f);
    }

    // Keeps the glyphs drawn in one typeface, which separates label text ("Open Sans") from icon
    // marks ("FontAwesome").
    std::vector<RecordingGraphics::Glyph> glyphsInFont (const RecordingGraphics& recording, const juce::String& typefaceName)
    {
        std::vector<RecordingGraphics::Glyph> found;

        for (auto& glyph : recording.glyphs)
            if (glyph.typefaceName == typefaceName)
                found.push_back (glyph);

        return found;
    }

    struct CustomSkinTest : ::testing::Test
    {
        LookAndFeelCustom skin;

        // Sets the skin before the size, so the component is sized with the skin already attached.
        template <typename ComponentType>
        void attach (ComponentType& component, int width, int height)
        {
            component.setLookAndFeel (&skin);
            component.setSize (width, height);
        }
    };
}

TEST_F (CustomSkinTest, ToggleBoxMarkAndTextFollowTheScale)
{
    struct ScaleCase { float scale; int boxSize; float fill; float textLeft; };
    // At scale 1.25 the box is 23, so top = (40 - 23) / 2 = 8 by integer division, and the fill is
    // expected at (1.25, 9.25, 20, 20). The text starts at 24 times the scale.
    const ScaleCase cases[] = { { 1.0f, 18, 16.0f, 24.0f }, { 1.25f, 23, 20.0f, 30.0f }, { 1.5f, 27, 24.0f, 36.0f } };

    juce::ToggleButton toggle ("Hi");
    attach (toggle, 200, 40);
    toggle.setToggleState (true, juce::dontSendNotification);
    toggle.setColour (juce::ToggleButton::textColourId, red);

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        skin.scale = c.scale;
        const auto top = (float) ((40 - c.boxSize) / 2);
        const auto recording = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });

        ASSERT_FALSE (recording.shapes.empty());
        expectRectNear (recording.shapes[0].bounds, { c.scale, top + c.scale, c.fill, c.fill });
        // The box fill's alpha must be 0x66.
        EXPECT_EQ (recording.shapes[0].fill.colour.getAlpha(), 0x66);

        const auto text = glyphsInFont (recording, "Open Sans");
        // "Hi" gives two text glyphs.
        ASSERT_EQ (text.size(), 2u);
        EXPECT_FLOAT_EQ (text[0].position.x, c.textLeft);
        EXPECT_FLOAT_EQ (text[0].fontHeight, 16.0f * c.scale);
    }
}

TEST_F (CustomSkinTest, ToggleMarkIsACheckOrARadioDotCentredOnTheBoxAtAnyHeight)
{
    // A tall toggle's mark is wider than its box; it must still be drawn.
    struct MarkCase { int radioGroup; int height; float heightFactor; juce::juce_wchar codePoint; };
    // A check mark 0xf00c is sized at 0.42 of the height and a radio dot 0xf111 at 0.28. At height
    // 90 the check is 37.8 high.
    const MarkCase cases[] = { { 0, 30, 0.42f, 0xf00c }, { 0, 90, 0.42f, 0xf00c },
                               { 1, 30, 0.28f, 0xf111 }, { 1, 90, 0.28f, 0xf111 } };

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.radioGroup) + " " + juce::String (c.height));
        juce::ToggleButton toggle;
        attach (toggle, 120, c.height);
        toggle.setRadioGroupId (c.radioGroup);
        toggle.setToggleState (true, juce::dontSendNotification);

        const auto recording = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });
        const auto marks = glyphsInFont (recording, "FontAwesome");

        ASSERT_EQ (marks.size(), 1u);
        EXPECT_FLOAT_EQ (marks[0].fontHeight, c.heightFactor * (float) c.height);

        // The mark's advance is measured with the same icon font, so its centre x must land within
        // half a pixel of 9.
        const auto advance = makeIconFont (marks[0].fontHeight).getStringWidthFloat (juce::String::charToString (c.codePoint));
        EXPECT_NEAR (marks[0].position.x + advance / 2.0f, 9.0f, 0.5f);
    }
}

TEST_F (CustomSkinTest, DisabledToggleDimsItsMarkAndTextButNotItsBox)
{
    juce::ToggleButton toggle ("Hi");
    attach (toggle, 200, 30);
    toggle.setToggleState (true, juce::dontSendNotification);
    toggle.setEnabled (false);

    const auto recording = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });

    // The box keeps its 0x66 alpha when disabled. The three glyphs are the mark and "Hi", all
    // white at 0.3 alpha.
    EXPECT_EQ (recording.shapes[0].fill.colour.getAlpha(), 0x66);
    ASSERT_EQ (recording.glyphs.size(), 3u);

    for (auto& glyph : recording.glyphs)
        EXPECT_EQ (glyph.colour, juce::Colours::white.withMultipliedAlpha (0.3f));
}

TEST_F (CustomSkinTest, ButtonBackgroundColourAndLayersFollowTheButtonState)
{
    const auto offColour = juce::Colour (0xff3d454c), onColour = juce::Colour (0xff99ccff);

    struct StateCase { bool on, highlighted, enabled; juce::Colour base; size_t layers; };
    // Highlighting an off button blends its base halfway to the on colour. A disabled button falls
    // back to the off colour. Only the plain off, enabled state adds a third layer.
    const StateCase cases[] =
    {
        { false, false, true,  offColour, 3 },   // the flat desaturated fill under the gradient
        { false, true,  true,  offColour.interpolatedWith (onColour, 0.5f), 2 },
        { true,  false, true,  onColour, 2 },
        { true,  false, false, offColour, 2 },
        { false, true,  false, offColour, 2 },
    };

    juce::TextButton button;
    attach (button, 100, 30);

    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.on ? "on " : "off ") + (c.highlighted ? "highlighted " : "") + (c.enabled ? "" : "disabled"));
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        const auto recording = record ([&] (juce::Graphics& g)
                                       { skin.drawButtonBackground (g, button, {}, c.highlighted, false); });

        ASSERT_EQ (recording.shapes.size(), c.layers);
        // The gradient is the second-to-last shape in every state, and its first colour is the
        // base at 0.35 alpha.
        const auto& gradient = recording.shapes[c.layers - 2].fill.gradient;
        ASSERT_NE (gradient, nullptr);
        EXPECT_EQ (gradient->getColour (0), c.base.withMultipliedAlpha (0.35f));
    }
}

TEST_F (CustomSkinTest, PressedButtonBoxMovesDownByTheScale)
{
    juce::TextButton button;
    attach (button, 100, 30);

    for (auto scale : { 1.0f, 1.25f, 1.5f })
    {
        skin.scale = scale;
        const auto up = record ([&] (juce::Graphics& g) { skin.drawButtonBackground (g, button, {}, false, false); });
        const auto down = record ([&] (juce::Graphics& g) { skin.drawButtonBackground (g, button, {}, false, true); });

        // The box height is truncated: at scale 1.25, 30 - 2.5 = 27.5 becomes 27. Pressing shifts
        // the last shape down by the scale and keeps its height.
        const auto boxHeight = (float) (int) (30.0f - 2.0f * scale);
        expectRectNear (up.shapes.back().bounds, { 0.0f, 0.0f, 100.0f, boxHeight });
        expectRectNear (down.shapes.back().bounds, { 0.0f, scale, 100.0f, boxHeight });
    }
}

TEST_F (CustomSkinTest, ButtonTextShadowAndColourFollowTheButtonState)
{
    // The shadow is strong when the button is on, highlighted and enabled, or down; otherwise it
    // is faint. A highlighted, enabled button moves its text 70 percent toward the on colour.
    // Disabled buttons keep the off text even when on.
    const auto offText = juce::Colour (0xe67a8999), onText = juce::Colour (0xe6ffffff);
    const auto strong = juce::Colours::black.withAlpha ((juce::uint8) 0x4c);
    const auto faint = juce::Colours::black.withAlpha ((juce::uint8) 0x26);

    struct StateCase { bool on, highlighted, down, enabled; juce::Colour shadow, text; };
    const StateCase cases[] =
    {
        { false, false, false, true,  faint,  offText },
        { false, true,  false, true,  strong, offText.interpolatedWith (onText, 0.7f) },
        { false, true,  false, false, faint,  offText },
        { true,  false, false, true,  strong, onText },
        { true,  false, false, false, strong, offText },
        { false, false, true,  true,  strong, offText },
    };

    juce::TextButton button ("Go");
    attach (button, 100, 30);

    for (auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        const auto recording = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, c.highlighted, c.down); });
        const auto shadow = recording.glyphsIn (c.shadow);
        const auto text = recording.glyphsIn (c.text);

        // "Go" draws two glyphs in each colour. The shadow sits one pixel right of and below the
        // text, at font height 15.
        ASSERT_EQ (shadow.size(), 2u);
        ASSERT_EQ (text.size(), 2u);
        EXPECT_FLOAT_EQ (shadow[0].position.x - text[0].position.x, 1.0f);
        EXPECT_FLOAT_EQ (shadow[0].position.y - text[0].position.y, 1.0f);
        EXPECT_FLOAT_EQ (text[0].fontHeight, 15.0f);
    }
}

TEST_F (CustomSkinTest, OnlyEditableLabelsGetABackgroundBox)
{
    juce::Label label ({}, "42 Hz");
    attach (label, 80, 24);
    skin.scale = 1.5f;

    // A label that cannot be edited draws no shapes at all.
    EXPECT_TRUE (record ([&] (juce::Graphics& g) { skin.drawLabel (g, label); }).shapes.empty());

    label.setEditable (false, true);
    const auto recording = record ([&] (juce::Graphics& g) { skin.drawLabel (g, label); });

    ASSERT_EQ (recording.shapes.size(), 1u);
    // At scale 1.5 the box is inset by 2.25 top and bottom, so it is 24 - 4.5 = 19.5 high.
    expectRectNear (recording.shapes[0].bounds, { 0.0f, 2.25f, 80.0f, 19.5f });
    EXPECT_EQ (recording.shapes[0].fill.colour, juce::Colour (0xff141414));
}

TEST_F (CustomSkinTest, DisabledComboBoxIsDrawnAtThirtyPercent)
{
    juce::ComboBox box;
    attach (box, 120, 24);
    box.setColour (juce::ComboBox::backgroundColourId, red);
    box.setColour (juce::ComboBox::textColourId, green);

    for (auto enabled : { true, false })
    {
        box.setEnabled (enabled);
        // The enabled flag also chooses the button-down argument.
        const auto recording = record ([&] (juce::Graphics& g)
                                       { skin.drawComboBox (g, 120, 24, ! enabled, 0, 0, 120, 24, box); });
        const auto factor = enabled ? 1.0f : 0.3f;

        ASSERT_EQ (recording.shapes.size(), 2u);
        // The background is inset to y 1.5 and 21 high. The arrow at (108, 10, 6, 5) takes the
        // text colour at half alpha. Disabling multiplies both alphas by 0.3.
        expectRectNear (recording.shapes[0].bounds, { 0.0f, 1.5f, 120.0f, 21.0f });
        EXPECT_EQ (recording.shapes[0].fill.colour, red.withMultipliedAlpha (factor));
        expectRectNear (recording.shapes[1].bounds, { 108.0f, 10.0f, 6.0f, 5.0f });
        EXPECT_EQ (recording.shapes[1].fill.colour, green.withMultipliedAlpha (0.5f * factor));
    }
}

TEST_F (CustomSkinTest, RendersButtonsAndTogglesInTheProductLook)
{
    juce::TextButton onButton ("On");
    attach (onButton, 80, 30);
    onButton.setToggleState (true, juce::dontSendNotification);

    juce::ToggleButton check, radio;
    attach (check, 60, 30);
    attach (radio, 60, 30);
    radio.setRadioGroupId (1);

    // An on button is tinted with the accent blue; a radio box is round, a check box square-cornered.
    const auto buttonImage = onButton.createComponentSnapshot (onButton.getLocalBounds());
    // The pixel at (10, 12) must show the on button's blue tint, more blue than red.
    const auto centre = buttonImage.getPixelAt (10, 12);
    EXPECT_GT (centre.getBlue(), centre.getRed());
    EXPECT_GT (centre.getAlpha(), 0x40);

    // An 18-pixel box in a 30-pixel toggle starts at row 6. Pixel (2, 8) near its corner has ink
    // for the square check box and none for the round radio box.
    const auto top = (30 - 18) / 2;
    EXPECT_GT (check.createComponentSnapshot (check.getLocalBounds()).getPixelAt (2, top + 2).getAlpha(), 0x30);
    EXPECT_EQ (radio.createComponentSnapshot (radio.getLocalBounds()).getPixelAt (2, top + 2).getAlpha(), 0);
}
