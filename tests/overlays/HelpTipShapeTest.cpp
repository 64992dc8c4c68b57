// What the X server shows of a help tip over a window: without a compositing
// manager (the tests' window manager runs none) only the bubble and its
// arrow, the screen behind everywhere else; with one, the whole window with
// its translucent shadow margin.
#include <gtest/gtest.h>

#include "editor/NativeWindowState.h"
#include "overlays/DynamicHelpOverlay.h"
#include "tests/support/ScreenBehind.h"

#include <functional>
#include <optional>

using namespace ComponentTestSupport;
using namespace ScreenBehind;

namespace
{
    struct TipCase
    {
        int spot;
        const char* title;
        bool arrowOnTop;    // else on the left edge
    };

    const TipCase tipCases[] = { { 0, "Frequency", true }, { 1, "Slope", false } };

    /** Points of a tip's window (window pixels, scale s) that must or must not show. */
    struct TipProbes
    {
        TipProbes (juce::Rectangle<int> window, const TipCase& c, float s)
        {
            const auto w = window.getWidth(), h = window.getHeight();
            const auto arrowHalfBase = HelpBubbleGeometry::roundHalfUp (8.0f * s) / 2;
            const auto mid = c.arrowOnTop ? juce::Point<int> (w / 2, 0) : juce::Point<int> (0, h / 2);
            const auto inward = c.arrowOnTop ? juce::Point<int> (0, 1) : juce::Point<int> (1, 0);
            const auto along = c.arrowOnTop ? juce::Point<int> (1, 0) : juce::Point<int> (0, 1);

            bubble = { { 18, h / 2 }, { w - 18, h - 18 }, mid + inward * 11 };
            // The window's corners, the bubble's rounded corners (the body is
            // inset by 14 pixels at every scale) and the margin beside the arrow.
            outside = { { 3, 3 }, { w - 4, h - 4 }, { 14, 14 }, { w - 15, h - 15 }, { 14, h - 15 },
                        mid + inward * 7 - along * (arrowHalfBase + 6), mid + inward * 7 + along * (arrowHalfBase + 6) };
        }

        std::vector<juce::Point<int>> bubble, outside;
    };

    struct HelpTipShapeTest : ::testing::Test
    {
        HelpTipShapeTest()
        {
            backdrop.addAndMakeVisible (overlay);
            overlay.setBounds (0, 0, 1000, 600);
            backdropShows = backdrop.show ({ 100, 100, 1000, 600 });

            // Tips show only while the window has the focus.
            pumpUntil ([this] { return NativeWindowState::isApplicationFocused (backdrop); });
        }

        ~HelpTipShapeTest() override
        {
            juce::Desktop::setMousePosition ({ 0, 0 });
        }

        /** Rests the pointer on the case's spot until its tip is on the screen. */
        bool showTip (const TipCase& c)
        {
            overlay.clearHelpSpots();
            overlay.registerHelpSpot ({ 200, 100, 50, 50 }, "freq", HelpSpot::below);
            overlay.registerHelpSpot ({ 200, 350, 50, 50 }, "slope", HelpSpot::right);

            const auto spot = overlay.getHelpSpots()[c.spot].bounds;
            juce::Desktop::setMousePosition (overlay.localPointToGlobal (spot.getCentre()));
            return pumpUntil ([&] { return bubbleShows (c); });
        }

        /** Whether the case's tip shows its bubble and arrow white on the screen. */
        bool bubbleShows (const TipCase& c)
        {
            auto& tip = overlay.getTip();

            if (! (tip.isVisible() && tip.title == c.title))
                return false;

            const auto window = tip.getScreenBounds();
            const auto image = ScreenCapture::grab (window);

            for (const auto p : TipProbes (window, c, tip.scale).bubble)
                if (! isNear (image.getPixelAt (p.x, p.y), juce::Colours::white, 8))
                    return false;

            return true;
        }

        /** The points outside the bubble that do not show what was behind, or that do, as asked. */
        std::vector<juce::Point<int>> outsideNotShowing (const TipCase& c, bool behindWanted)
        {
            const auto window = overlay.getTip().getScreenBounds();
            return pointsNotShowing (backdrop, window, TipProbes (window, c, overlay.getTip().scale).outside, behindWanted);
        }

        /** Waits until the backdrop shows at every point outside the bubble (it
            repaints where an earlier tip was), or until none does, as asked;
            false with the points where it does not. */
        ::testing::AssertionResult outsideShowsBehind (const TipCase& c, bool behindWanted = true)
        {
            std::vector<juce::Point<int>> wrong;

            if (pumpUntil ([&] { return (wrong = outsideNotShowing (c, behindWanted)).empty(); }))
                return ::testing::AssertionSuccess();

            return ::testing::AssertionFailure() << c.title << " at " << overlay.getTip().scale << ": "
                                                 << (behindWanted ? "the tip's window" : "what was behind")
                                                 << " shows at " << describe (wrong);
        }

