#pragma once

#include "overlays/HelpSpot.h"

#include <optional>

/**
    The help overlay's decisions, one call per 100 ms tick: which hot spot the
    mouse rests on and when the tip shows or hides. A tip shows on the first
    tick over a spot while another tip was visible at most two ticks ago
    (moving from one spot to its neighbour), and otherwise on the seventh
    tick after the mouse reached it. A click or wheel move anywhere hides it;
    a mouse button held while entering a spot shows nothing. While the window
    has no focus no tip shows; when it has it again, the spot under the mouse
    counts as just reached, whether the mouse moved or not.

    Pure state: the overlay tells it what it sees and the Tip carries out
    what it decides. Message thread.
*/
class HelpTipSchedule
{
public:
    /** What the schedule asks of the tip. */
    struct Tip
    {
        virtual ~Tip() = default;

        virtual bool isTipShown() = 0;
        virtual void hideTip() = 0;

        /** Shows the tip of the spot, unless its text has no title. */
        virtual void showTip (int spotIndex) = 0;

        /** Places the tip's window for its current spot. */
        virtual void placeTip() = 0;

        virtual void clearArrowShift() = 0;
    };

    /** What the overlay sees at a tick. */
    struct Input
    {
        bool windowFocused = true;
        int clickCount = 0, wheelCount = 0;     // the desktop's counters
        juce::Point<int> mouse;                 // overlay coordinates
        bool buttonDown = false;
    };

    void tick (const Input&, const juce::Array<HelpSpot>& spots, Tip&);

    /** Forgets the spots (after the overlay was laid out again). */
    void forgetSpots() noexcept     { currentSpot = shownSpot = -1; }

    /** Starts again as if the mouse had just arrived where it is (after the
        editor was hidden): the spot under it is looked for at the next tick. */
    void restart() noexcept;

    int getCurrentSpot() const noexcept     { return currentSpot; }
    int getShownSpot() const noexcept       { return shownSpot; }

private:
    static int findSpot (const juce::Array<HelpSpot>& spots, juce::Point<int> position);

    int currentSpot = -1, shownSpot = -1;
    int restTicks = 5, hiddenTicks = 0;
    std::optional<juce::Point<int>> lastMousePosition;   // none: look again
    int lastClickCount = 0, lastWheelCount = 0;
};
