/*
 * Checks the toolbar skins through recorded drawing: the three gradient layers of a button box,
 * when toggles look pressed, shadowed and dimmed texts, the combo box's menu colour and toggle
 * width fitting. It also covers the symbol variant, whose glyph size, colour, shadow and press
 * offset follow icon and state, and the AB and BA variants that draw two letters. Helpers turn a
 * recording into box colours and a pressed or not answer, and glyphsIn separates shadows from
 * faces by their exact colour.
 */
#include "skins/IconGlyphs.h"
#include "skins/LookAndFeelToolbar.h"
#include "skins/LookAndFeelToolbarAB.h"
#include "skins/LookAndFeelToolbarSymbol.h"

#include "tests/skins/RecordingGraphics.h"

#include <gtest/gtest.h>

namespace
{
    // The exact shadow colours each skin uses, so glyphsIn can pick shadows apart from faces.
    const juce::Colour textShadow (0x55000000), symbolShadow (0x99000000), iconShadow (0x26000000);
    const juce::Colour orange (0xffffa500);

    juce::String iconText (juce::juce_wchar codePoint)
    {
        return juce::String::charToString (codePoint);
    }

    /** The six gradient colours of a recorded toolbar box, top then bottom of each layer. */
    std::vector<juce::Colour> boxColours (const RecordingGraphics& recording)
    {
        // Assumes the first three recorded shapes are gradient fills; at() throws if fewer were
        // drawn.
        std::vector<juce::Colour> colours;

        for (size_t layer = 0; layer < 3; ++layer)
        {
            const auto& gradient = recording.shapes.at (layer).fill.gradient;
            // Indices 0 and 1 give the colours at the first and last gradient stops.
            colours.push_back (gradient->getColour (0));
            colours.push_back (gradient->getColour (1));
        }

        return colours;
    }

    RecordingGraphics recordBox (LookAndFeelToolbar& skin, bool pressed, bool enabled)
    {
        // Every box uses the same grey base and a 60 by 24 size, so brightness comparisons across
        // calls are meaningful.
        return record ([&] (juce::Graphics& g)
                       { skin.drawToolbarButtonBox (g, pressed, enabled, juce::Colour (0xff666666), 60.0f, 24.0f); });
    }

    // The grey base has brightness 0.4, which 0.7 darkens to 0.28; the 0.35 threshold lies between
    // the two.
    bool isPressedBox (const RecordingGraphics& recording)
    {
        // The highlight layer's top is the base colour itself, 0.7 times as bright when pressed.
        return boxColours (recording)[2].getBrightness() < 0.35f;
    }
}

TEST (ToolbarSkin, BoxLayersDarkenWhenPressedAndDimWhenDisabled)
{
    LookAndFeelToolbar skin;
    skin.scale = 1.5f;

    const auto normal = recordBox (skin, false, true);
    const auto pressed = boxColours (recordBox (skin, true, true));
    const auto disabled = boxColours (recordBox (skin, false, false));
    const auto colours = boxColours (normal);

    ASSERT_EQ (normal.shapes.size(), 3u);
    // At scale 1.5 the layers are offset and shrunk from the 60 by 24 box as listed, with the
    // highlight layer one pixel further in.
    EXPECT_EQ (normal.shapes[0].bounds, juce::Rectangle<float> (1.0f, 1.0f, 58.0f, 23.0f));
    EXPECT_EQ (normal.shapes[1].bounds, juce::Rectangle<float> (1.0f, 1.0f, 56.0f, 22.0f));
    EXPECT_EQ (normal.shapes[2].bounds, juce::Rectangle<float> (2.0f, 2.0f, 56.0f, 21.0f));
    EXPECT_EQ (colours[2], juce::Colour (0xff666666));

    // Brightness of each gradient colour relative to the 0.4 base, in the order boxColours
    // returns; the third is the base itself.
    const float brightness[] = { 0.52f, 0.34f, 1.0f, 0.7f, 0.64f, 0.36f };

    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_NEAR (colours[i].getBrightness(), 0.4f * brightness[i], 0.005f) << i;
        EXPECT_NEAR (pressed[i].getBrightness(), 0.7f * colours[i].getBrightness(), 0.005f) << i;

        // Only the first colour is dimmed through alpha; the others are dimmed through brightness.
        if (i == 0)
            EXPECT_EQ (disabled[i], colours[i].withMultipliedAlpha (0.5f));
        else
            EXPECT_NEAR (disabled[i].getBrightness(), 0.5f * colours[i].getBrightness(), 0.005f) << i;
    }
}

