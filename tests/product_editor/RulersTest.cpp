/*
 * Lays out the ruler components at a chosen scale and size and compares the label texts, boxes and
 * colours they compute with exact pixel positions. They are also painted into images whose pixel
 * brightness checks that the drawing matches that layout. The horizontal ruler labels frequencies
 * and builds a readout tag at the crosshair that greys above its nyquist member. The vertical
 * ruler labels levels and drops its tag over the control area. The correlation ruler stacks labels
 * from -1 to 1, and the title and logo are checked only through painted pixels.
 */
#include "product_editor/CorrelationRuler.h"
#include "product_editor/CorrelationTitle.h"
#include "product_editor/HorizontalRuler.h"
#include "product_editor/Logo.h"
#include "product_editor/VerticalRuler.h"
#include "skins/Palette.h"

#include <gtest/gtest.h>

namespace
{
    using Rect = juce::Rectangle<int>;

    // One expected label: its text and the integer box it must fill in the ruler's own
    // coordinates.
    struct ExpectedLabel
    {
        const char* text;
        Rect box;
    };

    // Compares labels in order, all expected in one colour, grey unless given. The size assertion
    // returns first on a mismatch, so the iterator never runs past the end of labels.
    void expectLabels (const std::vector<Ruler::Label>& labels, std::initializer_list<ExpectedLabel> expected,
                       juce::Colour colour = Palette::grey)
    {
        ASSERT_EQ (labels.size(), expected.size());
        auto label = labels.begin();

        for (const auto& e : expected)
        {
            EXPECT_EQ (label->text, e.text);
            EXPECT_EQ (label->box, e.box) << e.text;
            EXPECT_EQ (label->colour, colour) << e.text;
            ++label;
        }
    }

    // Places a ruler at the origin with the given scale and size and one shared range: levels -160
    // to 10 and an x axis from 6 up to xMax. Label boxes therefore come out in the ruler's own
    // coordinates.
    template <typename RulerType>
    void layOut (RulerType& ruler, float scale, int width, int height, float xMax = 2000.0f)
    {
        ruler.setScale (scale);
        ruler.setBounds (0, 0, width, height);
        ruler.setRange (-160.0f, 10.0f, 6.0f, xMax);
    }

    // Paints the component and its children over opaque black, so a pixel's red channel measures
    // how bright the drawing is there, and an untouched pixel reads 0.
    juce::Image snapshot (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        component.paintEntireComponent (g, false);
        return image;
    }

    /** The brightest pixel's red channel inside an area of an opaque snapshot. */
    int brightestRed (const juce::Image& image, Rect area)
    {
        int brightest = 0;
        // Clipping keeps getPixelAt inside the image when an area, such as a tag box starting at x
        // -1, reaches past an edge; an area wholly outside gives 0.
        area = area.getIntersection (image.getBounds());

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getRed());

        return brightest;
    }

    // Compares only the red, green and blue channels, within a few steps either way for blending.
    void expectColourNear (juce::Colour actual, juce::Colour expected, int tolerance = 3)
    {
        EXPECT_NEAR (actual.getRed(), expected.getRed(), tolerance);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), tolerance);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), tolerance);
    }
}

TEST (HorizontalRuler, FrequencyLabelsAtTheProductRange)
{
    // Boxes are 40 by 22 at scale 1 and 50 by 28 at 1.25. Each x moves left by 5 as the width
    // grows by 10 (43 + 20 = 38 + 25 = 63), so every label stays centred on the same frequency.
    HorizontalRuler ruler;

    layOut (ruler, 1.0f, 734, 24);
    expectLabels (ruler.getScaleLabels(), { { "10", { 43, 0, 40, 22 } }, { "20", { 131, 0, 40, 22 } },
                                            { "50", { 246, 0, 40, 22 } }, { "100", { 334, 0, 40, 22 } },
                                            { "200", { 422, 0, 40, 22 } }, { "500", { 537, 0, 40, 22 } },
                                            { "1k", { 625, 0, 40, 22 } } });

    layOut (ruler, 1.25f, 734, 30);
    expectLabels (ruler.getScaleLabels(), { { "10", { 38, 0, 50, 28 } }, { "20", { 126, 0, 50, 28 } },
                                            { "50", { 241, 0, 50, 28 } }, { "100", { 329, 0, 50, 28 } },
                                            { "200", { 417, 0, 50, 28 } }, { "500", { 532, 0, 50, 28 } },
                                            { "1k", { 620, 0, 50, 28 } } });
}

