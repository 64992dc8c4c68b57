/*
 * Tests how rotary dials draw: the value marker from drawRotaryPointer, the marks and ticks of
 * RotaryRuler, and how BetterSlider and RotaryVUSlider2 stack the ruler, knob, meter arc and
 * marker and what they ask to repaint. Each test paints into a cleared ARGB image, either through
 * a drawing callback or by painting a whole component. It then probes single pixels, often by
 * angle and radius around the knob's centre, and sorts them into white, clear or red. A flat look
 * that fills the knob square hides whatever lies beneath the knob, and a recording cached image
 * captures repaint requests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/Parameter.h"
#include "editor/BetterSlider.h"
#include "editor/RotaryPointer.h"
#include "editor/RotaryVUSlider2.h"

namespace
{
    juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
    {
        // The image starts cleared, so any pixel nothing drew keeps alpha 0, which is what isClear
        // tests for.
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        draw (g);
        return image;
    }

    juce::Image snapshot (juce::Component& component)
    {
        // Paints the component with its children and ignores its own alpha, so the image shows
        // what the component would show on screen.
        return render (component.getWidth(), component.getHeight(),
                       [&component] (juce::Graphics& g) { component.paintEntireComponent (g, true); });
    }

    /** The pixel at a radius and angle (degrees clockwise from twelve o'clock) around a centre. */
    juce::Colour pixelAt (const juce::Image& image, juce::Point<float> centre, float radius, float degrees)
    {
        // Clockwise from twelve o'clock with y growing downward: x = cx + r·sin, y = cy − r·cos.
        // For example, centre (50, 50), radius 46.5 and 0 degrees give pixel (50, 3).
        const auto radians = juce::degreesToRadians (degrees);
        return image.getPixelAt ((int) std::floor (centre.x + radius * std::sin (radians)),
                                 (int) std::floor (centre.y - radius * std::cos (radians)));
    }

    // The 240 and 16 thresholds accept a nearly full colour, so a probe that lands on a slightly
    // antialiased pixel still counts.
    bool isWhite (juce::Colour c)   { return c.getAlpha() > 240 && c.getRed() > 240 && c.getGreen() > 240 && c.getBlue() > 240; }
    bool isClear (juce::Colour c)   { return c.getAlpha() == 0; }
    bool isRed (juce::Colour c)     { return c.getAlpha() > 240 && c.getRed() > 240 && c.getGreen() < 16 && c.getBlue() < 16; }

    /** Records the areas a component asks to repaint. */
    struct RepaintRecorder : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        // Only sets a flag, so a test can tell a whole-component repaint apart from the rectangles
        // collected in areas.
        bool invalidateAll() override                              { wholeComponent = true; return true; }
        bool invalidate (const juce::Rectangle<int>& area) override { areas.push_back (area); return true; }
        void releaseResources() override {}

        std::vector<juce::Rectangle<int>> areas;
        bool wholeComponent = false;
    };

    /** A knob that fills its whole area, so that what lies under it is hidden. */
    struct FlatKnobLook : juce::LookAndFeel_V4
    {
        // Fills the full knob rectangle so that anything drawn earlier inside it is covered, and
        // counts each call so a test can check the knob is drawn exactly once.
        void drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float, float, float, juce::Slider&) override
        {
            ++knobsDrawn;
            g.setColour (juce::Colours::darkgrey);
            g.fillRect (x, y, w, h);
        }

        int knobsDrawn = 0;
    };

    void makeRotaryWithoutBox (juce::Slider& slider, int size)
    {
        // With no text box the knob square is the whole component, so the centre is (size/2,
        // size/2) and the radius is size/2.
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setSize (size, size);
        slider.setVisible (true);
    }
}