TEST (ToolbarSkin, TogglesLookPressedWhileOnOrHeldAndCombosNever)
{
    LookAndFeelToolbar skin;
    juce::ToggleButton toggle ("Copy");
    toggle.setLookAndFeel (&skin);
    toggle.setSize (60, 24);

    struct ToggleCase { bool on, highlighted, down, pressedLook; };
    // Highlight alone never gives the pressed look; being on or held does.
    const ToggleCase cases[] = { { false, false, false, false }, { false, true, false, false },
                                 { true, false, false, true }, { false, false, true, true } };

    for (auto& c : cases)
    {
        toggle.setToggleState (c.on, juce::dontSendNotification);
        EXPECT_EQ (isPressedBox (record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, c.highlighted, c.down); })),
                   c.pressedLook);
    }

    juce::ComboBox box;
    box.setLookAndFeel (&skin);
    box.setSize (120, 24);
    // Even with isButtonDown true the combo box draws an unpressed box.
    EXPECT_FALSE (isPressedBox (record ([&] (juce::Graphics& g) { skin.drawComboBox (g, 120, 24, true, 0, 0, 120, 24, box); })));
}

TEST (ToolbarSkin, TextsAreScaledOverAShadowAndDimmedWhenDisabled)
{
    LookAndFeelToolbar skin;
    skin.scale = 1.5f;
    // The reported font is 14 at scale 1.5, while drawn text is 21, that is 14 times 1.5.
    EXPECT_FLOAT_EQ (skin.getButtonTextFont().getHeight(), 14.0f);

    juce::TextButton button ("Save");
    button.setLookAndFeel (&skin);
    button.setSize (80, 24);

    for (auto enabled : { true, false })
    {
        button.setEnabled (enabled);
        const auto recording = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, false); });
        const auto shadow = recording.glyphsIn (textShadow);
        // Disabled text is white at half alpha, while the shadow colour is the same in both
        // states.
        const auto text = recording.glyphsIn (juce::Colours::white.withMultipliedAlpha (enabled ? 1.0f : 0.5f));

        // Four glyphs each, one per letter of the four-letter text, with every shadow letter
        // matched to a face.
        ASSERT_EQ (shadow.size(), 4u);
        ASSERT_EQ (text.size(), 4u);
        EXPECT_FLOAT_EQ (text[0].fontHeight, 21.0f);
        EXPECT_EQ (shadow[0].position, text[0].position.translated (1.0f, 1.0f));
    }

    juce::Label label ({}, "Preset");
    label.setLookAndFeel (&skin);
    label.setSize (80, 24);
    const auto labelText = record ([&] (juce::Graphics& g) { skin.drawLabel (g, label); });
    const auto labelShadow = labelText.glyphsIn (textShadow);

    ASSERT_FALSE (labelShadow.empty());
    // For labels the shadow lies at the same position as the text, not offset as on buttons.
    EXPECT_EQ (labelShadow[0].position, labelText.glyphsIn (juce::Colours::white)[0].position);
    EXPECT_FLOAT_EQ (labelShadow[0].fontHeight, 21.0f);

    label.showEditor();
    // While the editor is showing, drawLabel draws no text.
    EXPECT_TRUE (record ([&] (juce::Graphics& g) { skin.drawLabel (g, label); }).glyphs.empty());
}

