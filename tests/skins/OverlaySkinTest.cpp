/*
 * Checks by pixels and by measured sizes how LookAndFeelOverlay draws raised button boxes,
 * engraved button text, dot toggles, combo boxes, framed labels and slider text boxes, and which
 * sizes, fonts and colours it gives JUCE. Box faces are compared with faceGreyAt, which recomputes
 * the expected vertical gradient for each highlighted and down pair listed as BoxState. Several
 * tests loop over the first three uiScales, with the expected offsets for each scale held in
 * arrays indexed alongside. Components take the skin at the start and drop it at the end, before
 * the local skin goes away.
 */
#include "skins/LookAndFeelOverlay.h"
#include "skins/SkinTypeface.h"

#include "tests/skins/SkinPixels.h"

using namespace SkinPixels;

namespace
{
    const juce::Colour grey { 0xff808080u };

    /** The grey of the box face at pixel row y: the gradient runs from y 2 to
        y h - 4 of the context whatever the box's own top. */
    int faceGreyAt (int y, int height, int top, int bottom)
    {
        // t maps the pixel's centre, y + 0.5, from 0 at y 2 to 1 at y h - 4 and is clamped outside
        // that span. For y 10 in a 20-high box with top 0xea and bottom 0xdd: t = 8.5 / 14 ≈
        // 0.607, so 234 - 0.607 × 13 ≈ 226.1, rounded to 226.
        const auto t = juce::jlimit (0.0f, 1.0f, ((float) y + 0.5f - 2.0f) / ((float) height - 6.0f));
        return juce::roundToInt ((float) top + t * (float) (bottom - top));
    }

    struct BoxState
    {
        // The state the box is drawn in and the face grey expected at the gradient's top and
        // bottom.
        bool highlighted, down;
        int top, bottom;
    };
}

TEST (OverlaySkin, ButtonBoxFaceAndHeightFollowTheButtonState)
{
    LookAndFeelOverlay skin;
    // Highlight lightens the face; pressed gives the same darker face whether highlighted or not.
    const BoxState states[] = { { false, false, 0xea, 0xdd }, { true, false, 0xf9, 0xeb },
                                { false, true, 0xe7, 0xd9 }, { true, true, 0xe7, 0xd9 } };

    for (auto& state : states)
    {
        const auto image = paint (60, 20, {}, [&] (juce::Graphics& g)
                                  { skin.drawButtonBox (g, 0, 0, 60, 20, state.highlighted, state.down, true); });

        // Rows near the top, middle and bottom of the face, all inside the gradient's span.
        for (int y : { 4, 10, 15 })
        {
            const auto face = faceGreyAt (y, 20, state.top, state.bottom);
            EXPECT_TRUE (pixelIs (image, 30, y, juce::Colour::greyLevel ((float) face / 255.0f)))
                << "highlighted " << state.highlighted << " down " << state.down << " row " << y;
        }

        // An up box stands a pixel short of its bottom: only half of the
        // second shadow reaches the last row.
        const auto lastRowAlpha = image.getPixelAt (30, 19).getAlpha();
        if (state.down)
            EXPECT_NEAR (lastRowAlpha, 0x33, 2);
        else
            EXPECT_LT (lastRowAlpha, 0x22);
    }
}

TEST (OverlaySkin, DisabledButtonBoxIsDrawnAtHalfOpacity)
{
    LookAndFeelOverlay skin;
    const auto image = paint (60, 20, {}, [&] (juce::Graphics& g) { skin.drawButtonBox (g, 0, 0, 60, 20, false, false, false); });

    // Two shadows, the white edge and the face, each at half its alpha.
    const auto shadow = 0x1a / 255.0f;
    // Multiplies what each layer lets through: two shadows of alpha 0x1a and two layers halved to
    // 0.5. With 1 - 26 / 255 ≈ 0.898, coverage is 1 - 0.898² × 0.25 ≈ 0.798, about 204 of 255.
    const auto coverage = 1.0f - (1.0f - shadow) * (1.0f - shadow) * 0.5f * 0.5f;
    EXPECT_NEAR (image.getPixelAt (30, 10).getAlpha(), coverage * 255.0f, 3);
}

