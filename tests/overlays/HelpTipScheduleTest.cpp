// When help tips show and hide, tick by tick.
#include <gtest/gtest.h>

#include "overlays/HelpTipSchedule.h"

namespace
{
    struct FakeTip : HelpTipSchedule::Tip
    {
        bool isTipShown() override          { return shown; }
        void hideTip() override             { shown = false; }
        void showTip (int spot) override    { shown = true; lastShown = spot; }
        void placeTip() override            {}
        void clearArrowShift() override     {}

        bool shown = false;
        int lastShown = -1;
    };

    /** One tick: where the mouse is, and what the tip shows afterwards (-1: nothing). */
    struct Tick
    {
        juce::Point<int> mouse;
        int expectedTip;
        int clicks = 0;
        bool buttonDown = false;
        bool focused = true;
    };

    const juce::Point<int> outside { 500, 500 }, onA { 5, 5 }, onA2 { 6, 5 }, onB { 15, 5 }, onOverlap { 25, 5 };

    /** A and B side by side; C overlaps the later-registered D. */
    juce::Array<HelpSpot> spots()
    {
        juce::Array<HelpSpot> list;

        for (const auto& spot : { HelpSpot { { 0, 0, 10, 10 }, "a", 0 }, HelpSpot { { 10, 0, 10, 10 }, "b", 0 },
                                  HelpSpot { { 20, 0, 10, 10 }, "c", 0 }, HelpSpot { { 20, 0, 20, 10 }, "d", 0 } })
            list.add (spot);

        return list;
    }

    void run (const char* scenario, const std::vector<Tick>& ticks)
    {
        HelpTipSchedule schedule;
        FakeTip tip;
        const auto spotList = spots();
        int clicks = 0;

        for (size_t i = 0; i < ticks.size(); ++i)
        {
            const auto& t = ticks[i];
            clicks += t.clicks;

            HelpTipSchedule::Input in;
            in.windowFocused = t.focused;
            in.clickCount = clicks;
            in.mouse = t.mouse;
            in.buttonDown = t.buttonDown;
            schedule.tick (in, spotList, tip);

            EXPECT_EQ (tip.shown ? tip.lastShown : -1, t.expectedTip) << scenario << ", tick " << i + 1;
        }
    }

    std::vector<Tick> repeat (juce::Point<int> mouse, int expectedTip, int times)
    {
        return std::vector<Tick> ((size_t) times, Tick { mouse, expectedTip });
    }

    std::vector<Tick> operator+ (std::vector<Tick> a, const std::vector<Tick>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    }

    /** Three ticks away from every spot, then resting on A until its tip shows on the seventh tick. */
    const auto restOnA = repeat (outside, -1, 3) + repeat (onA, -1, 6) + repeat (onA, 0, 1);
}

TEST (HelpTipSchedule, ShowsAfterRestingAndAtOnceOnANeighbour)
{
    run ("rest, then neighbour", restOnA + repeat (onB, 1, 1) + repeat (onA, 0, 1));
}

TEST (HelpTipSchedule, EnteringSoonAfterATipWasVisibleShowsAtOnce)
{
    // Leaving every spot hides the tip; back within two ticks, the next shows at the first tick,
    // after three ticks without a tip it waits again.
    run ("quick return", restOnA + repeat (outside, -1, 2) + repeat (onB, 1, 1));
    run ("slow return", restOnA + repeat (outside, -1, 3) + repeat (onB, -1, 6) + repeat (onB, 1, 1));
}

TEST (HelpTipSchedule, ClickHidesAndTheNextSpotShowsAtOnce)
{
    auto ticks = restOnA;
    ticks.push_back ({ onA, -1, 1 });                  // a click anywhere
    ticks = ticks + repeat (onA, -1, 8) + repeat (onB, 1, 1);
    run ("click", ticks);
}

TEST (HelpTipSchedule, AButtonHeldWhileEnteringShowsNothingUntilTheMouseMovesFreely)
{
    auto ticks = repeat (outside, -1, 3);
    ticks.push_back ({ onA, -1, 0, true });
    ticks = ticks + repeat (onA, -1, 10);              // still, no longer held: nothing new is seen
    ticks.push_back ({ onA2, -1 });                    // moves released: the rest starts
    ticks = ticks + repeat (onA2, -1, 5) + repeat (onA2, 0, 1);
    run ("held button", ticks);
}

TEST (HelpTipSchedule, WithoutFocusNothingShowsAndWithItTheSpotUnderTheMouseCountsAgain)
{
    // The mouse rests on A all the while: focused again, A's tip shows after the usual rest.
    auto ticks = restOnA;

    for (int i = 0; i < 3; ++i)
        ticks.push_back ({ onA, -1, 0, false, false });

    run ("focus", ticks + repeat (onA, -1, 6) + repeat (onA, 0, 1));

    // Focus lost for a moment only: the tip comes back at once.
    ticks = restOnA;
    ticks.push_back ({ onA, -1, 0, false, false });
    run ("a moment without focus", ticks + repeat (onA, 0, 1));
}

TEST (HelpTipSchedule, OverlappingSpotsTheFirstRegisteredWins)
{
    run ("overlap", repeat (outside, -1, 3) + repeat (onOverlap, -1, 6) + repeat (onOverlap, 2, 1));
}
