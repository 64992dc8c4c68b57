/*
 * Checks by pixels the smaller overlay skins: the checkbox's tick box, the symbol skin's icon
 * glyphs, the two text-field skins, the overlay button skin and the big-label skin. Each test
 * attaches its skin through Attached, which sizes the component and clears the skin when the
 * test's scope ends. It then paints either one drawing call or a whole component snapshot.
 * Engraving is checked against a grey backdrop by finding dark ink below 0x40 for the glyph or
 * text and light ink above 0xe0 for its copy. Icons are IconCodePoint values turned into
 * one-character button texts.
 */
#include "skins/IconGlyphs.h"
#include "skins/LfBubbleTextEditor.h"
#include "skins/LfTextEditor.h"
#include "skins/LookAndFeelBigLabel.h"
#include "skins/LookAndFeelOverlayButton.h"
#include "skins/LookAndFeelOverlayCheckbox.h"
#include "skins/LookAndFeelOverlaySymbol.h"

#include "tests/skins/SkinPixels.h"

using namespace SkinPixels;

namespace
{
    const juce::Colour grey { 0xff808080u };

    // Solid, dark pixels only: the check mark, not the light box face or its faint edges.
    bool isBlack (juce::Colour c)   { return c.getAlpha() > 0xc0 && c.getRed() < 0x30; }

    /** Attaches a skin to a component for the lifetime of the test. */
    struct Attached
    {
        // Declared after the skin and the component it joins, so it is destroyed first and the
        // component stops pointing at the skin before the skin goes.
        Attached (juce::Component& c, juce::LookAndFeel& skin, int w, int h) : component (c)
        {
            component.setLookAndFeel (&skin);
            component.setSize (w, h);
        }

        ~Attached()   { component.setLookAndFeel (nullptr); }

        // Held by reference only, so the component must outlive this object.
        juce::Component& component;
    };

    // Turns a code point into the one-character button text that the symbol skin draws as a glyph.
    juce::String icon (juce::juce_wchar codePoint)   { return juce::String::charToString (codePoint); }
}

TEST (OverlayCheckbox, TickBoxIsTheRaisedBoxThreePixelsLowerWithACheckMarkWhenTicked)
{
    LookAndFeelOverlayCheckbox skin;
    juce::ToggleButton toggle;

    for (float scale : uiScales)
    {
        skin.scale = scale;
        // Box side at this scale, 15 at scale 1; the box is asked to draw at y 2.
        const auto side = 15.0f * scale;

        for (bool ticked : { false, true })
        {
            const auto image = paint (60, 60, {}, [&] (juce::Graphics& g)
                                      { skin.drawTickBox (g, toggle, 0, 2, side, side, ticked, true, false, false); });

            // The top strip from x 20 onward, rows 0 to 4, stays blank.
            EXPECT_EQ (inkBounds (image.getClippedImage ({ 20, 0, 40, 5 }), anyInk()).isEmpty(), true) << scale;
            // The face at the box centre, three pixels below the requested y 2, must be within 12
            // of the midpoint of the 0xea to 0xdd gradient; ticked boxes skip this because the
            // mark covers it.
            EXPECT_TRUE (pixelIs (image, (int) (side / 2), 5 + (int) (side / 2),
                                  juce::Colour (0xffeaeaea).interpolatedWith (juce::Colour (0xffdddddd), 0.5f), 12)
                         || ticked) << scale;

            // The mark's centre lies a pixel right of and two above the box's centre.
            const auto mark = inkBounds (image, isBlack);
            // Black ink appears exactly when the box is ticked.
            EXPECT_EQ (mark.isEmpty(), ! ticked) << scale;

            if (ticked)
            {
                EXPECT_NEAR (mark.getCentreX(), side / 2.0f + 1.0f, 2.0f) << scale;
                EXPECT_NEAR (mark.getCentreY(), 5.0f + side / 2.0f - 2.0f, 2.5f) << scale;
            }
        }
    }
}