TEST (OverlaySkin, ButtonTextLiesOnePixelAboveItsWhiteCopyAndMovesDownWhenPressed)
{
    LookAndFeelOverlay skin;
    juce::TextButton button ("Cancel");
    button.setLookAndFeel (&skin);
    button.setSize (80, 20);

    int textTop[2];

    for (bool down : { false, true })
    {
        const auto image = paint (80, 20, grey, [&] (juce::Graphics& g) { skin.drawButtonText (g, button, false, down); });
        // On the grey backdrop, pixels darker than 0x40 are the text and those lighter than 0xe0
        // its white copy.
        const auto text = inkBounds (image, darkerThan (0x40));
        const auto copy = inkBounds (image, lighterThan (0xe0));

        // The text covers the top of its copy; the copy's bottom shows.
        ASSERT_FALSE (text.isEmpty());
        EXPECT_EQ (copy.getBottom(), text.getBottom() + 1);
        // Indexed by the down flag: textTop[0] is the resting text, textTop[1] the pressed.
        textTop[down] = text.getY();
    }

    EXPECT_EQ (textTop[1], textTop[0] + 1);
    button.setLookAndFeel (nullptr);
}

TEST (OverlaySkin, ToggleShowsItsDotWhenTickedAndStartsItsTextAfterTheScaledBox)
{
    LookAndFeelOverlay skin;
    juce::ToggleButton toggle ("Hm");
    toggle.setLookAndFeel (&skin);
    toggle.setSize (140, 30);
    // Expected text start for each of the first three UI scales; the search begins four pixels
    // before it so that the box's ink is left out.
    const int textStart[] = { 22, 27, 33 };

    for (int i = 0; i < 3; ++i)
    {
        skin.scale = uiScales[i];

        for (bool ticked : { false, true })
        {
            toggle.setToggleState (ticked, juce::dontSendNotification);
            const auto image = paint (140, 30, {}, [&] (juce::Graphics& g) { skin.drawToggleButton (g, toggle, false, false); });

            // The dot's centre: the box is drawn one scale unit lower and two larger.
            const auto dot = image.getPixelAt ((int) (8.5f * skin.scale), (int) (2.0f + 9.5f * skin.scale));
            EXPECT_EQ (dot.getRed() < 0x20, ticked) << "scale " << skin.scale;

            const auto text = inkBounds (image.getClippedImage ({ textStart[i] - 4, 0, 100, 30 }), darkerThan (0x40));
            // Shifts the clipped bounds back into image coordinates; the text's first ink should
            // land about one pixel after the expected start.
            EXPECT_NEAR (text.getX() + textStart[i] - 4, textStart[i] + 1, 2) << "scale " << skin.scale;
        }
    }

    toggle.setLookAndFeel (nullptr);
}

TEST (OverlaySkin, ComboBoxDrawsItsRaisedBoxOverTheWholeBox)
{
    LookAndFeelOverlay skin;
    juce::ComboBox box;
    box.setLookAndFeel (&skin);
    box.setBounds (0, 0, 120, 24);

    const auto image = snapshot (box);
    // Row 12 of a 24-high box: t = 10.5 / 18 ≈ 0.583, giving 234 - 0.583 × 13 ≈ 226.4, rounded to
    // 226.
    const auto face = faceGreyAt (12, 24, 0xea, 0xdd);
    EXPECT_TRUE (pixelIs (image, 60, 12, juce::Colour::greyLevel ((float) face / 255.0f)));
    // Sampling at x 10 as well as x 60 shows the same face across the box's width.
    EXPECT_TRUE (pixelIs (image, 10, 12, juce::Colour::greyLevel ((float) face / 255.0f)));

    box.setLookAndFeel (nullptr);
}

TEST (OverlaySkin, LabelGetsABlackFrameWhateverItsColours)
{
    LookAndFeelOverlay skin;
    juce::Label label;
    label.setLookAndFeel (&skin);
    // A red outline colour that the skin must ignore in favour of black.
    label.setColour (juce::Label::outlineColourId, juce::Colours::red);
    label.setBounds (0, 0, 100, 20);

    const auto image = snapshot (label);
    // The left edge and bottom row are black, while the middle stays transparent.
    EXPECT_TRUE (pixelIs (image, 0, 10, juce::Colours::black));
    EXPECT_TRUE (pixelIs (image, 50, 19, juce::Colours::black));
    EXPECT_EQ (image.getPixelAt (50, 10).getAlpha(), 0);

    label.setLookAndFeel (nullptr);
}

