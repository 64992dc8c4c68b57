/*
 * Unit tests for UndoHistory, a ring of step slots tracked by bottom, position and top. Slots from
 * bottom up to position are undoable, and slots from position up to top are redoable. The helper
 * below lists the preset indexes still undoable. The tests compare that list after the ring fills,
 * after an undo followed by a push, after dropNewest, and after compact.
 */
#include <gtest/gtest.h>

#include "core/UndoHistory.h"

namespace
{
    // Steps with nextSlot rather than ++ so the walk follows the ring across its wrap. It stops at
    // position, so redo steps are left out.
    std::vector<int> undoablePresetIndexes (UndoHistory& history)
    {
        std::vector<int> indexes;

        for (int slot = history.getBottom(); slot != history.getPosition(); slot = history.nextSlot (slot))
            indexes.push_back (history.getSlot (slot).presetIndex);

        return indexes;
    }
}

TEST (UndoHistory, KeepsAtMostCapacityMinusOneSteps)
{
    // Pushing 0..255 into capacity 256 leaves capacity minus one, 255 undoable steps. Step 0 is
    // dropped, so bottom holds 1 and the newest holds 255.
    UndoHistory history (256, 3);

    for (int i = 0; i < 256; ++i)
        history.pushPresetChange (i);

    EXPECT_EQ (history.getNumUndoable(), 255);
    EXPECT_EQ (history.getSlot (history.getBottom()).presetIndex, 1); // the first step is gone
    EXPECT_EQ (history.getStepBeforePosition()->presetIndex, 255);
    EXPECT_FALSE (history.canRedo());
}

TEST (UndoHistory, PushAfterUndoDiscardsTheRedoPart)
{
    UndoHistory history (8, 1);

    for (int i = 0; i < 3; ++i)
        history.pushPresetChange (i);

    // Two undos out of three pushes leave position on step 1. Steps 1 and 2 are redoable and only
    // 0 is undoable.
    history.retreatPosition();
    history.retreatPosition();
    ASSERT_TRUE (history.canRedo());
    EXPECT_EQ (history.getStepAtPosition()->presetIndex, 1);

    // A push while redo steps exist discards them (1 and 2), so the undoable list becomes 0 then
    // 7.
    history.pushPresetChange (7);

    EXPECT_FALSE (history.canRedo());
    EXPECT_EQ (undoablePresetIndexes (history), (std::vector<int> { 0, 7 }));
}

TEST (UndoHistory, DropNewestWithdrawsTheLastPushOnly)
{
    UndoHistory history (4, 1);

    // On an empty history dropNewest must leave bottom, position and top all at slot 0 instead of
    // stepping back past the start.
    history.dropNewest();
    EXPECT_EQ (history.getTop(), 0);
    EXPECT_EQ (history.getPosition(), 0);
    EXPECT_EQ (history.getBottom(), 0);

    history.pushPresetChange (1);
    history.pushPresetChange (2);
    // Only step 2 is withdrawn. The newest undoable step is again slot 0, which holds 1.
    history.dropNewest();

    EXPECT_EQ (undoablePresetIndexes (history), (std::vector<int> { 1 }));
    EXPECT_EQ (history.getStepBeforePosition(), &history.getSlot (0));
}

TEST (UndoHistory, TypedPushesFillTheirKind)
{
    UndoHistory history (8, 2);

    // Each typed push fills kind and that kind's own fields. getStepBeforePosition reads back the
    // newest undoable step.
    history.pushParameterChange (3, 0.25f);
    EXPECT_EQ (history.getStepBeforePosition()->kind, UndoStep::parameterChange);
    EXPECT_EQ (history.getStepBeforePosition()->parameterIndex, 3);
    EXPECT_EQ (history.getStepBeforePosition()->normalisedValue, 0.25f);

    history.pushPresetRevert (2, "Warm", { 1.0, 2.0 }, { { "colour", "red" } });
    EXPECT_EQ (history.getStepBeforePosition()->kind, UndoStep::presetRevert);
    EXPECT_EQ (history.getStepBeforePosition()->presetName, "Warm");
    EXPECT_EQ (history.getStepBeforePosition()->values, (std::vector<double> { 1.0, 2.0 }));
    EXPECT_EQ (history.getStepBeforePosition()->attributes.at ("colour"), "red");

    history.pushABSwitch (1);
    EXPECT_EQ (history.getStepBeforePosition()->kind, UndoStep::abSwitch);
    EXPECT_EQ (history.getStepBeforePosition()->abSelection, 1);
}

TEST (UndoHistory, CompactKeepsTheOrderOfTheRemainingUndoableSteps)
{
    // pushes is how many preset changes to make. cleared lists the preset indexes blanked to kind
    // none. undone is how many undos run before compact. kept is the expected undoable order
    // afterwards.
    struct Case { int pushes; std::vector<int> cleared; int undone; std::vector<int> kept; };

    // In the last case, 12 pushes into capacity 8 keep seven steps, 5 to 11, across the wrap.
    // Blanking 9 leaves six.
    const Case cases[] =
    {
        { 5,  { 1, 3 },          0, { 0, 2, 4 } },
        { 5,  { 0, 1, 2, 3, 4 }, 0, {} },
        { 5,  { 0 },             2, { 1, 2 } },        // the redo part goes too
        { 12, { 9 },             0, { 5, 6, 7, 8, 10, 11 } }, // ring wrapped (capacity 8)
    };

    for (const auto& c : cases)
    {
        UndoHistory history (8, 1);

        for (int i = 0; i < c.pushes; ++i)
            history.pushPresetChange (i);

        // Blanking runs before any undo, while position still equals top, so it can reach steps
        // that later become redo steps.
        for (int slot = history.getBottom(); slot != history.getTop(); slot = history.nextSlot (slot))
            for (int cleared : c.cleared)
                if (history.getSlot (slot).presetIndex == cleared)
                    history.getSlot (slot).kind = UndoStep::none;

        // Undoing after blanking: in the third case, 3 and 4 become the redo part and are gone
        // after compact.
        for (int i = 0; i < c.undone; ++i)
            history.retreatPosition();

        // After compact, the surviving undoable steps are expected packed from slot 0 in their old
        // order, with nothing left to redo.
        history.compact();

        EXPECT_EQ (history.getBottom(), 0);
        EXPECT_FALSE (history.canRedo());
        EXPECT_EQ (undoablePresetIndexes (history), c.kept);
    }
}
