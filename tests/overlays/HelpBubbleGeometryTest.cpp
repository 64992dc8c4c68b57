// Where a help tip's bubble goes, on one and on two displays.
#include <gtest/gtest.h>

#include "overlays/HelpBubbleGeometry.h"
#include "overlays/HelpSpot.h"

namespace
{
    using Geometry = HelpBubbleGeometry::Input;

    const juce::Rectangle<int> screen { 0, 0, 1920, 1080 };

    /** A 200 x 50 description at scale 1 gives a 218 x 97 bubble. */
    Geometry input (juce::Rectangle<int> target, int placement, juce::Array<juce::Rectangle<int>> areas = { screen })
    {
        Geometry in;
        in.target = target;
        in.placement = placement;
        in.descriptionWidth = 200;
        in.descriptionHeight = 50;
        in.editorArea = { 0, 0, 1000, 800 };
        in.userAreas = std::move (areas);
        return in;
    }
}

TEST (HelpBubbleGeometry, EveryPlacementBesideItsSpot)
{
    const juce::Rectangle<int> target { 500, 400, 100, 40 };

    // An unknown placement puts the bubble at the overlay's origin; there its window's margin
    // would leave the screen, so it ends centred on the spot.
    struct Case { int placement; juce::Point<int> corner, shift; };
    const Case cases[] = {
        { 0, { 441, 454 } }, { 1, { 268, 372 } }, { 2, { 441, 290 } }, { 3, { 614, 372 } },
        { 4, { 441, 434 } }, { 9, { 441, 372 }, { 14, 14 } }, { -1, { 441, 454 } },
    };

    for (const auto& c : cases)
    {
        const auto result = HelpBubbleGeometry::compute (input (target, c.placement));
        EXPECT_EQ (result.bubble, juce::Rectangle<int> (c.corner.x, c.corner.y, 218, 97)) << c.placement;
        EXPECT_EQ (result.arrowShift, c.shift) << c.placement;
    }

    // Automatic: spots near the editor's sides get their tips outwards, others above or below.
    const auto automatic = [] (juce::Rectangle<int> spot)
    {
        auto in = input (spot, -1);
        in.overlayOnScreen = { 400, 0 };
        return HelpBubbleGeometry::compute (in).bubble;
    };

    EXPECT_EQ (automatic ({ 900, 100, 50, 20 }).getX(), 964);
    EXPECT_EQ (automatic ({ 20, 100, 50, 20 }).getRight(), 20 - 14);
    EXPECT_EQ (automatic ({ 500, 300, 50, 20 }).getBottom(), 300 - 14 + 1);
    EXPECT_EQ (automatic ({ 500, 500, 50, 20 }).getY(), 520 + 14);
}

TEST (HelpBubbleGeometry, SizesFollowTheScaleAndTheWidestBubble)
{
    auto in = input ({ 500, 400, 100, 40 }, 0);
    in.scale = 1.5f;
    in.descriptionWidth = 600;
    in.maxWidth = 300;

    const auto result = HelpBubbleGeometry::compute (in);
    EXPECT_EQ (result.bubble.getWidth(), 450);                     // round (300 x 1.5)
    EXPECT_EQ (result.bubble.getHeight(), 50 + 30 + 3 * 14);
    EXPECT_EQ (result.descriptionPosition, juce::Point<int> (14 + 21, 27 + 30 + 21));

    in.descriptionWidth = 10;
    EXPECT_EQ (HelpBubbleGeometry::compute (in).bubble.getWidth(), 270);   // never narrower than round (180 x 1.5)
}

TEST (HelpBubbleGeometry, AtTheScreensEdgeTheBubbleFlipsOrCentres)
{
    // Off the right edge: to the left of the spot, the arrow shifted back by the overhang of the
    // tip's window (the bubble and its 14 pixel margin).
    const auto flipped = HelpBubbleGeometry::compute (input ({ 1850, 400, 50, 40 }, 3));
    EXPECT_EQ (flipped.bubble, juce::Rectangle<int> (1618, 372, 218, 97));
    EXPECT_EQ (flipped.arrowShift, juce::Point<int> (1920 - (1914 + 218 + 14), 0));

    // Below the bottom edge: above the spot.
    EXPECT_EQ (HelpBubbleGeometry::compute (input ({ 500, 1040, 100, 30 }, 0)).bubble.getPosition(),
               juce::Point<int> (441, 930));

    // Neither side fits: centred on the spot.
    EXPECT_EQ (HelpBubbleGeometry::compute (input ({ 0, 400, 1920, 40 }, 3)).bubble.getPosition(),
               juce::Point<int> (851, 372));

    // The overlay's place on the screen counts.
    auto moved = input ({ 500, 400, 100, 40 }, 3);
    moved.overlayOnScreen = { 1400, 0 };
    EXPECT_EQ (HelpBubbleGeometry::compute (moved).bubble.getX(), 500 - 218 - 14);
}

