/*
 * Tests InfoBanner, a coloured strip with a close button that either sends an action when clicked
 * or closes itself. Each banner is built by makeBanner and reports to one MessageRecorder, which
 * records an action as "action:<name>" and a close as "change". Tests call mouseUp, the close
 * button or shownOnScreenChanged directly, then pump the message loop until the expected messages
 * arrive.
 */
#include <gtest/gtest.h>

#include "overlays/InfoBanner.h"
#include "tests/support/ComponentTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    struct BannerTest : ::testing::Test
    {
        // An autoCloseMs of 0 means the banner never closes by itself. The height scales with
        // scale, so at 1.5 the banner is 42 pixels high.
        std::unique_ptr<InfoBanner> makeBanner (const juce::String& action, int autoCloseMs = 0, float scale = 1.0f)
        {
            auto banner = std::make_unique<InfoBanner> (juce::Colour (0xff9acd32u), "Version 1.2.0 now available!",
                                                        action, autoCloseMs);
            banner->setBounds (0, 0, 400, juce::roundToInt (28 * scale));
            banner->setScale (scale);
            banner->addChangeListener (&recorder);
            banner->addActionListener (&recorder);
            return banner;
        }

        MessageRecorder recorder;
    };
}

TEST_F (BannerTest, FillsWithItsColourLightenedTowardsWhite)
{
    // Alpha is kept while the colour moves towards white: half-transparent black comes out as 0xaa
    // in each channel at alpha 0x80.
    EXPECT_EQ (InfoBanner::lightened (juce::Colour (0xff9acd32u)), juce::Colour (0xffdeefbbu));
    EXPECT_EQ (InfoBanner::lightened (juce::Colour (0x80000000u)), juce::Colour (0x80aaaaaau));

    auto banner = makeBanner ({});
    const auto image = render (*banner);
    EXPECT_EQ (image.getPixelAt (200, 1), juce::Colour (0xffdeefbbu));
    EXPECT_TRUE (banner->isOpaque());
}

TEST_F (BannerTest, CloseButtonSitsAtTheRightEdgeAtEveryScale)
{
    struct Case { float scale; juce::Rectangle<int> closeButton; };
    // At scale 1 the button ends at x 397, 3 pixels from the right edge of 400. At 1.5 it ends at
    // x 395, 5 pixels from the edge, and spans 5 to 38 of the 42-pixel height.
    const Case cases[] = { { 1.0f, { 377, 3, 20, 22 } }, { 1.5f, { 365, 5, 30, 33 } } };

    for (const auto& c : cases)
    {
        auto banner = makeBanner ({}, 0, c.scale);
        auto* closeButton = dynamic_cast<juce::ToggleButton*> (banner->getChildComponent (0));
        ASSERT_NE (closeButton, nullptr);
        EXPECT_EQ (closeButton->getBounds(), c.closeButton) << c.scale;
        EXPECT_EQ (closeButton->getButtonText(), juce::String::charToString (0xf00d));
        EXPECT_TRUE (closeButton->isVisible());
    }
}

TEST_F (BannerTest, ClickSendsTheActionEachTimeAndStays)
{
    auto banner = makeBanner ("updateNotificationBanner_download");
    banner->mouseUp (makeClick (*banner, 100, 10));
    banner->mouseUp (makeClick (*banner, 150, 10));
    // x 370 lies within the right-most 34 pixels, which start at 366.
    banner->mouseUp (makeClick (*banner, 370, 10));   // within the right-most 34 pixels: nothing

    pumpUntil ([&] { return recorder.messages.size() >= 2; });
    // After the two expected actions, the extra pump gives a third, unexpected action time to
    // arrive, so the exact comparison below would catch it.
    pump();
    EXPECT_EQ (recorder.messages, juce::StringArray ({ "action:updateNotificationBanner_download",
                                                       "action:updateNotificationBanner_download" }));
}

TEST_F (BannerTest, ClickWithoutActionOrOnTheCloseButtonClosesIt)
{
    auto plain = makeBanner ({});
    plain->mouseUp (makeClick (*plain, 100, 10));
    // With no action set, a click anywhere closes the banner and sends no action.
    EXPECT_TRUE (pumpUntil ([&] { return recorder.messages == juce::StringArray ("change"); }));

    recorder.messages.clear();
    auto withAction = makeBanner ("someAction");
    // The close button closes the banner even when the banner has an action.
    dynamic_cast<juce::Button*> (withAction->getChildComponent (0))->triggerClick();
    EXPECT_TRUE (pumpUntil ([&] { return recorder.messages == juce::StringArray ("change"); }));
}

TEST_F (BannerTest, ClosesItselfOnlyWithAnAutoCloseTime)
{
    auto lasting = makeBanner ({}, 0);
    auto closing = makeBanner ({}, 20);

    EXPECT_TRUE (pumpUntil ([&] { return recorder.messages.size() == 1; }));
    pump (100);
    // Only the banner with an auto-close time may have sent a "change", even 100 ms after it
    // closed.
    EXPECT_EQ (recorder.messages, juce::StringArray ("change"));   // from the closing one only
}

TEST_F (BannerTest, TheCountdownWaitsWhileTheEditorIsHidden)
{
    auto banner = makeBanner ({}, 50);
    // 300 ms is six times the 50 ms auto-close time, so a countdown that kept running while hidden
    // would already have closed the banner.
    banner->shownOnScreenChanged (false);
    pump (300);
    EXPECT_TRUE (recorder.messages.isEmpty());

    banner->shownOnScreenChanged (true);
    EXPECT_TRUE (pumpUntil ([&] { return recorder.messages == juce::StringArray ("change"); }));
}
