// The help overlay and its tip window, without an editor.
#include <gtest/gtest.h>

#include "overlays/DynamicHelpOverlay.h"

namespace
{
    std::unique_ptr<DynamicHelpOverlay> makeOverlay()
    {
        return std::make_unique<DynamicHelpOverlay> (HelpTexts::fromTexts (
            {}, {}, R"({"help": {"freq": {"title": "Frequency", "description": "Cut-off."}, "quiet": {"title": "*BLIND*"}}})", {}));
    }
}

TEST (DynamicHelpOverlay, TakesNoClicksAndSizesItsTipAndTextWithTheOverlayAndTheScale)
{
    auto overlay = makeOverlay();
    bool clicks = true, childClicks = true;
    overlay->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks || childClicks);

    auto& tip = overlay->getTip();
    EXPECT_TRUE (tip.isOnDesktop());
    EXPECT_TRUE (tip.isAlwaysOnTop());
    EXPECT_FALSE (tip.isVisible());

    const std::pair<int, int> widths[] = { { 734, 305 }, { 1000, 360 }, { 300, 125 } };

    for (const auto& [overlayWidth, maxWidth] : widths)
    {
        overlay->setBounds (0, 0, overlayWidth, 400);
        EXPECT_EQ (tip.maxWidth, maxWidth) << overlayWidth;
    }

    overlay->setScale (1.5f);
    EXPECT_EQ (tip.scale, 1.5f);
    EXPECT_FLOAT_EQ (tip.getDescriptionEditor().getFont().getHeight(), 23.0f);   // round (15 x 1.5)
}

TEST (DynamicHelpOverlay, ATitledTextShowsABlindOneSilencesAndNoneLeavesTheTipHidden)
{
    auto overlay = makeOverlay();
    overlay->setBounds (0, 0, 734, 539);
    overlay->registerHelpSpot ({ 100, 100, 50, 50 }, "freq", HelpSpot::above);
    overlay->registerHelpSpot ({ 200, 100, 50, 50 }, "quiet", HelpSpot::below);
    overlay->registerHelpSpot ({ 300, 100, 50, 50 }, "unknown", HelpSpot::below);
    auto& tip = overlay->getTip();

    overlay->lookupHelpText (0);
    EXPECT_TRUE (tip.isShown() && tip.isVisible());
    EXPECT_EQ (tip.title, "Frequency");
    EXPECT_EQ (tip.getDescriptionEditor().getText(), "Cut-off.");
    EXPECT_EQ (tip.target, juce::Rectangle<int> (100, 100, 50, 50));
    EXPECT_EQ (tip.placement, HelpSpot::above);

    overlay->lookupHelpText (1);
    EXPECT_TRUE (tip.isShown());
    EXPECT_FALSE (tip.isVisible());

    for (const auto silent : { 2, 7 })
    {
        overlay->lookupHelpText (silent);
        EXPECT_FALSE (tip.isShown() || tip.isVisible()) << silent;
    }

    overlay->registerHelpSpot ({}, "freq", 0);
    overlay->clearHelpSpots();
    EXPECT_TRUE (overlay->getHelpSpots().isEmpty());
}
