/*
 * Checks EditorSizeRules, which sizes the editor as a display area that scales plus a toolbar row
 * whose height grows with the scale. The scales 1, 1.25 and 1.5 are kept, while 1.3 and 2.0 fall
 * back to 1. The cases cover the minimum size, the default on first opening, the round trip
 * through the stored default, and rescaling between two scales.
 */
#include "product_editor/EditorSizeRules.h"

#include <gtest/gtest.h>

TEST (EditorSizeRules, ScaleToolbarAndMinimumFollowTheThreeSteps)
{
    struct Case { float requested, scale; int toolbar; EditorSize minimum; };

    // The minimum is 734 by 400 scaled, plus the toolbar: 400 + 29 = 429 at 1, and 600 + 43 = 643
    // at 1.5.
    for (const auto& c : { Case { 1.0f, 1.0f, 29, { 734, 429 } },
                           Case { 1.25f, 1.25f, 36, { 918, 536 } },
                           Case { 1.5f, 1.5f, 43, { 1101, 643 } },
                           Case { 1.3f, 1.0f, 29, { 734, 429 } },
                           Case { 2.0f, 1.0f, 29, { 734, 429 } } })
    {
        const EditorSizeRules rules (c.requested);
        EXPECT_EQ (rules.getScale(), c.scale) << c.requested;
        EXPECT_EQ (rules.getToolbarHeight(), c.toolbar) << c.requested;
        EXPECT_EQ (rules.minimumSize(), c.minimum) << c.requested;
    }
}

TEST (EditorSizeRules, DefaultSizeOnFirstOpening)
{
    struct Case { float scale; double storedWidth, storedHeight; EditorSize expected; };

    // A stored size is the display area at scale 1: 900 × 600 at 1.25 gives 1125, and 750 + 36 =
    // 786, while 1.0e6 is capped at 8192.
    for (const auto& c : { Case { 1.0f, 0, 0, { 734, 539 } },          // factory 680 x 510, raised to the minimum width
                           Case { 1.5f, 0, 0, { 1101, 808 } },
                           Case { 1.0f, 100, 100, { 734, 539 } },      // 100 counts as absent
                           Case { 1.0f, 101, 101, { 734, 429 } },      // 101 is used (then limited)
                           Case { 1.0f, 900, 600, { 900, 629 } },
                           Case { 1.25f, 900, 600, { 1125, 786 } },
                           Case { 1.0f, 1.0e6, 1.0e6, { 8192, 8192 } } })
    {
        const EditorSizeRules rules (c.scale);
        EXPECT_EQ (rules.limit (rules.defaultSize (c.storedWidth, c.storedHeight)), c.expected)
            << c.scale << " " << c.storedWidth << " x " << c.storedHeight;
    }
}

TEST (EditorSizeRules, StoredDefaultRoundTripsAndCountsAsPresentAtEveryScale)
{
    EXPECT_FALSE (EditorSizeRules::hasStoredDefault (0, 0));
    EXPECT_FALSE (EditorSizeRules::hasStoredDefault (100, 100));

    for (const auto scale : { 1.0f, 1.25f, 1.5f })
    {
        const EditorSizeRules rules (scale);
        // Storing removes both the toolbar and the scale: at 1.5, 1101 / 1.5 = 734 and (643 − 43)
        // / 1.5 = 400.
        const auto stored = rules.toStoredDefault (rules.minimumSize());
        EXPECT_EQ (stored, (EditorSize { 734, 400 })) << scale;
        EXPECT_TRUE (EditorSizeRules::hasStoredDefault (stored.width, stored.height)) << scale;
        EXPECT_EQ (rules.defaultSize (stored.width, stored.height), rules.minimumSize()) << scale;
    }
}

TEST (EditorSizeRules, RescalingKeepsTheToolbarOutOfTheProportion)
{
    const EditorSizeRules one (1.0f), oneAndHalf (1.5f);

    EXPECT_EQ (one.rescaledTo (oneAndHalf, { 800, 629 }), (EditorSize { 1200, 943 }));   // 600 x 1.5 + 43
    // Going back down: 943 − 43 = 900, divided by 1.5 gives 600, and adding 29 gives 629.
    EXPECT_EQ (oneAndHalf.rescaledTo (one, { 1200, 943 }), (EditorSize { 800, 629 }));

    // The minimum maps onto the minimum in both directions.
    EXPECT_EQ (one.rescaledTo (oneAndHalf, one.minimumSize()), oneAndHalf.minimumSize());
    EXPECT_EQ (oneAndHalf.rescaledTo (one, oneAndHalf.minimumSize()), one.minimumSize());
}
