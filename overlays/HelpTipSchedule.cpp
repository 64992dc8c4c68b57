/*
 * Drives the help tip from a snapshot taken at each tick. It follows the spot under the mouse,
 * hides the tip on focus loss or on new clicks and wheel moves, and decides when to call showTip.
 * currentSpot is the spot under the mouse and shownSpot the one last shown. restTicks counts the
 * wait over a spot, and hiddenTicks how long no tip has been visible.
 */
#include "overlays/HelpTipSchedule.h"

namespace
{
    constexpr int ticksBeforeShowing = 6;
    constexpr int ticksCountingAsRecent = 2;
}

int HelpTipSchedule::findSpot (const juce::Array<HelpSpot>& spots, juce::Point<int> position)
{
    for (int i = 0; i < spots.size(); ++i)
        if (spots.getReference (i).bounds.contains (position))
            return i;

    return -1;
}

void HelpTipSchedule::restart() noexcept
{
    // No tip was seen lately: the next one waits for the mouse to rest.
    currentSpot = shownSpot = -1;
    restTicks = 0;
    // Three is past ticksCountingAsRecent, so the next tip is not treated as following a visible
    // one.
    hiddenTicks = ticksCountingAsRecent + 1;
    lastMousePosition.reset();
}

void HelpTipSchedule::tick (const Input& in, const juce::Array<HelpSpot>& spots, Tip& tip)
{
    if (! in.windowFocused)
    {
        tip.hideTip();
        currentSpot = shownSpot = -1;
        restTicks = 0;
        ++hiddenTicks;
        lastMousePosition.reset();
        return;
    }

    // The counters only grow, so any rise since the last tick counts, however many events it
    // holds.
    const bool clickedOrWheeled = in.clickCount > lastClickCount || in.wheelCount > lastWheelCount;
    lastClickCount = in.clickCount;
    lastWheelCount = in.wheelCount;

    tip.placeTip();

    if (clickedOrWheeled)
        tip.hideTip();

    if (in.mouse != lastMousePosition)
    {
        lastMousePosition = in.mouse;
        const auto found = findSpot (spots, in.mouse);

        if (found != currentSpot)
        {
            if (found >= 0 && ! in.buttonDown)
            {
                currentSpot = found;

                // A tip was showing: it moves to the new spot at once.
                if (shownSpot != -1)
                {
                    shownSpot = found;
                    tip.showTip (shownSpot);
                }
                else
                {
                    restTicks = 0;
                }
            }
            else
            {
                tip.hideTip();
                currentSpot = shownSpot = -1;
                tip.clearArrowShift();
            }
        }
    }

    const bool visible = tip.isTipShown();

    // showTip may show nothing when the text has no title; then currentSpot equals shownSpot, and
    // later ticks only count as hidden.
    if (currentSpot == -1 || currentSpot == shownSpot || visible)
    {
        if (! visible)
            ++hiddenTicks;

        return;
    }

    // Traced from arrival: that tick sets restTicks to 0 and then raises it to 1, the next five
    // ticks raise it to 6, and the seventh shows the tip. A tip visible within the last two ticks
    // skips the wait.
    if (restTicks < ticksBeforeShowing && hiddenTicks > ticksCountingAsRecent)
    {
        ++restTicks;
        return;
    }

    restTicks = hiddenTicks = 0;
    shownSpot = currentSpot;
    tip.showTip (shownSpot);
}
