/*
 * Tests the pixel-rounding rule of ScalableLookAndFeel and the shared typeface that product and
 * toolbar skins answer with. A thin subclass exposes scaledPixels so each design size can be
 * checked at every UI scale.
 */
#include "skins/LookAndFeelCustom.h"
#include "skins/LookAndFeelToolbar.h"
#include "skins/ScalableLookAndFeel.h"
#include "skins/SkinTypeface.h"

#include "editor/FontRegistry.h"

#include <gtest/gtest.h>

namespace
{
    // Makes the protected scaledPixels callable from the tests.
    struct PlainSkin : juce::ScalableLookAndFeel
    {
        using ScalableLookAndFeel::scaledPixels;
    };

    struct WholePixelCase
    {
        float designSize;
        int atScale[3];
    };

    const float uiScales[] = { 1.0f, 1.25f, 1.5f };

    // Each row lists the expected result at scales 1, 1.25 and 1.5; for example 2.5 at 1.25 is
    // 3.125 and gives 3, and 3.5 at 1.5 is 5.25 and gives 5, so fractions are dropped rather than
    // rounded.
    const WholePixelCase wholePixelCases[] =
    {
        { 1.5f,  { 1, 1, 2 } },
        { 2.5f,  { 2, 3, 3 } },
        { 3.5f,  { 3, 4, 5 } },
        { 8.5f,  { 8, 10, 12 } },
        { 16.5f, { 16, 20, 24 } },
        { 18.0f, { 18, 22, 27 } },
        { 18.5f, { 18, 23, 27 } },
        { 24.5f, { 24, 30, 36 } },
    };
}

TEST (ScalableLookAndFeel, DrawsAtScaleOneUntilItsOwnerWritesAnother)
{
    PlainSkin skin;
    EXPECT_EQ (skin.scale, 1.0f);
    EXPECT_EQ (skin.scaledPixels (4.5f), 4);
}

TEST (ScalableLookAndFeel, WholePixelSizesAreTruncatedProducts)
{
    PlainSkin skin;

    for (auto& c : wholePixelCases)
        for (int i = 0; i < 3; ++i)
        {
            skin.scale = uiScales[i];
            EXPECT_EQ (skin.scaledPixels (c.designSize), c.atScale[i]) << c.designSize << " at " << skin.scale;
        }
}

TEST (SkinTypeface, IsTheRegistrysSharedOpenSansRegularFace)
{
    auto typeface = getSkinTypeface();
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface.get(), FontRegistry::getInstance()->getTypeface (2).get());
    EXPECT_EQ (typeface->getStyle(), "Regular");
}

TEST (SkinTypeface, ProductAndToolbarSkinsAnswerEveryFontWithIt)
{
    LookAndFeelCustom custom;
    LookAndFeelToolbar toolbar;
    const auto regular = getSkinTypeface();

    // Bold, italic and named families all resolve to the same registry face.
    for (auto* skin : { static_cast<juce::LookAndFeel*> (&custom), static_cast<juce::LookAndFeel*> (&toolbar) })
        for (auto& font : { juce::Font ("Arial", 12.0f, juce::Font::bold), juce::Font (30.0f, juce::Font::italic) })
            EXPECT_EQ (skin->getTypefaceForFont (font).get(), regular.get());

    juce::Component window;
    // The custom skin creates no drop shadow for windows.
    EXPECT_EQ (custom.createDropShadowerForComponent (window), nullptr);
}