TEST (RotaryPointer, MarksTheValueOnTheRimOfTheKnobSquare)
{
    struct Case
    {
        int width, height;
        float proportion, degrees;
        juce::Point<float> centre;
        float radius;
    };

    // Proportion 0 maps to −132 degrees and 1 to +132, a travel of 264 degrees. A non-square area
    // uses half its shorter side as the radius; it is centred across and aligned to the top, so
    // 100x80 gives centre (50, 40) with radius 40.
    const Case cases[] =
    {
        { 100, 100, 0.5f, 0.0f, { 50, 50 }, 50 },
        { 100, 100, 0.0f, -132.0f, { 50, 50 }, 50 },   // lower left
        { 100, 100, 1.0f, 132.0f, { 50, 50 }, 50 },    // lower right
        { 100, 80, 0.5f, 0.0f, { 50, 40 }, 40 },       // wide: centred across, top-aligned
        { 100, 80, 0.0f, -132.0f, { 50, 40 }, 40 },
        { 80, 100, 1.0f, 132.0f, { 40, 40 }, 40 },     // tall: top-aligned
    };

    for (const auto& c : cases)
    {
        const auto image = render (c.width, c.height, [&c] (juce::Graphics& g) { drawRotaryPointer (g, c.width, c.height, c.proportion, 0.0f); });
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height) + " at " + juce::String (c.proportion));

        // At 0.93 of the radius the probe lies inside the marker, while at 0.8 it lies inside the
        // knob and must be untouched.
        EXPECT_TRUE (isWhite (pixelAt (image, c.centre, c.radius * 0.93f, c.degrees)));
        EXPECT_TRUE (isClear (pixelAt (image, c.centre, c.radius * 0.8f, c.degrees))) << "only the outer rim";
        // The mirrored angle, or six o'clock when the marker points to twelve, shows that only one
        // marker is drawn.
        EXPECT_TRUE (isClear (pixelAt (image, c.centre, c.radius * 0.93f, c.degrees == 0.0f ? 180.0f : -c.degrees)));
    }
}

TEST (RotaryPointer, SmallKnobsGetAWiderMarker)
{
    // Pixels 0.05 to 0.06 rad off the top near the rim: covered by the marker
    // of a 40-pixel knob (about 0.1 rad each side), not by that of a
    // 200-pixel one (0.048 rad).
    struct Case { int side, x, y; bool covered; };
    // On the 40-pixel knob, pixels (20, 1) and (19, 1) both fall inside the marker's wider angle;
    // pixel (105, 5) on the 200-pixel knob falls outside its narrower one.
    const Case cases[] = { { 40, 20, 1, true }, { 40, 19, 1, true }, { 200, 105, 5, false } };

    for (const auto& c : cases)
    {
        const auto image = render (c.side, c.side, [&c] (juce::Graphics& g) { drawRotaryPointer (g, c.side, c.side, 0.5f, 0.0f); });
        const auto pixel = image.getPixelAt (c.x, c.y);
        EXPECT_TRUE (c.covered ? isWhite (pixel) : isClear (pixel)) << c.side << ": " << c.x << ", " << c.y;
    }
}

TEST (RotaryPointer, ShadowFollowsTheOffsetAndEmptyAreasDrawNothing)
{
    // Just below the marker's inner edge at twelve o'clock.
    const juce::Point<int> belowMarker (52, 7);

    // With no offset nothing shows below the marker, but an offset of 1.5 moves a faint black
    // shadow to (52, 7) with alpha near 0x25.
    for (const float offset : { 0.0f, 1.5f })
    {
        const auto image = render (100, 100, [offset] (juce::Graphics& g) { drawRotaryPointer (g, 100, 100, 0.5f, offset); });
        const auto shadow = image.getPixelAt (belowMarker.x, belowMarker.y);

        if (offset == 0.0f)
        {
            EXPECT_TRUE (isClear (shadow));
        }
        else
        {
            EXPECT_NEAR (shadow.getAlpha(), 0x25, 2);
            EXPECT_EQ (shadow.getRed(), 0);
        }

        EXPECT_TRUE (isWhite (image.getPixelAt (50, 3))) << "the marker lies over its shadow";
    }

    // A zero width, a zero height or both must leave every pixel of the 40x40 image clear.
    for (const auto& size : { juce::Point<int> (0, 0), juce::Point<int> (0, 40), juce::Point<int> (40, 0) })
    {
        const auto image = render (40, 40, [size] (juce::Graphics& g) { drawRotaryPointer (g, size.x, size.y, 0.5f, 1.0f); });

        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                ASSERT_TRUE (isClear (image.getPixelAt (x, y))) << size.x << "x" << size.y;
    }
}

TEST (RotaryRuler, LaysItselfOutAgainWhenItsScaleChanges)
{
    RotaryRuler ruler;
    ruler.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    ruler.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::red);
    ruler.setBounds (0, 0, 60, 60);
    // The default mark sits at proportion 0.5, which is twelve o'clock on the 60x60 ruler, so it
    // runs down from the top at x = 29.
    ruler.setDefaultMark (0.5f);

    // The default mark at twelve o'clock: 6 design pixels long.
    EXPECT_TRUE (isRed (snapshot (ruler).getPixelAt (29, 2)));
    EXPECT_TRUE (isClear (snapshot (ruler).getPixelAt (29, 7)));

    // The mark's length scales with the ruler: 6 pixels become 9, so pixel (29, 7) turns red.
    ruler.setScale (1.5f);
    EXPECT_TRUE (isRed (snapshot (ruler).getPixelAt (29, 7))) << "9 pixels at scale 1.5";

    ruler.setDefaultMark (0.0f);
    EXPECT_TRUE (isClear (snapshot (ruler).getPixelAt (29, 2))) << "a default of 0 has no mark";

    ruler.setMarks ({ 0.0f, 0.5f, 1.0f });
    const auto ticks = snapshot (ruler);
    // The probes at ±140 degrees and radius 29 sit just inside the 30-pixel rim of the ruler.
    EXPECT_TRUE (isRed (pixelAt (ticks, { 30, 30 }, 29.0f, -140.0f))) << "ticks at the ends of the dial's travel";
    EXPECT_TRUE (isRed (pixelAt (ticks, { 30, 30 }, 29.0f, 140.0f)));
}

