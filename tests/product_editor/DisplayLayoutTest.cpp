/*
 * Checks DisplayLayout::compute for the product's 734 by 400 display at each UI scale. The first
 * test compares the exact child rectangles and the three layer masks. The second checks the
 * correlation bars' top and bottom, the two audible-range dividers' x and the DC limit's y, for
 * two level and frequency ranges. Each table row is one scale or range, and SCOPED_TRACE tags any
 * failure with its scale.
 */
#include "product_editor/DisplayLayout.h"

#include <gtest/gtest.h>

namespace
{
    using Rect = juce::Rectangle<int>;
    using Mask = PlotLayer::Mask;

    // The same level and frequency limits that DisplayScene passes to the display's setRange.
    constexpr DisplayLayout::Range productRange { -160.0f, 10.0f, 6.0f, 2000.0f };

    // Prints all eight fields of a mask, so one EXPECT_EQ compares whole masks and shows every
    // value of both sides on failure.
    std::string describe (const Mask& m)
    {
        return juce::String::formatted ("fades %d %d %d %d margins %d %d %d %d", m.fadeLeft, m.fadeRight, m.fadeTop,
                                        m.fadeBottom, m.marginLeft, m.marginRight, m.marginTop, m.marginBottom)
            .toStdString();
    }
}

TEST (DisplayLayout, ChildrenAndMasksAt734By400)
{
    struct Case
    {
        float scale;
        Rect layerArea, logo, horizontalRuler, verticalRuler, correlationRuler, correlationTitle;
        Mask grid, mainLayer, spectra;
    };

    // The two-times case shows the half-pixel margin becoming one pixel.
    for (const auto& c : {
             // Sizes follow the scale: the horizontal ruler is 24, 30 and 36 rows tall at 1, 1.25
             // and 1.5, and the vertical ruler is 52, 65 and 78 wide.
             Case { 1.0f, { 0, 0, 734, 400 }, { 2, 252, 150, 148 }, { 0, 244, 734, 24 }, { 4, 0, 52, 400 },
                    { 668, 13, 72, 222 }, { 656, 244, 60, 24 },
                    { 30, 30, 30, 50, 46, 60, 10, 150 }, { 100, 100, 0, 50, 26, 26, 0, 154 },
                    { 60, 100, 0, 50, 36, 36, 0, 154 } },
             Case { 1.25f, { 0, 0, 734, 400 }, { 3, 215, 188, 185 }, { 0, 205, 734, 30 }, { 5, 0, 65, 400 },
                    { 651, 10, 90, 189 }, { 636, 205, 75, 30 },
                    { 38, 38, 38, 63, 58, 75, 13, 188 }, { 125, 125, 0, 63, 33, 33, 0, 193 },
                    { 75, 125, 0, 63, 45, 45, 0, 193 } },
             Case { 1.5f, { 0, 0, 734, 400 }, { 3, 178, 225, 222 }, { 0, 166, 734, 36 }, { 6, 0, 78, 400 },
                    { 635, 8, 108, 157 }, { 617, 166, 90, 36 },
                    { 45, 45, 45, 75, 69, 90, 15, 225 }, { 150, 150, 0, 75, 39, 39, 0, 231 },
                    { 90, 150, 0, 75, 54, 54, 0, 231 } },
             Case { 2.0f, { 1, 1, 733, 399 }, { 5, 103, 301, 297 }, { 1, 87, 734, 49 }, { 9, 0, 105, 400 },
                    { 601, 2, 145, 92 }, { 577, 87, 121, 49 },
                    { 61, 61, 61, 101, 93, 121, 21, 301 }, { 201, 201, 1, 101, 53, 53, 1, 309 },
                    { 121, 201, 1, 101, 73, 73, 1, 309 } } })
    {
        SCOPED_TRACE (c.scale);
        const auto layout = DisplayLayout::compute (734, 400, c.scale, productRange);

        EXPECT_EQ (layout.layerArea, c.layerArea);
        EXPECT_EQ (layout.logo, c.logo);
        EXPECT_EQ (layout.horizontalRuler, c.horizontalRuler);
        EXPECT_EQ (layout.verticalRuler, c.verticalRuler);
        EXPECT_EQ (layout.correlationRuler, c.correlationRuler);
        EXPECT_EQ (layout.correlationTitle, c.correlationTitle);
        EXPECT_EQ (describe (layout.gridMask), describe (c.grid));
        EXPECT_EQ (describe (layout.mainLayerMask), describe (c.mainLayer));
        EXPECT_EQ (describe (layout.spectrumLayerMask), describe (c.spectra));
    }
}

TEST (DisplayLayout, BarsDividersAndDcLimitFollowTheRangeAndScale)
{
    struct Case { float scale; DisplayLayout::Range range; float top, bottom, belowAudible, beyondAudible, dcRange; };

    for (const auto& c : {
             // 20 kHz lies beyond the right edge, so the beyond-audible tint never shows.
             Case { 1.0f, productRange, 23.5294f, 226.4706f, 443.0625f, 1024.9375f, 164.7059f },
             // The bars end the same distance above the control area as they start below the top.
             Case { 1.25f, productRange, 23.5294f, 188.4706f, 443.0625f, 1024.9375f, 164.7059f },
             Case { 1.5f, productRange, 23.5294f, 151.4706f, 443.0625f, 1024.9375f, 164.7059f },
             // The range the display is built with, before the editor sets its own.
             Case { 1.0f, { -180.0f, 10.0f, 2.0f, 1000.0f }, 21.0526f, 228.9474f, 543.9112f, 1087.8224f, 147.3684f } })
    {
        SCOPED_TRACE (c.scale);
        const auto layout = DisplayLayout::compute (734, 400, c.scale, c.range);

        // The top is the y of 0 dB: 400 × 10/170 = 23.5294 in the 170 dB span, and 400 × 10/190 =
        // 21.0526 in the 190 dB one.
        EXPECT_NEAR (layout.correlationTop, c.top, 1.0e-3f);
        // The bottom is 400 minus the grid's bottom margin, less that same gap: 250 − 23.5294 =
        // 226.4706 at scale 1, and 212 − 23.5294 at 1.25.
        EXPECT_NEAR (layout.correlationBottom, c.bottom, 1.0e-3f);
        // 443.0625 is the x of 200 Hz in the product range: 734 × ln(200/6) / ln(2000/6);
        // 1024.9375 is that of 20 kHz.
        EXPECT_NEAR (layout.belowAudibleX, c.belowAudible, 1.0e-3f);
        EXPECT_NEAR (layout.beyondAudibleX, c.beyondAudible, 1.0e-3f);
        // 164.7059 is 400 × 70/170, the y of -60 dB in the product range; 147.3684 is the same
        // level in the wider one.
        EXPECT_NEAR (layout.dcRangeY, c.dcRange, 1.0e-3f);
    }
}
