/*
 * Checks MagnitudePlot's pure data helpers and a layer's visible box. The helpers cover the texel
 * encoding of a pixel position and the grid and dotted 20 Hz lines for a frequency and decibel
 * range. The visible box is the set of bounds a layer keeps around its curve inside a
 * MagnitudePlotScene.
 */
#include "tests/support/MagnitudePlotScene.h"

#include <gtest/gtest.h>

#include <limits>

TEST (MagnitudePlotData, TexelIsTwentyFourBitFixedPointOffsetBy200Pixels)
{
    // The texel is (value + 200) × 512, clamped to 0 .. 0x800000. So 0 gives 200 × 512 = 0x019000
    // and 0.5 adds 256. 16184 already reaches the cap of 16384 × 512, and NaN ends at 0.
    const struct { float value; juce::uint32 texel; } cases[] =
    {
        { -200.0f, 0 },
        { 0.0f, 0x019000 },
        { 0.5f, 0x019100 },
        { 16184.0f, 0x800000 },
        { 16384.0f, 0x800000 },
        { -1000.0f, 0 },
        { std::numeric_limits<float>::infinity(), 0x800000 },
        { std::numeric_limits<float>::quiet_NaN(), 0 },
    };

    for (auto& c : cases)
        EXPECT_EQ (MagnitudePlot::encodeTexel (c.value), c.texel) << c.value;
}

TEST (MagnitudePlotData, GridOfTheProductRange)
{
    const auto lines = MagnitudePlot::makeGridLines (734, 400, 1.0f, 6.0f, 2000.0f, -160.0f, 10.0f);
    // A line's x is its frequency's log position across 734 pixels from 6 Hz to 2 kHz, truncated,
    // then moved half a pixel left.
    const auto xOf = [] (float f) { return std::trunc (734.0f * std::log (f / 6.0f) / std::log (2000.0f / 6.0f)) - 0.5f; };

    // The expected lines sit at 10 Hz, every 10 Hz from 30 to 100, and every 100 Hz from 200 to
    // 1900. 20 Hz is absent because it gets its own dotted line.
    std::vector<float> expectedX { xOf (10.0f) };

    for (int f = 30; f <= 100; f += 10)
        expectedX.push_back (xOf ((float) f));

    for (int f = 200; f <= 1900; f += 100)
        expectedX.push_back (xOf ((float) f));

    std::vector<float> verticalX, horizontalY;

    for (auto& line : lines.grid)
    {
        if (line.isVertical())
        {
            verticalX.push_back (line.getStartX());
            EXPECT_EQ (line.getStartY(), 0.0f);
            EXPECT_EQ (line.getEndY(), 400.0f - 130.0f);
        }
        else
        {
            horizontalY.push_back (line.getStartY());
            EXPECT_EQ (line.getEndX(), 734.0f);
        }
    }

    EXPECT_EQ (verticalX, expectedX);
    ASSERT_EQ (horizontalY.size(), 17u) << "0 dB down to -160 dB; 10 dB lies above the top";
    // Decibels map linearly from 10 at y 0 to -160 at y 400, less one pixel. So 0 dB lies at 400 ×
    // 10 / 170 - 1 ≈ 22.5, and -160 dB at 399.
    EXPECT_NEAR (horizontalY.front(), 400.0f * 10.0f / 170.0f - 1.0f, 1.0e-3f);
    EXPECT_NEAR (horizontalY.back(), 399.0f, 1.0e-3f);
}

TEST (MagnitudePlotData, TwentyHertzLineIsDottedDownToTheGridEnd)
{
    for (auto scale : { 1.0f, 1.5f })
    {
        const auto lines = MagnitudePlot::makeGridLines (734, 400, scale, 6.0f, 2000.0f, -160.0f, 10.0f);
        // The grid ends 130.5 pixels per unit of scale above the bottom, truncated: at 270 for
        // scale 1 and at 400 - 195 = 205 for scale 1.5. With a dash every 4 × scale pixels, that
        // gives 68 and 35 dashes.
        const auto gridEnd = 400.0f - (float) (int) (130.5f * scale);
        // Unlike the grid lines, the dotted line keeps the truncated x with no half-pixel shift.
        const auto x = std::trunc (734.0f * std::log (20.0f / 6.0f) / std::log (2000.0f / 6.0f));

        ASSERT_EQ (lines.twentyHertz.size(), (int) std::ceil (gridEnd / (4.0f * scale)));

        for (int i = 0; i < lines.twentyHertz.size(); ++i)
        {
            const auto& dash = lines.twentyHertz.getReference (i);
            EXPECT_EQ (dash.getStart(), juce::Point<float> (x, 4.0f * scale * (float) i));
            EXPECT_FLOAT_EQ (dash.getLength(), 2.0f * scale);
        }
    }
}

TEST (MagnitudePlotData, NoFrequencyLinesUpTo10Hz)
{
    // A range of 1 to 10 Hz must yield only horizontal decibel lines.
    const auto lines = MagnitudePlot::makeGridLines (734, 400, 1.0f, 1.0f, 10.0f, -160.0f, 10.0f);

    for (auto& line : lines.grid)
        EXPECT_FALSE (line.isVertical());
}

TEST (MagnitudePlotData, VisibleBoxOfALayerCoversItsCurveWithAMargin)
{
    MagnitudePlotScene<> scene (200, 170);
    auto& layer = scene.inputLayer;

    // The scene maps 1 dB to 1 pixel here: -50 dB lies at y = 60.
    scene.setCurve (layer, [] (double) { return -50.0; });
    // The box extends 8 pixels above and below the flat curve.
    EXPECT_EQ (layer.visibleTop, 60 - 8);
    EXPECT_EQ (layer.visibleBottom, 60 + 8);
    EXPECT_EQ (layer.visibleLeft, 0);
    EXPECT_EQ (layer.visibleRight, 200 + 1) << "limited to one pixel beyond the right edge";

    // Under the bottom edge up to 1 kHz, then inside.
    scene.setCurve (layer, [] (double f) { return f < 1000.0 ? -170.0 : -50.0; });
    EXPECT_NEAR (layer.visibleLeft, scene.xOf (1000.0f) - 8, 2);
    EXPECT_EQ (layer.visibleRight, 200 + 1);

    scene.setCurve (layer, [] (double) { return -170.0; });
    EXPECT_EQ (layer.visibleLeft, 0);
    // A curve wholly below the bottom edge leaves a box with no width.
    EXPECT_EQ (layer.visibleRight, 0);
}