TEST (HorizontalRuler, ALabelReachingTheCorrelationAreaIsLeftOut)
{
    HorizontalRuler ruler;

    // 1 kHz falls at x = 719.5, beyond 734 - 30.
    layOut (ruler, 1.0f, 734, 24, 1100.0f);
    // With xMax at 1100, the 1 kHz label would reach into the 30 pixels kept at the right, so only
    // the six labels up to 500 remain.
    const auto labels = ruler.getScaleLabels();
    ASSERT_EQ (labels.size(), 6u);
    EXPECT_EQ (labels.back().text, "500");
}

TEST (HorizontalRuler, Texts)
{
    struct Case { float frequency; const char* scale; const char* readout; };

    // Scale text rounds to whole kilohertz from 1 kHz up (1500 gives 2k), while readout text keeps
    // one decimal (12345 gives 12.3k). 999.6 is still below 1000, so it keeps the hertz form even
    // though it rounds to 1000.
    for (const auto& c : { Case { 10.0f, "10", "10" },
                           Case { 440.4f, "440", "440" },
                           Case { 999.6f, "1000", "1000" },  // whole hertz below 1 kHz
                           Case { 1000.0f, "1k", "1.0k" },
                           Case { 1500.0f, "2k", "1.5k" },
                           Case { 12345.0f, "12k", "12.3k" } })
    {
        EXPECT_EQ (HorizontalRuler::scaleText (c.frequency), c.scale) << c.frequency;
        EXPECT_EQ (HorizontalRuler::readoutText (c.frequency), c.readout) << c.frequency;
    }
}

TEST (HorizontalRuler, ReadoutTagStaysClearOfTheLeftEdgeAndGreysBeyondNyquist)
{
    struct Case { float scale, frequency; juce::Rectangle<float> body; Rect textBox; juce::Colour colour; };

    HorizontalRuler ruler;
    // nyquist is a plain member set directly; at 24000, only the 30000 case lies above it and gets
    // the darker grey 0xff737373.
    ruler.nyquist = 24000.0f;

    // Frequencies 6 and 2 sit at or left of the axis start, yet the body begins at 14 times the
    // scale (14 or 17.5), so it stays clear of the edge. The text box is the body with the label
    // height, raised by 2 or 3 pixels and truncated to whole pixels.
    for (const auto& c : { Case { 1.0f, 6.0f, { 14.0f, 4.0f, 40.0f, 20.0f }, { 14, 2, 40, 22 }, Palette::white },
                           Case { 1.25f, 2.0f, { 17.5f, 5.0f, 50.0f, 25.0f }, { 17, 3, 50, 28 }, Palette::white },
                           Case { 1.0f, 1000.0f, { 626.42f, 4.0f, 40.0f, 20.0f }, { 626, 2, 40, 22 }, Palette::white },
                           Case { 1.0f, 30000.0f, { 714.0f, 4.0f, 40.0f, 20.0f }, { 714, 2, 40, 22 },
                                  juce::Colour (0xff737373u) } })
    {
        SCOPED_TRACE (c.frequency);
        // xMax moves to 30000 only for the case above 2000, so that frequency lies on the axis.
        layOut (ruler, c.scale, 734, 30, c.frequency > 2000.0f ? 30000.0f : 2000.0f);
        ruler.setCrosshair (c.frequency, true);
        const auto tag = ruler.getReadoutTag();

        EXPECT_NEAR (tag.body.getX(), c.body.getX(), 0.1f);
        EXPECT_EQ (tag.body.getY(), c.body.getY());
        EXPECT_EQ (tag.body.getWidth(), c.body.getWidth());
        EXPECT_EQ (tag.body.getHeight(), c.body.getHeight());
        EXPECT_EQ (tag.label.box, c.textBox);
        EXPECT_EQ (tag.label.colour, c.colour);

        // The pointer rises from the body to the plot edge above the frequency.
        const auto pointer = tag.pointer.getBounds();
        EXPECT_NEAR (pointer.getCentreX(), tag.body.getCentreX(), 0.01f);
        EXPECT_EQ (pointer.getY(), 0.0f);
    }
}