TEST (RotaryDials, KnobIsDrawnOverTheRulerAndUnderTheMarker)
{
    FlatKnobLook look;
    // Range 0 to 100 with default 25, so the dial's value sits at proportion 0.25, which is
    // 0.25·264 − 132 = −66 degrees.
    Parameter amount ("amount", "Amount", "%", 1, "", 0, 0.0, 100.0, 25.0);
    amount.buildDefaultScale();

    BetterSlider dial ("dial");
    dial.setLookAndFeel (&look);
    makeRotaryWithoutBox (dial, 80);
    dial.updateFromParameter (&amount, 0);
    dial.getRuler().setDefaultMark (0.5f);
    dial.setPointerEnabled (true);

    const auto image = snapshot (dial);
    EXPECT_EQ (look.knobsDrawn, 1);
    // The ruler's default mark at twelve o'clock would be red here, but the flat knob paints over
    // it, so the pixel reads darkgrey.
    EXPECT_EQ (image.getPixelAt (39, 2), juce::Colours::darkgrey) << "the ruler lies under the knob";
    // The marker is drawn after the knob, so it shows white on top of the darkgrey fill.
    EXPECT_TRUE (isWhite (pixelAt (image, { 40, 40 }, 37.0f, -66.0f))) << "the marker at a quarter of the travel";

    dial.setLookAndFeel (nullptr);
}

TEST (RotaryDials, MeterArcLiesOverTheKnobUnlessTheKnobIsOnTop)
{
    FlatKnobLook look;

    for (const bool knobOverMeter : { false, true })
    {
        RotaryVUSlider2 dial;
        dial.setLookAndFeel (&look);
        makeRotaryWithoutBox (dial, 80);
        dial.meterColour = juce::Colours::red;
        dial.knobOverMeter = knobOverMeter;
        // Levels 0 and 1 make the arc cover the whole travel, so it passes through the top pixel
        // (40, 1).
        dial.level1 = 0.0f;
        dial.level2 = 1.0f;
        dial.updateMeter();

        const auto top = snapshot (dial).getPixelAt (40, 1);
        // The pixel is red only when the arc is drawn after the knob.
        EXPECT_EQ (isRed (top), ! knobOverMeter);
        dial.setLookAndFeel (nullptr);
    }
}

TEST (RotaryDials, MeterRingThicknessFollowsRingFactorAndScale)
{
    struct Case { float ringFactor, scale; bool thick; };

    // One step (6 % of the radius) up to a product of 1.5, two from there.
    const Case cases[] = { { 1.0f, 1.0f, false }, { 1.0f, 1.5f, true }, { 0.55f, 1.5f, false } };

    for (const auto& c : cases)
    {
        RotaryVUSlider2 dial;
        makeRotaryWithoutBox (dial, 100);
        dial.meterColour = juce::Colours::red;
        dial.ringFactor = c.ringFactor;
        dial.setScale (c.scale);
        dial.level1 = 0.0f;
        dial.level2 = 1.0f;
        dial.updateMeter();

        const auto image = snapshot (dial);
        EXPECT_TRUE (isRed (image.getPixelAt (50, 1)));
        // The pixel 4 below the top of a 100-pixel dial lies outside a one-step ring of about 3
        // pixels, but inside a two-step ring. The product 0.55·1.5 = 0.825 stays below 1.5, so
        // that ring stays thin.
        EXPECT_EQ (isRed (image.getPixelAt (50, 4)), c.thick) << c.ringFactor << " at " << c.scale;
    }
}