TEST (ToolbarSkin, PaintingAComboBoxCopiesItsMenuBackgroundIntoTheSkin)
{
    LookAndFeelToolbar skin;
    juce::ComboBox plain, red;
    plain.setLookAndFeel (&skin);
    red.setLookAndFeel (&skin);
    red.setColour (juce::PopupMenu::backgroundColourId, juce::Colours::red);

    const auto paint = [&] (juce::ComboBox& box)
    {
        record ([&] (juce::Graphics& g) { skin.drawComboBox (g, 100, 24, false, 0, 0, 100, 24, box); });
        return skin.findColour (juce::PopupMenu::backgroundColourId);
    };

    EXPECT_EQ (paint (plain), juce::Colour (0xff323232));
    EXPECT_EQ (paint (red), juce::Colours::red);
    // The plain box has no colour of its own, so it resolves through the skin, which still holds
    // red from the previous box.
    EXPECT_EQ (paint (plain), juce::Colours::red);
}

TEST (ToolbarSkin, ToggleWidthFitsItsTextAtAnyScale)
{
    LookAndFeelToolbar skin;
    skin.scale = 1.5f;
    juce::ToggleButton toggle ("Compare");
    toggle.setLookAndFeel (&skin);
    toggle.setBounds (10, 5, 10, 30);

    skin.changeToggleButtonWidthToFitText (toggle);

    const auto textWidth = (int) std::ceil (juce::Font (13.0f).getStringWidthFloat ("Compare"));
    // Position and height stay; the width is the 13 point text width rounded up plus 32, even
    // though scale is 1.5.
    EXPECT_EQ (toggle.getBounds(), juce::Rectangle<int> (10, 5, textWidth + 32, 30));
}

TEST (ToolbarSymbolSkin, ToggleGlyphSizeAndColourFollowTheIconAndState)
{
    LookAndFeelToolbarSymbol skin;
    skin.scale = 1.25f;
    juce::ToggleButton button;
    button.setLookAndFeel (&skin);
    button.setSize (30, 24);
    button.setColour (juce::TextButton::textColourOnId, orange);

    struct GlyphCase { juce::juce_wchar codePoint; bool on, enabled; float height; juce::Colour colour; };
    // Caret-up and arrow-left draw at 12.5, the others at 15.5, at scale 1.25; an on glyph takes
    // the button's on text colour, at half alpha when disabled.
    const GlyphCase cases[] =
    {
        { IconCodePoint::caretUp,   false, true,  12.5f, juce::Colours::white },
        { IconCodePoint::arrowLeft, false, true,  12.5f, juce::Colours::white },
        { IconCodePoint::caretDown, false, true,  15.5f, juce::Colours::white },
        { IconCodePoint::question,  true,  true,  15.5f, orange },
        { IconCodePoint::question,  true,  false, 15.5f, orange.withAlpha ((juce::uint8) 0x80) },
    };

    for (auto& c : cases)
    {
        button.setButtonText (iconText (c.codePoint));
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        const auto recording = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, button, false, false); });
        const auto glyph = recording.glyphsIn (c.colour);

        ASSERT_EQ (glyph.size(), 1u) << (int) c.codePoint;
        EXPECT_FLOAT_EQ (glyph[0].fontHeight, c.height);
        EXPECT_EQ (glyph[0].typefaceName, "FontAwesome");
        // Every glyph has a shadow one pixel right and down.
        EXPECT_EQ (recording.glyphsIn (symbolShadow).at (0).position, glyph[0].position.translated (1.0f, 1.0f));
    }

    // Held down without being on: a pressed box, the off colour, and the glyph stays put.
    button.setToggleState (false, juce::dontSendNotification);
    button.setEnabled (true);
    const auto up = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, button, false, false); });
    const auto down = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, button, false, true); });

    EXPECT_TRUE (isPressedBox (down));
    EXPECT_EQ (down.glyphsIn (juce::Colours::white).at (0).position, up.glyphsIn (juce::Colours::white).at (0).position);
}