TEST (OverlaySymbol, GlyphIsEngravedAndMovesDownWhilePressed)
{
    LookAndFeelOverlaySymbol skin;
    juce::TextButton button (icon (IconCodePoint::trash));
    Attached attached (button, skin, 30, 24);

    // Indexed by the down flag: [0] resting, [1] pressed.
    int glyphBottom[2];

    for (bool down : { false, true })
    {
        const auto image = paint (30, 24, grey, [&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, down); });
        const auto glyph = inkBounds (image, darkerThan (0x40));
        const auto copy = inkBounds (image, lighterThan (0xe0));

        // The glyph's anti-aliased bottom row blends into its copy.
        ASSERT_FALSE (glyph.isEmpty());
        // The light copy's bottom lies one or two pixels below the glyph's.
        EXPECT_GE (copy.getBottom(), glyph.getBottom() + 1);
        EXPECT_LE (copy.getBottom(), glyph.getBottom() + 2);
        // Centred across the 30-wide button.
        EXPECT_NEAR (glyph.getCentreX(), 15, 1);
        glyphBottom[down] = glyph.getBottom();
    }

    // Pressing moves the glyph down by exactly one pixel.
    EXPECT_EQ (glyphBottom[1], glyphBottom[0] + 1);
}

TEST (OverlaySymbol, DisabledGlyphHasHalfItsAlphaWhileItsCopyStaysOpaque)
{
    LookAndFeelOverlaySymbol skin;
    juce::TextButton button (icon (IconCodePoint::globe));
    Attached attached (button, skin, 30, 24);
    button.setEnabled (false);

    const auto image = paint (30, 24, {}, [&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, false); });
    int glyphAlpha = 0, copyAlpha = 0;

    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x)
        {
            // Each pixel is sorted by its red channel, below 0x40 as glyph and anything else as
            // copy, and each side keeps its highest alpha.
            const auto pixel = image.getPixelAt (x, y);
            (pixel.getRed() < 0x40 ? glyphAlpha : copyAlpha) = juce::jmax (pixel.getRed() < 0x40 ? glyphAlpha : copyAlpha,
                                                                          (int) pixel.getAlpha());
        }

    // Where the glyph's edge lies over its copy the two add up a little.
    EXPECT_GT (glyphAlpha, 0x70);
    // Half of full alpha is 0x80, and the window leaves room for that overlap.
    EXPECT_LT (glyphAlpha, 0xa0);
    // The copy stays fully opaque although the button is disabled.
    EXPECT_EQ (copyAlpha, 0xff);
}

TEST (OverlaySymbol, ToggleShowsItsGlyphAloneAndArrowsSmaller)
{
    LookAndFeelOverlaySymbol skin;
    skin.scale = 1.25f;
    juce::ToggleButton toggle (icon (IconCodePoint::arrowLeft));
    juce::TextButton button (icon (IconCodePoint::arrowLeft));
    Attached attachedToggle (toggle, skin, 40, 30);
    Attached attachedButton (button, skin, 40, 30);

    // Drawn hovered and down, and these states must still add nothing lighter than the glyph.
    const auto toggleImage = paint (40, 30, {}, [&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, true, true); });
    const auto buttonImage = paint (40, 30, {}, [&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, false); });

    // Only the glyph, in the off colour: no copy, no box.
    EXPECT_TRUE (inkBounds (toggleImage, lighterThan (0x40)).isEmpty());
    // With no copy drawn, every inked pixel belongs to the arrow.
    const auto arrow = inkBounds (toggleImage, anyInk());
    const auto buttonArrow = inkBounds (buttonImage, darkerThan (0x40));
    // The toggle's arrow is about 10/11 the width of the same arrow drawn as button text, within
    // 0.08.
    EXPECT_NEAR ((float) arrow.getWidth() / (float) buttonArrow.getWidth(), 10.0f / 11.0f, 0.08f);
}

TEST (OverlayTextFields, BackgroundIsTheSkinsOwnAndNoOutlineShows)
{
    LfTextEditor fieldSkin;
    LfBubbleTextEditor bubbleSkin;

    // Each skin paired with the background it must paint: light grey for the field, white for the
    // bubble.
    for (auto [skin, background] : { std::pair<juce::LookAndFeel*, juce::uint32> { &fieldSkin, 0xffeeeeee },
                                      std::pair<juce::LookAndFeel*, juce::uint32> { &bubbleSkin, 0xffffffff } })
    {
        juce::TextEditor editor;
        // A red background or outline would show up if the skin used the editor's own colours.
        editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::red);
        editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::red);
        editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::red);
        Attached attached (editor, *skin, 100, 24);

        const auto image = snapshot (editor);
        // Corners and centre all carry the skin's background, so no outline appears at the edges.
        EXPECT_TRUE (pixelIs (image, 0, 0, juce::Colour (background)));
        EXPECT_TRUE (pixelIs (image, 50, 12, juce::Colour (background)));
        EXPECT_TRUE (pixelIs (image, 99, 23, juce::Colour (background)));
    }
}