TEST (RotaryDials, MeterRepaintsOnlyTheSectorsThatChanged)
{
    RotaryVUSlider2 dial;
    makeRotaryWithoutBox (dial, 100);
    dial.meterColour = juce::Colours::red;
    dial.level1 = 0.0f;
    dial.level2 = 0.5f;
    dial.updateMeter();

    // The dial takes ownership of the recorder, and setting nullptr later deletes it.
    auto* recorder = new RepaintRecorder();
    dial.setCachedComponentImage (recorder);
    // Cleared so that only requests caused by the next updateMeter are counted.
    recorder->wholeComponent = false;

    // From 0 to 28 degrees right of the top, in the ring's outer band.
    dial.level2 = 0.6f;
    dial.updateMeter();

    ASSERT_EQ (recorder->areas.size(), 1u);
    const auto sector = recorder->areas.front();
    EXPECT_FALSE (recorder->wholeComponent);
    // The expected rectangle covers only the new sector: from the centre column at x = 50 across
    // to x = 74, and 9 pixels deep from the top.
    EXPECT_NEAR (sector.getX(), 50, 1);
    EXPECT_EQ (sector.getY(), 0);
    EXPECT_NEAR (sector.getRight(), 74, 1);
    EXPECT_NEAR (sector.getBottom(), 9, 1);

    // Equal ends draw no arc but still clear where the old one was.
    recorder->areas.clear();
    dial.level2 = 0.0f;
    dial.updateMeter();
    ASSERT_EQ (recorder->areas.size(), 1u);
    EXPECT_EQ (recorder->areas.front().getY(), 0);
    // When the arc becomes empty, the area repainted must cover the old half-travel arc, which
    // reaches well down the sides of the 100-pixel dial.
    EXPECT_GT (recorder->areas.front().getHeight(), 80);

    dial.setCachedComponentImage (nullptr);
    // Once the recorder is removed, a fresh paint shows that no arc remains at the top.
    EXPECT_FALSE (isRed (snapshot (dial).getPixelAt (40, 1)));
}

TEST (RotaryDials, RenderThroughJucesDefaultLook)
{
    // A strip of dials as a product would show them; saved for a look when
    // VANTELLE_TEST_IMAGES names a folder.
    Parameter amount ("amount", "Amount", "%", 1, "", 0, 0.0, 100.0, 25.0);
    amount.buildDefaultScale();

    juce::Component strip;
    strip.setSize (360, 120);
    BetterSlider plain ("plain");
    RotaryVUSlider2 meter, meterUnder;
    BetterSlider* dials[] = { &plain, &meter, &meterUnder };
    const float values[] = { 0.25f, 0.5f, 1.0f };

    for (int i = 0; i < 3; ++i)
    {
        auto& dial = *dials[i];
        strip.addAndMakeVisible (dial);
        dial.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        dial.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 70, 20);
        // Each dial is 100x120 with a 20-pixel value box below, leaving a 100x100 knob square at
        // the top. That gives a centre of (i·120 + 50, 50) and a rim probe at radius 47.
        dial.setBounds (i * 120, 0, 100, 120);
        dial.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::lightgrey);
        dial.updateFromParameter (&amount, 0);
        dial.getRuler().setDefaultMark (0.25f);
        dial.setPointerEnabled (true);
        dial.setValue (values[i], juce::dontSendNotification);
    }

    meter.meterColour = juce::Colour (0x7f99ffc1);
    meter.level1 = 0.0f;
    meter.level2 = 0.7f;
    meter.updateMeter();
    meterUnder.meterColour = juce::Colour (0x7fff7c8e);
    meterUnder.knobOverMeter = true;
    meterUnder.level1 = 0.2f;
    meterUnder.level2 = 0.9f;
    meterUnder.updateMeter();

    const auto renderStrip = [&strip] (int zoom)
    {
        return render (strip.getWidth() * zoom, strip.getHeight() * zoom, [&strip, zoom] (juce::Graphics& g)
        {
            // Scaling the Graphics context lets the same strip paint at several zooms; zoom 3 is
            // used only for the saved file.
            g.addTransform (juce::AffineTransform::scale ((float) zoom));
            // A dark background, so the white markers and the translucent meter colours show in
            // the saved image.
            g.fillAll (juce::Colour (0xff232527));
            strip.paintEntireComponent (g, true);
        });
    };

    const auto image = renderStrip (1);

    // Each marker shows on its knob's rim at its value: the knob is the
    // slider area less the value box.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (isWhite (pixelAt (image, { i * 120 + 50.0f, 50.0f }, 47.0f, values[i] * 264.0f - 132.0f))) << i;

    if (const auto folder = juce::SystemStats::getEnvironmentVariable ("VANTELLE_TEST_IMAGES", {}); folder.isNotEmpty())
    {
        juce::FileOutputStream out (juce::File (folder).getChildFile ("dials.png"));
        // Moving to the start and truncating replaces an existing file instead of appending to it.
        out.setPosition (0);
        out.truncate();
        juce::PNGImageFormat().writeImageToStream (renderStrip (3), out);
    }
}
