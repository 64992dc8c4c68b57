/*
 * Checks that each derived palette entry equals the JUCE colour operation applied to its base
 * entry, and that every listed entry is fully opaque.
 */
#include "skins/Palette.h"

#include <gtest/gtest.h>

TEST (Palette, DerivedEntriesMatchJuceColourOperationsOnTheirBase)
{
    // Compared as ARGB words so that any rounding difference in a channel fails the test.
    EXPECT_EQ (Palette::accentBlue.withRotatedHue (0.5f).getARGB(), Palette::accentBlueRotated.getARGB());
    EXPECT_EQ (Palette::white.withMultipliedSaturation (0.7f).getARGB(), Palette::whiteMuted.getARGB());
}

TEST (Palette, EveryEntryIsOpaque)
{
    for (auto& colour : { Palette::white, Palette::midGrey, Palette::nearBlack, Palette::accentBlue,
                          Palette::accentBlueRotated, Palette::mint, Palette::coral, Palette::grey,
                          Palette::whiteMuted })
        EXPECT_EQ (colour.getAlpha(), 0xff);
}