        Backdrop backdrop;
        DynamicHelpOverlay overlay { HelpTexts::fromTexts ({}, {}, R"({"help": {
            "freq": {"title": "Frequency", "description": "Controls the cut-off frequency of the filter."},
            "slope": {"title": "Slope", "description": "How steeply the filter falls below its cut-off."}}})", {}) };
        bool backdropShows = false;
    };
}

TEST_F (HelpTipShapeTest, WithoutACompositingManagerOnlyTheBubbleAndItsArrowShow)
{
    ASSERT_TRUE (backdropShows);
    ASSERT_FALSE (compositingManagerRuns());

    for (const auto scale : { 1.0f, 1.5f })
    {
        // Away from the spots, the tip hides before the scale changes.
        juce::Desktop::setMousePosition (backdrop.getScreenPosition() + juce::Point<int> (5, 5));
        ASSERT_TRUE (pumpUntil ([this] { return ! overlay.getTip().isVisible(); }));
        overlay.setScale (scale);

        // Moving from one spot to the next changes the arrow's side and the window's size.
        for (const auto& c : tipCases)
        {
            ASSERT_TRUE (showTip (c)) << c.title << " at " << scale;
            EXPECT_TRUE (outsideShowsBehind (c));
            saveToLookAt (overlay.getTip().getScreenBounds(), "help_tip_" + juce::String (c.title).toLowerCase() + "_"
                                                              + juce::String (juce::roundToInt (scale * 100)));
        }
    }
}

TEST_F (HelpTipShapeTest, ATipThatGrowsWithTheScaleWhileShownIsCutAnew)
{
    ASSERT_TRUE (backdropShows);
    const auto& c = tipCases[0];
    ASSERT_TRUE (showTip (c));
    const auto smaller = overlay.getTip().getBounds();

    // The tip stays and takes the new scale at the next tick.
    overlay.setScale (1.5f);
    ASSERT_TRUE (pumpUntil ([&] { return overlay.getTip().getWidth() > smaller.getWidth() && bubbleShows (c); }))
        << "the larger bubble does not show whole: " << overlay.getTip().getBounds().toString();
    EXPECT_TRUE (outsideShowsBehind (c));
}

TEST_F (HelpTipShapeTest, WithACompositingManagerTheWholeWindowShowsAndWithoutItAgainOnlyTheBubble)
{
    ASSERT_TRUE (backdropShows);

    {
        const CompositingManagerStandIn manager;
        ASSERT_TRUE (compositingManagerRuns());
        ASSERT_TRUE (showTip (tipCases[0]));

        const auto showingBehind = outsideNotShowing (tipCases[0], false);
        EXPECT_TRUE (showingBehind.empty()) << "what was behind shows at " << describe (showingBehind);
    }

    // The manager is gone when the next tip shows.
    ASSERT_TRUE (showTip (tipCases[1]));
    EXPECT_TRUE (outsideShowsBehind (tipCases[1]));
}

TEST_F (HelpTipShapeTest, ATipShowingIsCutWhenTheCompositingManagerStopsAndMadeWholeWhenOneStarts)
{
    ASSERT_TRUE (backdropShows);
    const auto& c = tipCases[0];

    struct Stop { const char* how; const char* picture; std::function<void (std::optional<CompositingManagerStandIn>&)> stop; };
    const Stop stops[] = { { "ends", "help_tip_manager_ended", [] (auto& manager) { manager.reset(); } },
                           { "gives up its selection", "help_tip_manager_gave_up", [] (auto& manager) { manager->giveUpSelection(); } } };

    for (const auto& s : stops)
    {
        std::optional<CompositingManagerStandIn> manager (std::in_place);
        ASSERT_TRUE (showTip (c)) << s.how;
        EXPECT_TRUE (outsideShowsBehind (c, false)) << "with the manager, before it " << s.how;

        // The pointer stays on the spot: the tip is not shown again.
        s.stop (manager);
        EXPECT_TRUE (outsideShowsBehind (c)) << "once the manager " << s.how;
        saveToLookAt (overlay.getTip().getScreenBounds(), s.picture);

        manager.emplace();
        EXPECT_TRUE (outsideShowsBehind (c, false)) << "once a manager starts after it " << s.how;
        EXPECT_TRUE (overlay.getTip().isVisible()) << s.how;
    }

    // Nothing watches while no tip shows.
    EXPECT_TRUE (compositingManagerWatched());
    juce::Desktop::setMousePosition (backdrop.getScreenPosition() + juce::Point<int> (5, 5));
    ASSERT_TRUE (pumpUntil ([this] { return ! overlay.getTip().isVisible(); }));
    EXPECT_FALSE (compositingManagerWatched());
}
