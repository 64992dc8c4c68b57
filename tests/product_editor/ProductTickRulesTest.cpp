/*
 * Checks the rules in ProductTickRules: which request codes are issued for each pair of analyser
 * and bump flags, how far below the input the output marker sits in dB, how a bump maps onto a 0
 * to 1 meter ring, and whether a point lies in the display's readout area at a given scale.
 */
#include "product_editor/ProductTickRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ProductTickRules;

TEST (ProductTickRules, RequestsFollowTheAnalysersAndTheBumpInAFixedOrder)
{
    // Each case lists request codes in order: 3 appears only with the analyser flag, between 1 and
    // 2, and 5 appears only with the bump flag, between 4 and 6.
    struct Case { bool analyser, bump; std::vector<int> expected; };

    for (const auto& c : { Case { true, true, { 0, 1, 3, 2, 4, 5, 6 } },
                           Case { false, false, { 0, 1, 2, 4, 6 } },
                           Case { true, false, { 0, 1, 3, 2, 4, 6 } },
                           Case { false, true, { 0, 1, 2, 4, 5, 6 } } })
    {
        // The returned range is copied into a vector of int to compare it with the expected order;
        // the streamed flags show which case failed.
        const auto requests = requestsFor (c.analyser, c.bump);
        EXPECT_EQ (std::vector<int> (requests.begin(), requests.end()), c.expected) << c.analyser << c.bump;
    }
}

TEST (ProductTickRules, OutputMarkerSitsBelowTheInputByWhatTheMixLetsThrough)
{
    // With the first flag set, the offset is the -1000 floor whatever the mix; a mix of 1 reaches
    // the same floor, and a mix of 0.5 gives -6.0206, which is 20·log10 (0.5).
    EXPECT_EQ (outputMarkerOffsetDb (true, 0.0f), -1000.0f);
    EXPECT_NEAR (outputMarkerOffsetDb (false, 0.5f), -6.0206f, 1.0e-4);
    EXPECT_EQ (outputMarkerOffsetDb (false, 1.0f), -1000.0f);
    EXPECT_EQ (outputMarkerOffsetDb (false, 0.0f), 0.0f);
}

TEST (ProductTickRules, BumpMeterCoversZeroToSixDecibels)
{
    // The argument reads as a gain above unity: 0.995 gives 20·log10 (1.995) ≈ 5.999 dB, and 5.999
    // / 6 ≈ 0.9998 of the ring.
    EXPECT_NEAR (dynamicBumpMeterLevel (0.995), 0.9998f, 1.0e-4);
    EXPECT_EQ (dynamicBumpMeterLevel (0.0), 0.0f);
    EXPECT_EQ (dynamicBumpMeterLevel (3.0), 1.0f);      // 12 dB is limited to the full ring
    EXPECT_EQ (dynamicBumpMeterLevel (-0.5), 0.0f);     // a cut shows nothing
}

TEST (ProductTickRules, ReadoutAreaLeavesOutTheControlRow)
{
    // The strip left out at the bottom is 140 pixels times the scale. At 1 the readout ends before
    // y 29 + 510 - 140 = 399, and at 1.5 it ends before 29 + 300 = 329.
    const juce::Rectangle<int> display (0, 29, 734, 510);   // readout rows 29 .. 398 at scale 1

    // Left and top edges are inside and right and bottom edges are outside: x 733 counts, x 734
    // does not.
    EXPECT_TRUE (isInReadoutArea ({ 0, 29 }, display, 1.0f));
    EXPECT_TRUE (isInReadoutArea ({ 733, 398 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 100, 399 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 734, 100 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 100, 28 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 100, 329 }, display, 1.5f));     // 510 - 210 leaves rows up to 328
    // A display only 100 high is shorter than the 140-pixel strip, so it has no readout area at
    // all.
    EXPECT_FALSE (isInReadoutArea ({ 10, 30 }, display.withHeight (100), 1.0f));
}
