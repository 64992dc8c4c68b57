/*
 * Tests the font registry singleton and the font maker functions. The registry holds numSlots
 * typefaces, and each maker builds a font on one slot at a clamped height. The fixture deletes the
 * instance after every test, so each test's first getInstance builds a fresh registry. Other tests
 * cover threads racing to create the registry, rebuilding it after deletion while existing fonts
 * keep their old typeface, the fallback when the typeface is null, and freeing by the
 * last-processor hooks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/LastProcessorHooks.h"
#include "editor/FontMakers.h"
#include "editor/FontRegistry.h"

namespace
{
    struct FontCase
    {
        // A maker is called with the height and returns a font on its slot; slot and style are
        // what that font must report.
        juce::Font (*make) (float);
        int slot;
        const char* style;
    };

    const FontCase fontCases[] =
    {
        { makeRegularFont,  2, "Regular" },
        { makeSemiBoldFont, 4, "Semibold" },
        { makeBoldFont,     6, "Bold" },
    };

    // The registry is freed after each test, as the last processor frees it.
    struct FontRegistryTest : ::testing::Test
    {
        void TearDown() override { FontRegistry::deleteInstance(); }
    };
}

TEST_F (FontRegistryTest, FillsEverySlotWithTheOpenSansFaces)
{
    auto* registry = FontRegistry::getInstance();
    ASSERT_NE (registry, nullptr);

    // Indexed by slot. Slots 8 and 9 repeat the styles of slots 6 and 7.
    const char* styles[] = { "Light", "Light Italic", "Regular", "Italic", "Semibold",
                             "Semibold Italic", "Bold", "Bold Italic", "Bold", "Bold Italic" };

    for (int slot = 0; slot < FontRegistry::numSlots; ++slot)
    {
        auto typeface = registry->getTypeface (slot);
        ASSERT_NE (typeface, nullptr) << slot;
        EXPECT_EQ (typeface->getName(), "Open Sans") << slot;
        EXPECT_EQ (typeface->getStyle(), styles[slot]) << slot;
    }

    // A slot outside 0 to numSlots - 1 returns null at either end.
    EXPECT_EQ (registry->getTypeface (-1), nullptr);
    EXPECT_EQ (registry->getTypeface (FontRegistry::numSlots), nullptr);
}

TEST_F (FontRegistryTest, SecondBoldSlotsAreSeparateTypefaceObjects)
{
    auto* registry = FontRegistry::getInstance();
    // These slots share a style with slots 6 and 7, yet they are distinct typeface objects.
    EXPECT_NE (registry->getTypeface (8).get(), registry->getTypeface (6).get());
    EXPECT_NE (registry->getTypeface (9).get(), registry->getTypeface (7).get());
}

TEST_F (FontRegistryTest, ThreadsAskingAtOnceGetOneRegistry)
{
    // The instance is deleted first, so the eight threads race to create it rather than finding
    // one already made.
    FontRegistry::deleteInstance();

    std::atomic<bool> go { false };
    std::vector<FontRegistry*> seen (8, nullptr);
    std::vector<std::thread> threads;

    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back ([&, i] { while (! go) {} seen[i] = FontRegistry::getInstance(); });

    go = true;

    for (auto& t : threads)
        t.join();

    for (auto* registry : seen)
        EXPECT_EQ (registry, seen.front());
}

TEST_F (FontRegistryTest, IsBuiltAgainAfterDeletionWhileOldFontsKeepTheirTypeface)
{
    const auto font = makeBoldFont (16.0f);
    // A font holds its own reference to its typeface, so this pointer stays valid after the
    // registry is gone.
    auto* oldTypeface = font.getTypefacePtr().get();

    FontRegistry::deleteInstance();
    // A second delete with no instance left must do nothing.
    FontRegistry::deleteInstance(); // nothing left to free

    auto* registry = FontRegistry::getInstance();
    ASSERT_NE (registry, nullptr);
    EXPECT_NE (registry->getTypeface (6).get(), oldTypeface);

    // The existing font still points at the old typeface and can still measure text with it.
    EXPECT_EQ (font.getTypefacePtr().get(), oldTypeface);
    EXPECT_GT (font.getStringWidthFloat ("Vantelle"), 0.0f);
}

TEST_F (FontRegistryTest, MakersUseTheirSlotAtTheAskedHeight)
{
    for (const auto& c : fontCases)
    {
        const auto font = c.make (16.0f);
        EXPECT_EQ (font.getHeight(), 16.0f) << c.slot;
        EXPECT_EQ (font.getTypefaceName(), "Open Sans") << c.slot;
        EXPECT_EQ (font.getTypefaceStyle(), c.style) << c.slot;
        EXPECT_EQ (font.getTypefacePtr().get(), FontRegistry::getInstance()->getTypeface (c.slot).get()) << c.slot;
        EXPECT_FALSE (font.isUnderlined());
        EXPECT_EQ (font.getHorizontalScale(), 1.0f);
        EXPECT_EQ (font.getExtraKerningFactor(), 0.0f);
    }
}

TEST_F (FontRegistryTest, MakersLimitTheHeight)
{
    // Heights below 0.1 become 0.1 and heights above 10000 become 10000; values in between are
    // kept unchanged.
    const std::pair<float, float> cases[] = { { 0.0f, 0.1f }, { -5.0f, 0.1f }, { 20000.0f, 10000.0f },
                                              { 14.0f, 14.0f }, { 9.5f, 9.5f } };

    for (const auto& [asked, expected] : cases)
        EXPECT_FLOAT_EQ (makeRegularFont (asked).getHeight(), expected) << asked;
}

TEST_F (FontRegistryTest, FontsOfOneSlotShareTheTypeface)
{
    EXPECT_EQ (makeSemiBoldFont (12.0f).getTypefacePtr().get(), makeSemiBoldFont (30.0f).getTypefacePtr().get());
    // A regular font equals a plain Font built on slot 2's typeface, with no other attributes
    // differing.
    EXPECT_EQ (makeRegularFont (14.0f), juce::Font (FontRegistry::getInstance()->getTypeface (2)));
}

TEST_F (FontRegistryTest, NullTypefaceFallsBackToTheDefaultSansSerif)
{
    // With no typeface, the font uses the default sans-serif face at the height asked for.
    const auto font = makeFontOnTypeface (nullptr, 16.0f);

    EXPECT_EQ (font.getTypefaceName(), juce::Font::getDefaultSansSerifFontName());
    EXPECT_EQ (font.getHeight(), 16.0f);
    EXPECT_NE (font.getTypefacePtr(), nullptr);
    EXPECT_GT (font.getStringWidthFloat ("Vantelle"), 0.0f);
}

TEST_F (FontRegistryTest, IsFreedWhenTheLastProcessorGoes)
{
    ASSERT_NE (FontRegistry::getInstance(), nullptr);
    // Running the last-processor hooks must delete the registry. getInstanceWithoutCreating
    // confirms this without building a new one.
    LastProcessorHooks::runAll();
    EXPECT_EQ (FontRegistry::getInstanceWithoutCreating(), nullptr);
}
