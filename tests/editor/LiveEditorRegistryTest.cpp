/*
 * Checks the registry that decides whether a timer tick may run for an editor address. enterTick
 * succeeds only between add and removeWhenIdle, and each successful enterTick raises pendingTicks
 * until its matching leaveTick. removeWhenIdle called from another thread blocks until that count
 * is back to zero. shouldStagger is checked on its own as a function of two millisecond counter
 * values.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "editor/LiveEditorRegistry.h"

TEST (LiveEditorRegistry, TicksRunOnlyInRegisteredEditors)
{
    // Only the variable's address is used, as the key the registry stores.
    int editor = 0;

    EXPECT_FALSE (LiveEditorRegistry::enterTick (&editor));

    LiveEditorRegistry::add (&editor);
    ASSERT_TRUE (LiveEditorRegistry::enterTick (&editor));
    EXPECT_EQ (LiveEditorRegistry::pendingTicks (&editor), 1);
    LiveEditorRegistry::leaveTick (&editor);
    EXPECT_EQ (LiveEditorRegistry::pendingTicks (&editor), 0);

    LiveEditorRegistry::removeWhenIdle (&editor);
    EXPECT_FALSE (LiveEditorRegistry::contains (&editor));
    EXPECT_FALSE (LiveEditorRegistry::enterTick (&editor));
}

TEST (LiveEditorRegistry, RemovalFromAnotherThreadWaitsForTheRunningTick)
{
    int editor = 0;
    LiveEditorRegistry::add (&editor);
    ASSERT_TRUE (LiveEditorRegistry::enterTick (&editor));

    std::atomic<bool> tickFinished { false }, removed { false };
    bool tickFinishedBeforeRemoval = false;

    // removeWhenIdle blocks here while the tick entered above is still pending, so removed stays
    // false through the 30 ms sleep below.
    std::thread closing ([&]
    {
        LiveEditorRegistry::removeWhenIdle (&editor);
        tickFinishedBeforeRemoval = tickFinished.load();
        removed = true;
    });

    // The tick's own work, while the other thread tries to remove the editor.
    juce::Thread::sleep (30);
    EXPECT_FALSE (removed.load());
    tickFinished = true;
    LiveEditorRegistry::leaveTick (&editor);

    closing.join();
    EXPECT_TRUE (tickFinishedBeforeRemoval);
    EXPECT_FALSE (LiveEditorRegistry::enterTick (&editor));   // no tick starts after the removal
}

TEST (LiveEditorRegistry, TicksOfTwoEditorsStayTwoMillisecondsApart)
{
    // shouldStagger holds when the second value is 0 or 1 ms after the first, counted modulo 2^32:
    // 1000 - 999 is 1, and 0 - 0xFFFFFFFF also wraps to 1.
    EXPECT_TRUE (LiveEditorRegistry::shouldStagger (1000, 1000));
    EXPECT_TRUE (LiveEditorRegistry::shouldStagger (999, 1000));
    EXPECT_FALSE (LiveEditorRegistry::shouldStagger (998, 1000));
    EXPECT_FALSE (LiveEditorRegistry::shouldStagger (1001, 1000));
    EXPECT_TRUE (LiveEditorRegistry::shouldStagger (0xFFFFFFFFu, 0));   // across the counter's wrap
}