TEST (ToolbarSymbolSkin, TextButtonGlyphFollowsHoverPressAndToggle)
{
    LookAndFeelToolbarSymbol skin;
    juce::TextButton button (iconText (IconCodePoint::desktop));
    button.setLookAndFeel (&skin);
    button.setSize (30, 22);

    struct StateCase { bool on, highlighted, down, enabled; juce::uint8 alpha; bool shadow; };
    // At rest the glyph is faint with a shadow; highlight brightens it and drops the shadow unless
    // disabled; on or held makes it opaque with no shadow.
    const StateCase cases[] =
    {
        { false, false, false, true,  0x59, true },
        { false, true,  false, true,  0xe6, false },
        { false, true,  false, false, 0xe6, true },
        { true,  false, false, true,  0xff, false },
        { false, false, true,  true,  0xff, false },
    };

    // The resting glyph on a 30 by 22 button is 11 high and gives the reference position for the
    // press offset.
    const auto rest = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, false); })
                          .glyphsIn (juce::Colours::white.withAlpha ((juce::uint8) 0x59)).at (0);
    EXPECT_FLOAT_EQ (rest.fontHeight, 11.0f);

    for (auto& c : cases)
    {
        button.setToggleState (c.on, juce::dontSendNotification);
        button.setEnabled (c.enabled);

        const auto recording = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, c.highlighted, c.down); });
        const auto glyph = recording.glyphsIn (juce::Colours::white.withAlpha (c.alpha));

        ASSERT_EQ (glyph.size(), 1u);
        EXPECT_EQ (recording.glyphsIn (iconShadow).size(), c.shadow ? 1u : 0u);
        // At scale 1 a held glyph sits one pixel lower.
        EXPECT_EQ (glyph[0].position.y - rest.position.y, c.down ? 1.0f : 0.0f);
    }

    // The glyph stops growing at 18 x scale, and a press moves it by 1.5 x scale, truncated.
    button.setSize (40, 60);
    skin.scale = 1.5f;
    // A pressed draw has no shadow, so its face is glyph 0, while the released face follows its
    // shadow as glyph 1.
    const auto pressed = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, true); }).glyphs.at (0);
    const auto released = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, false); }).glyphs.at (1);
    // 27 is 18 times 1.5, reached on the 60 high button.
    EXPECT_FLOAT_EQ (pressed.fontHeight, 27.0f);
    EXPECT_FLOAT_EQ (pressed.position.y - released.position.y, 2.0f);
}

TEST (ToolbarStateSkins, TheActiveSlotsLetterIsBrightAndTheLettersSitEitherSideOfTheCentre)
{
    LookAndFeelToolbarAB aIsActive;
    LookAndFeelToolbarBA bIsActive;

    // The AB and BA skins convert to LookAndFeelToolbar pointers; the active letter is opaque
    // white, the other about half, and both halve again when disabled.
    struct LetterCase { LookAndFeelToolbar* skin; bool enabled; juce::uint8 alphaA, alphaB; };
    const LetterCase cases[] =
    {
        { &aIsActive, true, 0xff, 0x7f }, { &aIsActive, false, 0x80, 0x40 },
        { &bIsActive, true, 0x7f, 0xff }, { &bIsActive, false, 0x40, 0x80 },
    };

    for (auto& c : cases)
    {
        c.skin->scale = 1.5f;
        juce::ToggleButton button;
        button.setLookAndFeel (c.skin);
        button.setSize (40, 24);
        button.setEnabled (c.enabled);

        const auto recording = record ([&] (juce::Graphics& g) { c.skin->drawToggleButton (g, button, false, false); });
        const auto shadows = recording.glyphsIn (textShadow);
        const auto a = recording.glyphsIn (juce::Colours::white.withAlpha (c.alphaA));
        const auto b = recording.glyphsIn (juce::Colours::white.withAlpha (c.alphaB));

        ASSERT_EQ (a.size(), 1u);
        ASSERT_EQ (b.size(), 1u);
        ASSERT_EQ (shadows.size(), 2u);

        // Letter centres are measured with the 21 point font drawn at scale 1.5.
        const juce::Font font (21.0f);
        // Each letter is centred 8 pixels left or right of the middle of the 40 wide button.
        EXPECT_NEAR (a[0].position.x + font.getStringWidthFloat ("A") / 2.0f, 20.0f - 8.0f, 0.01f);
        EXPECT_NEAR (b[0].position.x + font.getStringWidthFloat ("B") / 2.0f, 20.0f + 8.0f, 0.01f);
        EXPECT_EQ (shadows[0].position, a[0].position.translated (1.0f, 1.0f));
        EXPECT_EQ (shadows[1].position, b[0].position.translated (1.0f, 1.0f));

        button.setLookAndFeel (nullptr);
    }
}
