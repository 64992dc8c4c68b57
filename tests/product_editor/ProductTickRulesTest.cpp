#include "product_editor/ProductTickRules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ProductTickRules;

TEST (ProductTickRules, RequestsFollowTheAnalysersAndTheBumpInAFixedOrder)
{
    struct Case { bool analyser, bump; std::vector<int> expected; };

    for (const auto& c : { Case { true, true, { 0, 1, 3, 2, 4, 5, 6 } },
                           Case { false, false, { 0, 1, 2, 4, 6 } },
                           Case { true, false, { 0, 1, 3, 2, 4, 6 } },
                           Case { false, true, { 0, 1, 2, 4, 5, 6 } } })
    {
        const auto requests = requestsFor (c.analyser, c.bump);
        EXPECT_EQ (std::vector<int> (requests.begin(), requests.end()), c.expected) << c.analyser << c.bump;
    }
}

TEST (ProductTickRules, OutputMarkerSitsBelowTheInputByWhatTheMixLetsThrough)
{
    EXPECT_EQ (outputMarkerOffsetDb (true, 0.0f), -1000.0f);
    EXPECT_NEAR (outputMarkerOffsetDb (false, 0.5f), -6.0206f, 1.0e-4);
    EXPECT_EQ (outputMarkerOffsetDb (false, 1.0f), -1000.0f);
    EXPECT_EQ (outputMarkerOffsetDb (false, 0.0f), 0.0f);
}

TEST (ProductTickRules, BumpMeterCoversZeroToSixDecibels)
{
    EXPECT_NEAR (dynamicBumpMeterLevel (0.995), 0.9998f, 1.0e-4);
    EXPECT_EQ (dynamicBumpMeterLevel (0.0), 0.0f);
    EXPECT_EQ (dynamicBumpMeterLevel (3.0), 1.0f);      // 12 dB is limited to the full ring
    EXPECT_EQ (dynamicBumpMeterLevel (-0.5), 0.0f);     // a cut shows nothing
}

TEST (ProductTickRules, ReadoutsMapThePlotAxesAndStopAtTheirEnds)
{
    // The middle of a 734-pixel plot from 6 to 2000 Hz is their geometric mean.
    EXPECT_NEAR (frequencyAt (367.0f, 734.0f, 6.0f, 2000.0f), 109.54f, 0.01f);
    EXPECT_EQ (frequencyAt (-3.0f, 734.0f, 6.0f, 2000.0f), 6.0f);
    EXPECT_EQ (frequencyAt (734.0f, 734.0f, 6.0f, 2000.0f), 2000.0f);

    EXPECT_NEAR (levelAt (200.0f, 400.0f, -160.0f, 10.0f), -75.0f, 1.0e-4);
    EXPECT_EQ (levelAt (400.0f, 400.0f, -160.0f, 10.0f), -160.0f);
    EXPECT_EQ (levelAt (-1.0f, 400.0f, -160.0f, 10.0f), 10.0f);
}

TEST (ProductTickRules, ReadoutAreaLeavesOutTheControlRow)
{
    const juce::Rectangle<int> display (0, 29, 734, 510);   // readout rows 29 .. 398 at scale 1

    EXPECT_TRUE (isInReadoutArea ({ 0, 29 }, display, 1.0f));
    EXPECT_TRUE (isInReadoutArea ({ 733, 398 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 100, 399 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 734, 100 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 100, 28 }, display, 1.0f));
    EXPECT_FALSE (isInReadoutArea ({ 100, 329 }, display, 1.5f));     // 510 - 210 leaves rows up to 328
    EXPECT_FALSE (isInReadoutArea ({ 10, 30 }, display.withHeight (100), 1.0f));
}

TEST (ProductTickRules, SettingsTextsAndTheirEffects)
{
    for (const auto* on : { "1", "2", " 1", "-1", "1x" })
        EXPECT_TRUE (isSettingOn (on)) << on;

    for (const auto* off : { "", "0", "x1", "0.9" })
        EXPECT_FALSE (isSettingOn (off)) << off;

    EXPECT_EQ (plotBackground (true), juce::Colour (0xff232527));
    EXPECT_GT (plotBackground (false).getBrightness(), plotBackground (true).getBrightness());

    for (const auto rate : animationRates (true))
        EXPECT_NEAR (rate, 20.0 * std::log2 (10.0), 1.0e-9);

    const auto normal = animationRates (false);
    EXPECT_NEAR (normal[0], 20.0 * std::log2 (2000.0), 1.0e-9);
    EXPECT_NEAR (normal[3], 20.0 * std::log2 (200.0), 1.0e-9);
    EXPECT_NEAR (normal[4], 20.0 * std::log2 (1000.0), 1.0e-9);
}
