/*
 * Tests the product skin's rotary knob and sliders, and the gain-reduction skin's arc. paintKnob
 * renders a 100 by 100 knob with the track, value arc and thumb in pure blue, green and red, so
 * paintAt can classify a point on the track ring from the colour of a single pixel. The other
 * tests record the Graphics calls through record and check the shapes and glyphs directly: empty
 * areas, name placement, value-box size, colours, layout and linear bar drawing.
 */
#include "skins/LookAndFeelCustom.h"
#include "skins/LookAndFeelGRSlider.h"

#include "tests/skins/RecordingGraphics.h"
#include "tests/skins/SkinTestImages.h"

#include <gtest/gtest.h>

namespace
{
    using Origin = LookAndFeelCustom::ArcOrigin;

    // Names the three parts of the ring that a probe can land on.
    enum class Paint { track, valueArc, thumb };

    // The track, arc and thumb get pure blue, green and red, so each can be told apart by a single
    // channel.
    const juce::Colour trackColour (0xff0000ff), arcColour (0xff00ff00), thumbColour (0xffff0000);

    /** A 100 x 100 knob at scale 1: the track ring lies between radii 42.8 and 46
        around (50, 50), clear of the rings, glows and disc inside it. */
    juce::Image paintKnob (juce::Slider& slider, Origin origin)
    {
        LookAndFeelCustom skin;
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setColour (juce::Slider::trackColourId, trackColour);
        slider.setColour (juce::Slider::rotarySliderOutlineColourId, arcColour);
        slider.setColour (juce::Slider::rotarySliderFillColourId, thumbColour);

        return paintImage (100, 100, [&] (juce::Graphics& g) { skin.drawRotaryKnob (g, 0, 0, 100, 100, slider, origin); });
    }

    // Samples the ring at radius 44, inside the 42.8 to 46 band, at an angle clockwise from twelve
    // o'clock: at 90 degrees the pixel is (94, 50), and at -90 it is (6, 50).
    Paint paintAt (const juce::Image& knob, float degrees)
    {
        const auto angle = juce::degreesToRadians (degrees);
        const auto pixel = knob.getPixelAt (juce::roundToInt (50.0f + 44.0f * std::sin (angle)),
                                            juce::roundToInt (50.0f - 44.0f * std::cos (angle)));

        // Red is tested first so the thumb wins where it overlaps the arc. A pixel that is neither
        // red nor green counts as track.
        if (pixel.getRed() > 200)
            return Paint::thumb;

        return pixel.getGreen() > 200 ? Paint::valueArc : Paint::track;
    }

    struct KnobCase
    {
        const char* name;
        Origin origin;
        double minimum, maximum, value;
        // Each case gives the slider range and value, the arc origin, and the parts expected at
        // chosen angles.
        std::vector<std::pair<float, Paint>> probes;   // angle in degrees clockwise from twelve o'clock
    };
}

TEST (ProductKnob, TrackValueArcAndThumbFollowTheValueThroughTheSlidersRange)
{
    // The sweep runs from -138.5 to 138.5 degrees, 277 in all. The value 260 in 20..500 is
    // proportion 0.5, which gives 0 degrees. With a top origin, 0.75 gives -138.5 + 0.75 * 277 =
    // 69.25, so the thumb is near 70 and the arc runs from the top to it. -6 in -12..12 is
    // proportion 0.25 and mirrors this at -70.
    const KnobCase cases[] =
    {
        { "value 0", Origin::trackStart, 0.0, 1.0, 0.0,
          { { -138.5f, Paint::thumb }, { -120.0f, Paint::track }, { 0.0f, Paint::track }, { 130.0f, Paint::track } } },
        { "value 1", Origin::trackStart, 0.0, 1.0, 1.0,
          { { -130.0f, Paint::valueArc }, { 0.0f, Paint::valueArc }, { 134.0f, Paint::valueArc }, { 138.5f, Paint::thumb } } },
        { "centre of 20..500", Origin::trackStart, 20.0, 500.0, 260.0,
          { { -60.0f, Paint::valueArc }, { 0.0f, Paint::thumb }, { 60.0f, Paint::track } } },
        { "top origin at 0.5", Origin::top, 0.0, 1.0, 0.5,
          { { -60.0f, Paint::track }, { 0.0f, Paint::thumb }, { 60.0f, Paint::track } } },
        { "top origin at 0.75", Origin::top, 0.0, 1.0, 0.75,
          { { -30.0f, Paint::track }, { 30.0f, Paint::valueArc }, { 70.0f, Paint::thumb }, { 100.0f, Paint::track } } },
        { "top origin at 0.25", Origin::top, 0.0, 1.0, 0.25,
          { { -100.0f, Paint::track }, { -70.0f, Paint::thumb }, { -30.0f, Paint::valueArc }, { 30.0f, Paint::track } } },
        { "top origin at -6 of -12..12", Origin::top, -12.0, 12.0, -6.0,
          { { -70.0f, Paint::thumb }, { -30.0f, Paint::valueArc }, { 30.0f, Paint::track } } },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        juce::Slider slider;
        slider.setRange (c.minimum, c.maximum);
        // Notifications are off because only the painted position is under test.
        slider.setValue (c.value, juce::dontSendNotification);
        const auto knob = paintKnob (slider, c.origin);

        for (auto& [degrees, expected] : c.probes)
            EXPECT_EQ (paintAt (knob, degrees), expected) << degrees << " degrees";
    }
}

