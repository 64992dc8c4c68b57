/*
 * Checks the rectangles ProductControlLayout::compute returns for a given editor size, toolbar
 * height and scale. It covers every control at scale 1 and the minimum size, rounding at scale
 * 1.25, centring of the dial row in a wide editor, and clamping in narrow or short ones.
 */
#include "product_editor/ProductControlLayout.h"

#include <gtest/gtest.h>

namespace
{
    using R = juce::Rectangle<int>;
}

TEST (ProductControlLayout, EveryControlAtScaleOneAndTheMinimumSize)
{
    // The display takes everything below the 29-pixel toolbar, 539 - 29 = 510 high. The resize
    // zones are 10-pixel strips along the right and bottom edges and a 30-pixel square in the
    // corner.
    const auto l = ProductControlLayout::compute ({ 734, 539, 29, 1.0f, 600 });

    struct Case { const char* name; R actual, expected; };

    // Each case pairs a name with its actual and expected rectangles, so a failure names the
    // control.
    for (const auto& c : { Case { "display", l.display, { 0, 29, 734, 510 } },
                           Case { "full screen", l.fullScreenButton, { 575, 3, 24, 22 } },
                           Case { "In", l.analyserInButton, { 495, 4, 32, 23 } },
                           Case { "Out", l.analyserOutButton, { 530, 4, 32, 23 } },
                           Case { "Freq", l.freqSlider, { 166, 393, 110, 110 } },
                           Case { "Slope", l.slopeSlider, { 287, 393, 78, 78 } },
                           Case { "Min", l.minPhaseButton, { 292, 471, 32, 24 } },
                           Case { "Lin", l.linPhaseButton, { 327, 471, 32, 24 } },
                           Case { "Mix", l.mixSlider, { 376, 411, 90, 90 } },
                           Case { "Dyn Bump", l.dynamicButton, { 481, 415, 71, 24 } },
                           Case { "x2", l.evenButton, { 481, 446, 34, 24 } },
                           Case { "x3", l.oddButton, { 518, 446, 34, 24 } },
                           Case { "Reflect", l.reflectButton, { 481, 471, 71, 24 } },
                           Case { "Energy label", l.energyLabel, { 568, 450, 56, 20 } },
                           Case { "Energy", l.energySlider, { 568, 470, 56, 24 } },
                           Case { "Bypass", l.bypassButton, { 644, 415, 71, 24 } },
                           Case { "Stereo Diff", l.widthLabel, { 644, 450, 71, 20 } },
                           Case { "Gain", l.widthSlider, { 644, 470, 71, 24 } },
                           Case { "grip", l.resizeHandle, { 718, 494, 16, 16 } },
                           Case { "corner zone", l.cornerZone, { 704, 509, 30, 30 } },
                           Case { "right zone", l.rightEdgeZone, { 724, 0, 10, 539 } },
                           Case { "bottom zone", l.bottomEdgeZone, { 0, 529, 734, 10 } } })
        EXPECT_EQ (c.actual, c.expected) << c.name;

    EXPECT_EQ (l.dialTextBoxWidth, 64);
    EXPECT_EQ (l.dialTextBoxHeight, 24);
}

TEST (ProductControlLayout, ScaleOneAndAQuarterRoundsEachConstant)
{
    // The display is 536 - 36 = 500 high below the scaled toolbar.
    const auto l = ProductControlLayout::compute ({ 918, 536, 36, 1.25f, 800 });

    EXPECT_EQ (l.display, R (0, 36, 918, 500));
    EXPECT_EQ (l.fullScreenButton, R (769, 4, 30, 28));           // S(25) = 31, S(3) = 4, S(22) = 28
    EXPECT_EQ (l.freqSlider, R (208, 353, 138, 138));             // S(166) = 208 wins over q = 114
    EXPECT_EQ (l.slopeSlider, R (360, 353, 98, 98));
    EXPECT_EQ (l.mixSlider, R (472, 375, 113, 113));              // 353 + 40 - 18, 15 + 98
    EXPECT_EQ (l.bypassButton, R (805, 381, 89, 30));
    EXPECT_EQ (l.resizeHandle, R (898, 480, 20, 20));
    // The text box width scales plainly, 64 x 1.25 = 80; its height goes from 24 to 28 here, and
    // to 34 at scale 1.5 below.
    EXPECT_EQ (l.dialTextBoxWidth, 80);
    EXPECT_EQ (l.dialTextBoxHeight, 28);
}

// In a wide editor the dial row is centred, so the Freq dial moves right from its minimum x of
// 166.
TEST (ProductControlLayout, TheDialRowCentresInAWideEditorAndTheDialTextBoxesFollowTheScale)
{
    // q = (1400 - 363 - 94) / 3 = 314
    EXPECT_EQ (ProductControlLayout::compute ({ 1400, 800, 29, 1.0f, 0 }).freqSlider.getX(), 314);

    // Narrower than the minimum still keeps the Freq dial at S(166).
    EXPECT_EQ (ProductControlLayout::compute ({ 300, 539, 29, 1.0f, 0 }).freqSlider.getX(), 166);

    EXPECT_EQ (ProductControlLayout::compute ({ 1101, 643, 43, 1.5f, 0 }).dialTextBoxHeight, 34);

    // A height below the toolbar gives an empty display, not a negative one.
    EXPECT_EQ (ProductControlLayout::compute ({ 734, 20, 29, 1.0f, 0 }).display.getHeight(), 0);
}