TEST (HorizontalRuler, DrawsLabelsAndTheReadoutWhereTheyAreLaidOut)
{
    HorizontalRuler ruler;
    layOut (ruler, 1.0f, 734, 24);
    // With nyquist at 1000, the 1500 crosshair below is above it and reads grey, while the 500 one
    // reads white.
    ruler.nyquist = 1000.0f;

    auto image = snapshot (ruler);
    EXPECT_GT (brightestRed (image, { 43, 0, 40, 22 }), 100);         // "10"
    // Scale labels are grey, at most 0xb0 red plus a little for anti-aliasing, and the gap between
    // the first two boxes stays black.
    EXPECT_LE (brightestRed (image, { 43, 0, 40, 22 }), 0xb0 + 2);    // grey, never white
    EXPECT_EQ (brightestRed (image, { 90, 0, 30, 22 }), 0);           // between "10" and "20"

    ruler.setCrosshair (1500.0f, true);
    image = snapshot (ruler);
    const auto tag = ruler.getReadoutTag();
    // Samples just inside the body's bottom-left corner, where the tag's own fill shows.
    expectColourNear (image.getPixelAt ((int) tag.body.getX() + 2, (int) tag.body.getBottom() - 2), Ruler::tagColour());

    // Above the Nyquist frequency the readout is grey, never white.
    const auto text = brightestRed (image, tag.label.box);
    EXPECT_GT (text, 90);
    // 0x73 is the red of the grey used beyond nyquist in the tag test above.
    EXPECT_LE (text, 0x73 + 2);

    ruler.setCrosshair (500.0f, true);
    image = snapshot (ruler);
    // Below nyquist the readout text comes close to full white.
    EXPECT_GT (brightestRed (image, ruler.getReadoutTag().label.box), 0xf0);
}

TEST (VerticalRuler, LevelLabelsFromZeroDownToTheControlArea)
{
    VerticalRuler ruler;

    // Neither 10 dB nor -160 dB is labelled; the bottom 150 pixels carry none.
    layOut (ruler, 1.0f, 52, 400);
    // Boxes are 26 by 20 and centred on their level, about 23.5 pixels per 10 dB (400 / 170 × 10).
    // For example, 0 dB sits at y 23.5 and its box spans 13 to 33. At scale 1.25 the -90 label
    // drops out as well.
    expectLabels (ruler.getScaleLabels(), { { "0", { 8, 13, 26, 20 } }, { "-10", { 8, 37, 26, 20 } },
                                            { "-20", { 8, 60, 26, 20 } }, { "-30", { 8, 84, 26, 20 } },
                                            { "-40", { 8, 107, 26, 20 } }, { "-50", { 8, 131, 26, 20 } },
                                            { "-60", { 8, 154, 26, 20 } }, { "-70", { 8, 178, 26, 20 } },
                                            { "-80", { 8, 201, 26, 20 } }, { "-90", { 8, 225, 26, 20 } } });

    layOut (ruler, 1.25f, 65, 400);
    expectLabels (ruler.getScaleLabels(), { { "0", { 10, 10, 33, 25 } }, { "-10", { 10, 34, 33, 25 } },
                                            { "-20", { 10, 57, 33, 25 } }, { "-30", { 10, 81, 33, 25 } },
                                            { "-40", { 10, 104, 33, 25 } }, { "-50", { 10, 128, 33, 25 } },
                                            { "-60", { 10, 151, 33, 25 } }, { "-70", { 10, 175, 33, 25 } },
                                            { "-80", { 10, 198, 33, 25 } } });

    // A range with no level strictly inside it gets no label.
    ruler.setRange (-5.0f, 10.0f, 6.0f, 2000.0f);
    EXPECT_TRUE (ruler.getScaleLabels().empty());
}