TEST (OverlayTextFields, BubbleLabelIsBlackOnNoBackground)
{
    LfBubbleTextEditor skin;
    juce::Label label ({}, "Help");
    label.setColour (juce::Label::backgroundColourId, juce::Colours::red);
    label.setColour (juce::Label::textColourId, juce::Colours::red);
    Attached attached (label, skin, 100, 24);

    const auto image = snapshot (label);
    // The bottom middle stays transparent, so no background is filled.
    EXPECT_EQ (image.getPixelAt (50, 20).getAlpha(), 0);
    EXPECT_TRUE (pixelIs (image, 0, 12, juce::Colours::black));
    // No reddish pixel anywhere, so neither the red background nor the red text colour is used.
    EXPECT_TRUE (inkBounds (image, [] (juce::Colour c) { return c.getRed() > 0x80 && c.getGreen() < 0x40; }).isEmpty());
}

TEST (OverlayButtonSkin, ButtonTextLooksTheSameInEveryState)
{
    LookAndFeelOverlayButton skin;
    juce::TextButton button ("Export");
    Attached attached (button, skin, 80, 22);

    const auto normal = snapshot (button);
    // In the resting look the dark text is centred across the 80-wide button and has a light copy.
    const auto text = inkBounds (normal, darkerThan (0x40));
    EXPECT_NEAR (text.getCentreX(), 40, 1);
    EXPECT_FALSE (inkBounds (normal, lighterThan (0xe0)).isEmpty());

    for (auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
    {
        button.setState (state);
        const auto image = snapshot (button);
        // Over and down must match the normal state exactly at the text centre, with zero
        // tolerance, and in their overall inked bounds.
        EXPECT_TRUE (isNear (image.getPixelAt (text.getCentreX(), text.getCentreY()),
                             normal.getPixelAt (text.getCentreX(), text.getCentreY()), 0));
        EXPECT_EQ (inkBounds (image, anyInk()), inkBounds (normal, anyInk()));
    }
}

TEST (OverlayButtonSkin, PageToggleIsGreyUntilHoveredOrOn)
{
    LookAndFeelOverlayButton skin;
    juce::ToggleButton toggle ("General");
    Attached attached (toggle, skin, 120, 24);

    // Darkest opaque red expected: mid-grey 0x99 when off and not hovered, black when hovered or
    // on.
    for (auto [on, hovered, darkest] : { std::tuple { false, false, 0x99 }, std::tuple { false, true, 0x00 },
                                         std::tuple { true, false, 0x00 } })
    {
        toggle.setToggleState (on, juce::dontSendNotification);
        const auto image = paint (120, 24, {}, [&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, hovered, false); });

        // Starts at white and counts only pixels above 0xf0 alpha, so faint edges can't pull the
        // minimum down.
        int minimumRed = 0xff;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x)
                if (image.getPixelAt (x, y).getAlpha() > 0xf0)
                    minimumRed = juce::jmin (minimumRed, (int) image.getPixelAt (x, y).getRed());

        EXPECT_NEAR (minimumRed, darkest, 8) << on << hovered;
    }
}

TEST (OverlayButtonSkin, LabelsAreEngravedAndOnlyTheSectionLabelDimsWhenDisabled)
{
    LookAndFeelOverlayButton sectionSkin;
    LookAndFeelBigLabel bigSkin;

    // dims says whether disabling removes the dark text: true for the section skin, false for the
    // big label.
    for (auto [skin, dims] : { std::pair<juce::LookAndFeel*, bool> { &sectionSkin, true },
                               std::pair<juce::LookAndFeel*, bool> { &bigSkin, false } })
    {
        juce::Label label ({}, "Interface");
        Attached attached (label, *skin, 200, 40);

        const auto enabled = paint (200, 40, grey, [&] (juce::Graphics& g) { skin->drawLabel (g, label); });
        label.setEnabled (false);
        const auto disabled = paint (200, 40, grey, [&] (juce::Graphics& g) { skin->drawLabel (g, label); });

        const auto text = inkBounds (enabled, darkerThan (0x40));
        ASSERT_FALSE (text.isEmpty());
        EXPECT_NEAR (text.getX(), 6, 1);   // the label's left border of 5
        EXPECT_FALSE (inkBounds (enabled, lighterThan (0xe0)).isEmpty());

        EXPECT_EQ (inkBounds (disabled, darkerThan (0x40)).isEmpty(), dims);
        // Both skins keep the light copy when disabled.
        EXPECT_FALSE (inkBounds (disabled, lighterThan (0xe0)).isEmpty());
    }
}
