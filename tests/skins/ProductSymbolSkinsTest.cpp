/*
 * Checks how the symbol skins draw a single icon glyph on buttons, toggles and labels: icon
 * height, typeface, shadow or emboss, pressed offset and disabled alpha. Each test paints through
 * a skin method into a RecordingGraphics via record() and then reads the glyphs and shapes it
 * asked for, in drawing order. Skins are attached to the component before drawing and, where the
 * skin outlives the loop, detached again afterwards.
 */
#include "skins/IconGlyphs.h"
#include "skins/LookAndFeelTarnwick.h"

#include "tests/skins/RecordingGraphics.h"

#include <gtest/gtest.h>

namespace
{
    // A one-character string holding the cog code point, used as component text so the skins draw
    // an icon instead of words.
    const auto gear = juce::String::charToString (IconCodePoint::cog);
}

TEST (ProductSymbolSkins, ButtonIconHeightFollowsTheButtonUpToADesignSize)
{
    LookAndFeelCustomSymbol symbol;
    LookAndFeelTarnwick pill;

    // The pill skin converts to a LookAndFeelCustomSymbol pointer, so it derives from it; in both
    // scale cases it draws the icon 2 pixels taller than the symbol skin (12 against 10, 27
    // against 25).
    struct HeightCase { LookAndFeelCustomSymbol* skin; float scale; int buttonHeight; float iconHeight; };
    const HeightCase cases[] = { { &symbol, 1.0f, 24, 10.0f }, { &pill, 1.0f, 24, 12.0f },
                                 { &symbol, 1.5f, 60, 25.0f }, { &pill, 1.5f, 60, 27.0f } };

    for (auto& c : cases)
    {
        c.skin->scale = c.scale;
        juce::TextButton button (gear);
        button.setLookAndFeel (c.skin);
        button.setSize (60, c.buttonHeight);

        // The last recorded glyph is the icon face, because anything else such as a shadow is
        // drawn before it.
        const auto recording = record ([&] (juce::Graphics& g) { c.skin->drawButtonText (g, button, false, false); });
        ASSERT_FALSE (recording.glyphs.empty());
        EXPECT_FLOAT_EQ (recording.glyphs.back().fontHeight, c.iconHeight);
        EXPECT_EQ (recording.glyphs.back().typefaceName, "FontAwesome");

        // Clears the button's reference to the skin before the button goes out of scope.
        button.setLookAndFeel (nullptr);
    }
}

TEST (ProductSymbolSkins, PressedButtonIconMovesDownWithoutAShadow)
{
    LookAndFeelCustomSymbol skin;
    skin.scale = 1.5f;
    juce::TextButton button (gear);
    button.setLookAndFeel (&skin);
    button.setSize (40, 30);

    const auto up = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, false); });
    const auto down = record ([&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, true); });

    // At rest the first glyph is a shadow one pixel right and down of the face; a pressed draw
    // records only the face, 2 pixels lower at scale 1.5.
    ASSERT_EQ (up.glyphs.size(), 2u);
    ASSERT_EQ (down.glyphs.size(), 1u);
    EXPECT_EQ (up.glyphs[0].position, up.glyphs[1].position.translated (1.0f, 1.0f));
    EXPECT_FLOAT_EQ (down.glyphs[0].position.y - up.glyphs[1].position.y, 2.0f);
    EXPECT_EQ (down.glyphs[0].colour.getAlpha(), 0xff);
}

TEST (ProductSymbolSkins, PillToggleFacesIconAndEmbossFollowStateAndOnColour)
{
    LookAndFeelCustomSymbol skin;
    juce::ToggleButton toggle (gear);
    toggle.setLookAndFeel (&skin);
    toggle.setSize (48, 32);

    // With an on face: a dark base under rim and face, and an icon half the height.
    const auto withBase = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });
    // In drawing order the shapes are the dark base, then the rim, then the face inset 2 pixels
    // from each edge of the 48 by 32 toggle; the icon is 16, half of 32.
    ASSERT_EQ (withBase.shapes.size(), 3u);
    EXPECT_EQ (withBase.shapes[0].fill.colour, juce::Colours::black.withAlpha ((juce::uint8) 76));
    EXPECT_EQ (withBase.shapes[2].bounds, juce::Rectangle<float> (2.0f, 2.0f, 44.0f, 28.0f));
    EXPECT_FLOAT_EQ (withBase.glyphs.at (0).fontHeight, 16.0f);

    toggle.setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
    const auto withoutBase = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });
    // A transparent on colour drops the base shape and lets the icon grow to 20.
    EXPECT_EQ (withoutBase.shapes.size(), 2u);
    EXPECT_FLOAT_EQ (withoutBase.glyphs.at (0).fontHeight, 20.0f);

    // Disabled: faces at a fifth of their alpha, the icon at 0.3, the emboss at a further fifth.
    toggle.removeColour (juce::TextButton::buttonOnColourId);
    toggle.setEnabled (false);
    const auto disabled = record ([&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });
    const auto offText = juce::Colour (0xe67a8999);

    EXPECT_EQ (disabled.shapes.back().fill.colour, juce::Colour (0xff3d454c).withMultipliedAlpha (0.2f));
    EXPECT_EQ (disabled.glyphs.at (1).colour, offText.withMultipliedAlpha (0.3f));
    EXPECT_EQ (disabled.glyphs.at (0).colour, juce::Colours::black.withMultipliedAlpha (0.2f * 0.2f));   // the light off text embosses dark
}

TEST (ProductSymbolSkins, LabelIconFillsTheLabelLessAScaledMargin)
{
    LookAndFeelCustomSymbol skin;
    skin.scale = 1.25f;
    juce::Label label ({}, gear);
    label.setLookAndFeel (&skin);
    label.setSize (40, 20);

    const auto recording = record ([&] (juce::Graphics& g) { skin.drawLabel (g, label); });
    ASSERT_EQ (recording.glyphs.size(), 1u);
    // At scale 1.25 the icon is 15 on a 20 high label, so the margin is 5, that is 4 design pixels
    // times 1.25.
    EXPECT_FLOAT_EQ (recording.glyphs[0].fontHeight, 15.0f);
    EXPECT_TRUE (recording.shapes.empty());
    // The label font height is reported independently of the icon size drawn.
    EXPECT_FLOAT_EQ (skin.getLabelFont (label).getHeight(), 14.0f);
}