TEST (ProductKnob, GainReductionSkinStartsItsArcAtTheTop)
{
    LookAndFeelGRSlider skin;
    juce::Slider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.75, juce::dontSendNotification);
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, arcColour);

    // The value 0.75 and the angles 0 and 1 are handed to drawRotarySlider directly rather than
    // read from the slider.
    const auto knob = paintImage (100, 100, [&] (juce::Graphics& g)
                                  { skin.drawRotarySlider (g, 0, 0, 100, 100, 0.75f, 0.0f, 1.0f, slider); });

    // The arc must cover 30 degrees clockwise of the top but not 30 degrees anticlockwise.
    EXPECT_EQ (paintAt (knob, 30.0f), Paint::valueArc);
    EXPECT_NE (paintAt (knob, -30.0f), Paint::valueArc);
}

TEST (ProductKnob, AreasWithoutRoomInsideTheMarginsDrawNothing)
{
    LookAndFeelCustom skin;
    juce::Slider slider ("Freq");
    // Zero, negative and 8-pixel sides must draw neither shapes nor glyphs, drawn at (3, 3).
    const juce::Point<int> sizes[] = { { 0, 100 }, { 100, 0 }, { 0, 0 }, { 8, 100 }, { 100, 8 }, { -5, 50 } };

    for (auto size : sizes)
    {
        const auto recording = record ([&] (juce::Graphics& g)
                                       { skin.drawRotaryKnob (g, 3, 3, size.x, size.y, slider, Origin::trackStart); });
        EXPECT_TRUE (recording.shapes.empty()) << size.toString();
        EXPECT_TRUE (recording.glyphs.empty()) << size.toString();
    }

    // The smallest knob that has room is drawn with finite geometry.
    const auto tiny = record ([&] (juce::Graphics& g) { skin.drawRotaryKnob (g, 0, 0, 9, 9, slider, Origin::top); });
    EXPECT_FALSE (tiny.shapes.empty());

    // Every recorded bound must be finite, so that no NaN or infinite value reaches the geometry.
    for (auto& shape : tiny.shapes)
        EXPECT_TRUE (std::isfinite (shape.bounds.getX()) && std::isfinite (shape.bounds.getWidth())
                     && std::isfinite (shape.bounds.getY()) && std::isfinite (shape.bounds.getHeight()));
}

TEST (ProductKnob, NameSitsAboveTheKnobCentreAndHigherWhenItHasTwoLines)
{
    struct NameCase { float scale; int offset, twoLineOffset; };
    // Each offset is the name's baseline relative to the knob centre, for one-line and two-line
    // names.
    const NameCase cases[] = { { 1.0f, -6, -30 }, { 1.25f, -10, -48 }, { 1.5f, -15, -69 } };

    LookAndFeelCustom skin;

    for (auto& c : cases)
    {
        skin.scale = c.scale;
        // The margin is truncated: at scale 1.25, 4.5 * 1.25 = 5.625 becomes 5, and centreY = 5 +
        // 190 / 2 = 100.
        const auto margin = (int) (4.5f * c.scale);
        const auto centreY = margin + (200 - 2 * margin) / 2;

        // The line break in "Low\nCut" gives the two-line name, which sits higher than the
        // one-line name.
        for (auto [name, offset] : { std::pair<const char*, int> { "Freq", c.offset }, { "Low\nCut", c.twoLineOffset } })
        {
            juce::Slider slider (name);
            const auto recording = record ([&] (juce::Graphics& g)
                                           { skin.drawRotaryKnob (g, 0, 0, 200, 200, slider, Origin::trackStart); });

            ASSERT_FALSE (recording.glyphs.empty());
            // Only the first glyph recorded is checked, which is the start of the name's first
            // line.
            EXPECT_FLOAT_EQ (recording.glyphs[0].position.y, (float) (centreY + offset)) << name << " at " << c.scale;
            EXPECT_FLOAT_EQ (recording.glyphs[0].fontHeight, 17.0f * c.scale);
        }
    }
}