TEST (HelpBubbleGeometry, TwoDisplays)
{
    const juce::Array<juce::Rectangle<int>> displays { screen, { 1920, 0, 1280, 1024 } };

    // Across the seam of both displays it fits as it is.
    const auto across = HelpBubbleGeometry::compute (input ({ 1950, 200, 40, 20 }, 0, displays));
    EXPECT_EQ (across.bubble.getPosition(), juce::Point<int> (1861, 234));
    EXPECT_EQ (across.arrowShift, juce::Point<int>());

    // Below the shorter right display's bottom: above the spot, the shift from that display only.
    const auto shorter = HelpBubbleGeometry::compute (input ({ 2500, 950, 40, 20 }, 0, displays));
    EXPECT_EQ (shorter.bubble.getPosition(), juce::Point<int> (2411, 840));
    EXPECT_EQ (shorter.arrowShift, juce::Point<int> (0, 1024 - (984 + 97 + 14)));

    // A spot's tip belongs on the display the spot is on, or the nearest one.
    EXPECT_EQ (HelpBubbleGeometry::homeArea (displays, { 2000, 100 }), displays[1]);
    EXPECT_EQ (HelpBubbleGeometry::homeArea (displays, { 1950, 1070 }), displays[0]);
    EXPECT_EQ (HelpBubbleGeometry::homeArea (displays, { 3300, 1050 }), displays[1]);
    EXPECT_EQ (HelpBubbleGeometry::homeArea ({}, { 0, 0 }), juce::Rectangle<int>());
}

TEST (HelpBubbleGeometry, TheTipsWindowStaysOnTheScreenWithItsArrowAtTheSpot)
{
    // The undo and redo buttons' spot at the editor's top left, the editor at the left of a screen
    // whose user area may leave room for a panel: the tip once started at x = -21.
    const juce::Rectangle<int> undoRedo { 3, 3, 49, 22 };

    for (const auto scale : { 1.0f, 1.25f, 1.5f })
    {
        for (const auto& area : { screen, juce::Rectangle<int> (40, 30, 1880, 1050) })
        {
            for (const auto& editorOnScreen : { area.getPosition(), area.getPosition() + juce::Point<int> (10, 500) })
            {
                auto in = input (undoRedo, HelpSpot::below, { area });
                in.scale = scale;
                in.overlayOnScreen = editorOnScreen;
                const auto result = HelpBubbleGeometry::compute (in);

                const auto window = (result.bubble + editorOnScreen).expanded (HelpBubbleGeometry::windowMargin (scale));
                const auto arrowX = window.getCentreX() - result.arrowShift.x;
                const auto where = juce::String (scale) + " " + area.toString() + " " + editorOnScreen.toString();

                EXPECT_TRUE (area.contains (window)) << where << ": " << window.toString();
                EXPECT_NEAR (arrowX, (undoRedo + editorOnScreen).getCentreX(), 1) << where;
                EXPECT_GT (window.getY(), (undoRedo + editorOnScreen).getY()) << where;
            }
        }
    }
}

TEST (HelpBubbleGeometry, ATipIsNeverLargerThanItsScreen)
{
    const juce::Rectangle<int> small { 0, 0, 400, 300 };

    for (const auto scale : { 1.0f, 1.5f })
    {
        const auto largest = HelpBubbleGeometry::largestDescription (small, scale);
        auto in = input ({ 100, 100, 20, 20 }, HelpSpot::above, { small });
        in.scale = scale;
        in.maxWidth = 1000;

        for (const auto& description : { largest, largest.withSize (5000, 100000) })
        {
            in.descriptionWidth = description.getWidth();
            in.descriptionHeight = description.getHeight();
            const auto window = HelpBubbleGeometry::compute (in).bubble.expanded (HelpBubbleGeometry::windowMargin (scale));

            EXPECT_TRUE (small.contains (window)) << scale << ": " << window.toString();
        }

        // The largest description fills the screen exactly.
        in.descriptionWidth = largest.getWidth();
        in.descriptionHeight = largest.getHeight();
        const auto bubble = HelpBubbleGeometry::compute (in).bubble;
        EXPECT_EQ (bubble.expanded (HelpBubbleGeometry::windowMargin (scale)).getHeight(), small.getHeight()) << scale;
        EXPECT_EQ (bubble.expanded (HelpBubbleGeometry::windowMargin (scale)).getWidth(), small.getWidth()) << scale;
    }
}

TEST (HelpBubbleGeometry, TheArrowLeavesTowardsTheSpot)
{
    using Side = HelpBubbleGeometry::ArrowSide;
    const juce::Rectangle<int> window { 100, 100, 200, 100 };

    struct Case { juce::Rectangle<int> target; Side side; };
    const Case cases[] = {
        { { 400, 120, 20, 20 }, Side::right }, { { 10, 120, 20, 20 }, Side::left },
        { { 150, 300, 20, 20 }, Side::bottom }, { { 150, 10, 20, 20 }, Side::top },
        { { 50, 50, 400, 400 }, Side::none },
    };

    for (const auto& c : cases)
        EXPECT_EQ (HelpBubbleGeometry::arrowSide (window, c.target), c.side) << c.target.toString();
}