TEST (VerticalRuler, ReadoutTagOnlyAboveTheControlArea)
{
    VerticalRuler ruler;
    layOut (ruler, 1.0f, 52, 400);

    ruler.setCrosshair (-23.44f, true);
    const auto tag = ruler.getReadoutTag();
    ASSERT_TRUE (tag.has_value());

    // -23.44 maps to y = 400 - 400 × 136.56 / 170 ≈ 78.7, so the 44 by 20 box starts at 68 and at
    // x -1, one pixel left of the ruler.
    const auto y = 400.0f - 400.0f * (-23.44f + 160.0f) / 170.0f;
    EXPECT_EQ (tag->label.text, "-23.4");
    EXPECT_EQ (tag->label.box, Rect (-1, (int) (y - 10.0f), 44, 20));
    EXPECT_EQ (tag->label.colour, Palette::white);
    EXPECT_NEAR (tag->body.getCentreY(), y, 1.0e-3f);

    // The pointer's tip touches the plot edge at the level.
    const auto pointer = tag->pointer.getBounds();
    // The pointer ends at 53, one pixel beyond the 52-wide ruler.
    EXPECT_EQ (pointer.getRight(), 53.0f);
    EXPECT_NEAR (pointer.getCentreY(), y, 1.0e-3f);

    ruler.setCrosshair (-95.0f, true);    // y = 247: still above the controls
    EXPECT_TRUE (ruler.getReadoutTag().has_value());
    // y 258.8 lies below 250, inside the bottom 150 pixels, so no tag is returned.
    ruler.setCrosshair (-100.0f, true);   // y = 258.8
    EXPECT_FALSE (ruler.getReadoutTag().has_value());
}

TEST (CorrelationRuler, LabelsCentredOnTheBarPositions)
{
    CorrelationRuler ruler;

    // The display's bounds for it at 734 x 400, scales 1 and 1.25.
    ruler.setBounds (668, 13, 72, 222);
    // Boxes are 26 by 20 at scale 1 and 33 by 25 at 1.25. They fall evenly from y 0 for 1 to the
    // bottom for -1, measured inside the ruler, so the bounds' position plays no part.
    expectLabels (ruler.getScaleLabels(), { { "-1", { 0, 202, 26, 20 } }, { "-0.5", { 0, 152, 26, 20 } },
                                            { "0", { 0, 101, 26, 20 } }, { "0.5", { 0, 50, 26, 20 } },
                                            { "1", { 0, 0, 26, 20 } } });

    ruler.setScale (1.25f);
    ruler.setBounds (651, 10, 90, 189);
    expectLabels (ruler.getScaleLabels(), { { "-1", { 0, 163, 33, 25 } }, { "-0.5", { 0, 122, 33, 25 } },
                                            { "0", { 0, 81, 33, 25 } }, { "0.5", { 0, 41, 33, 25 } },
                                            { "1", { 0, 0, 33, 25 } } });
}

TEST (CorrelationTitleAndLogo, DrawTheirTextsAndMark)
{
    CorrelationTitle title;
    title.setBounds (0, 0, 60, 24);
    const auto titleImage = snapshot (title);

    // White at alpha 0x22 over black: faint, but there.
    const auto faint = brightestRed (titleImage, titleImage.getBounds());
    // A fully covered pixel gets 0x22 red; the bounds leave a small margin around it for
    // anti-aliased strokes.
    EXPECT_GE (faint, 0x18);
    EXPECT_LE (faint, 0x24);

    Logo logo;
    logo.setBounds (0, 0, 150, 148);
    const auto logoImage = snapshot (logo);

    // The two discs' common part is cut out of the mark.
    const auto mark = logo.getMarkArea();
    // At 150 by 148 the mark spans 38..117 by 39..87. Twelve pixels in from its left on the centre
    // line lies in one disc only and shows light grey, while the centre lies in both discs and
    // stays black.
    EXPECT_EQ (mark, Rect (38, 39, 80, 49));
    expectColourNear (logoImage.getPixelAt (mark.getX() + 12, mark.getCentreY()), juce::Colour (0xffd2d2d2u));
    EXPECT_EQ (logoImage.getPixelAt (mark.getCentreX(), mark.getCentreY()).getRed(), 0);

    // The product name sits under the maker name, each centred on the same x.
    EXPECT_GT (brightestRed (logoImage, { 0, logo.getProductBaseline() - 20, 150, 20 }), 0xc8);
    const auto maker = brightestRed (logoImage, { 0, logo.getMakerBaseline() - 12, 150, 12 });
    EXPECT_GT (maker, 0x50);
    EXPECT_LE (maker, 0x64);
}