TEST (ProductSliders, ValueBoxAndThumbFollowTheScale)
{
    struct ScaleCase { float scale; int boxWidth, boxHeight, thumbRadius; };
    // The box is 64 by 20, the font 16 and the thumb radius 8 at scale 1, each multiplied by the
    // scale.
    const ScaleCase cases[] = { { 1.0f, 64, 20, 8 }, { 1.25f, 80, 25, 10 }, { 1.5f, 96, 30, 12 } };

    LookAndFeelCustom skin;
    juce::Slider slider;

    for (auto& c : cases)
    {
        skin.scale = c.scale;
        std::unique_ptr<juce::Label> box (skin.createSliderTextBox (slider));
        EXPECT_EQ (box->getWidth(), c.boxWidth);
        EXPECT_EQ (box->getHeight(), c.boxHeight);
        EXPECT_FLOAT_EQ (box->getFont().getHeight(), 16.0f * c.scale);
        EXPECT_EQ (skin.getSliderThumbRadius (slider), c.thumbRadius);
    }
}

TEST (ProductSliders, ValueBoxOfALinearBarIsSeeThrough)
{
    LookAndFeelCustom skin;
    const auto boxColour = juce::Colour (0xff141414);

    for (auto style : { juce::Slider::LinearBar, juce::Slider::LinearBarVertical, juce::Slider::RotaryVerticalDrag })
    {
        juce::Slider slider (style, juce::Slider::TextBoxBelow);
        slider.setLookAndFeel (&skin);
        std::unique_ptr<juce::Label> box (skin.createSliderTextBox (slider));
        // Only the horizontal LinearBar is treated as a bar here; LinearBarVertical gets the same
        // boxes as the rotary style.
        const auto isBar = style == juce::Slider::LinearBar;

        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), isBar ? juce::Colours::transparentBlack : boxColour);
        // Alpha 179 makes the bar's editor background about 70 percent opaque.
        EXPECT_EQ (box->findColour (juce::TextEditor::backgroundColourId), boxColour.withAlpha ((juce::uint8) (isBar ? 179 : 255)));
        EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::white);
    }
}

TEST (ProductSliders, LayoutPlacesTheValueBoxOverTheKnobsLowerPart)
{
    struct LayoutCase
    {
        juce::Slider::SliderStyle style;
        juce::Slider::TextEntryBoxPosition position;
        int width, height, askedWidth, askedHeight;
        juce::Rectangle<int> textBox, knob;
    };

    // At scale 1.25 the rotary value box is 80 wide even when 100 is asked for. It sits over the
    // knob at y 47 and the knob keeps the full 120 by 100. With the box above, the knob starts
    // under it. A LinearBar's box covers the whole slider, and the bar is inset by one pixel.
    const LayoutCase cases[] =
    {
        { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxBelow, 120, 100, 100, 20, { 20, 47, 80, 20 }, { 0, 0, 120, 100 } },
        { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxAbove, 120, 100, 60, 20,  { 30, 0, 60, 20 },  { 0, 20, 120, 80 } },
        { juce::Slider::RotaryVerticalDrag, juce::Slider::TextBoxLeft,  200, 100, 60, 20,  { 0, 47, 60, 20 },  { 60, 0, 140, 100 } },
        { juce::Slider::LinearHorizontal,   juce::Slider::TextBoxRight, 200, 40, 60, 20,   { 140, 11, 60, 20 }, { 10, 0, 120, 40 } },
        { juce::Slider::LinearVertical,     juce::Slider::NoTextBox,    40, 200, 60, 20,   {},                 { 0, 10, 40, 180 } },
        { juce::Slider::LinearBar,          juce::Slider::TextBoxBelow, 200, 30, 60, 20,   { 0, 0, 200, 30 },  { 1, 1, 198, 28 } },
    };

    LookAndFeelCustom skin;
    skin.scale = 1.25f;

    for (auto& c : cases)
    {
        juce::Slider slider (c.style, c.position);
        slider.setTextBoxStyle (c.position, false, c.askedWidth, c.askedHeight);
        slider.setSize (c.width, c.height);

        // getSliderLayout works from the slider's size and text-box settings, so both are set
        // first.
        const auto layout = skin.getSliderLayout (slider);
        EXPECT_EQ (layout.textBoxBounds, c.textBox) << (int) c.style << " " << (int) c.position;
        EXPECT_EQ (layout.sliderBounds, c.knob) << (int) c.style << " " << (int) c.position;
    }
}

TEST (ProductSliders, LinearBarsDrawNoTrackOtherLinearSlidersDo)
{
    LookAndFeelCustom skin;

    for (auto style : { juce::Slider::LinearBar, juce::Slider::LinearBarVertical, juce::Slider::LinearHorizontal })
    {
        // Each style is drawn at 100 in the range 0 to 200. Only LinearHorizontal may record
        // shapes; both bar styles draw no track.
        juce::Slider slider (style, juce::Slider::NoTextBox);
        slider.setSize (200, 30);
        const auto recording = record ([&] (juce::Graphics& g)
                                       { skin.drawLinearSlider (g, 0, 0, 200, 30, 100.0f, 0.0f, 200.0f, style, slider); });

        EXPECT_EQ (recording.shapes.empty(), style != juce::Slider::LinearHorizontal) << (int) style;
    }
}