TEST (OverlaySkin, SliderTextBoxTakesBarOrBoxColours)
{
    LookAndFeelOverlay skin;

    struct Case { juce::Slider::SliderStyle style; juce::uint32 labelBackground, editorBackground; };
    // Only LinearBar gets a transparent label with a translucent white editor; the vertical bar
    // and the horizontal slider get opaque white for both.
    const Case cases[] = { { juce::Slider::LinearBar,          0x00000000, 0xb3ffffff },
                           { juce::Slider::LinearBarVertical,  0xffffffff, 0xffffffff },
                           { juce::Slider::LinearHorizontal,   0xffffffff, 0xffffffff } };

    for (auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setLookAndFeel (&skin);
        // The caller owns the returned label, so it is held in a unique_ptr.
        std::unique_ptr<juce::Label> box (skin.createSliderTextBox (slider));

        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId).getARGB(), c.labelBackground);
        EXPECT_EQ (box->findColour (juce::TextEditor::backgroundColourId).getARGB(), c.editorBackground);
        EXPECT_EQ (box->findColour (juce::Label::textColourId).getARGB(), 0xff000000u);
        EXPECT_EQ (box->getFont().getHeight(), 14.0f);
        EXPECT_EQ (box->getBounds().getWidth(), 50);
        slider.setLookAndFeel (nullptr);
    }
}

TEST (OverlaySkin, SizesThatFollowTheScale)
{
    LookAndFeelOverlay skin;
    juce::ComboBox box;
    box.setSize (120, 24);
    juce::Label label;
    juce::ToggleButton toggle ("Use OpenGL");
    // Expected values for each scale, indexed like uiScales: the combo text inset and the toggle
    // margin both grow with the scale.
    const int comboInset[] = { 2, 3, 3 };
    const int toggleExtra[] = { 32, 40, 48 };
    // The toggle's text is measured once in a 13-point font, so only the margin differs between
    // scales.
    const auto textWidth = (int) std::ceil (juce::Font (13.0f).getStringWidthFloat (toggle.getButtonText()));

    for (int i = 0; i < 3; ++i)
    {
        skin.scale = uiScales[i];

        skin.positionComboBoxText (box, label);
        // The label starts one pixel in, and the inset is taken once from the width and once from
        // the height.
        EXPECT_EQ (label.getBounds(), juce::Rectangle<int> (1, 1, 120 - comboInset[i], 24 - comboInset[i]));

        toggle.setSize (10, 30);
        skin.changeToggleButtonWidthToFitText (toggle);
        EXPECT_EQ (toggle.getWidth(), textWidth + toggleExtra[i]);
        // Fitting to text changes only the width.
        EXPECT_EQ (toggle.getHeight(), 30);
    }
}

TEST (OverlaySkin, EveryFontMadeByNameIsDrawnInTheRegularFace)
{
    LookAndFeelOverlay skin;
    // A bold font asked for by name still resolves to the skin's single typeface.
    EXPECT_EQ (skin.getTypefaceForFont (juce::Font ("Arial", 20.0f, juce::Font::bold)).get(), getSkinTypeface().get());
}

TEST (OverlaySkin, JucesFileDialogGetsDarkTextOnLightBoxes)
{
    // The settings window's file dialog draws with this skin as JUCE's default.
    LookAndFeelOverlay skin;
    using Browser = juce::FileBrowserComponent;

    const std::pair<int, int> textOnBox[] = {
        { Browser::currentPathBoxTextColourId, Browser::currentPathBoxBackgroundColourId },
        { Browser::filenameBoxTextColourId, Browser::filenameBoxBackgroundColourId },
    };

    for (const auto& [text, box] : textOnBox)
    {
        // Both the current path box and the filename box need text below 0.3 perceived brightness
        // on a box above 0.8.
        EXPECT_LT (skin.findColour (text).getPerceivedBrightness(), 0.3f) << text;
        EXPECT_GT (skin.findColour (box).getPerceivedBrightness(), 0.8f) << box;
    }
}
