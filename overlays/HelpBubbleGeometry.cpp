/*
 * Places a help tip's bubble next to its hot spot and keeps the tip's window on the displays.
 * compute sizes the bubble from the description and the scale, resolves an automatic placement,
 * and tries the side asked for. If the window leaves the union of user areas, it measures the
 * overshoot per area into dx and dy, then slides or flips the bubble. As a fallback it centres the
 * bubble on the spot, and last it pushes it into the spot's home area. The measured shift, plus
 * any final push, is returned as arrowShift; arrowSide later picks the window edge the arrow
 * leaves from.
 */
#include "overlays/HelpBubbleGeometry.h"

#include "overlays/HelpSpot.h"

#include <limits>

namespace
{
    /** The bubble's top-left corner for a placement, automatic resolved. */
    juce::Point<int> cornerFor (int placement, juce::Rectangle<int> t, int w, int h, int m)
    {
        // Each case centres the bubble on the spot along one axis and puts it m pixels off the
        // spot's edge along the other. belowCentre measures from the spot's centre row instead of
        // its bottom edge, and any other value gives the overlay's origin. Example: spot (100, 50,
        // 40, 20), w 200, m 14, below gives x = 100 + 20 - 100 = 20 and y = 50 + 20 + 14 = 84.
        switch (placement)
        {
            case HelpSpot::below:        return { t.getX() + t.getWidth() / 2 - w / 2, t.getY() + t.getHeight() + m };
            case HelpSpot::left:         return { t.getX() - w - m, t.getY() + t.getHeight() / 2 - h / 2 };
            case HelpSpot::above:        return { t.getX() + t.getWidth() / 2 - w / 2, t.getY() - h - m + 1 };
            case HelpSpot::right:        return { t.getX() + t.getWidth() + m, t.getY() + t.getHeight() / 2 - h / 2 };
            case HelpSpot::belowCentre:  return { t.getX() + t.getWidth() / 2 - w / 2, t.getY() + t.getHeight() / 2 + m };
            default:                     return {};
        }
    }

    /** Spots near the editor's sides get their tips outwards. */
    int resolveAutomatic (juce::Rectangle<int> t, juce::Rectangle<int> r)
    {
        // The 18 % and 82 % bounds are taken of the editor's width alone, not offset by its x.
        // Example: width 1000 gives 180..820. A spot at x 500 goes below when its top lies in the
        // lower half and above otherwise; a spot at x 900 goes right, one at x 50 left.
        if ((int) (0.18 * r.getWidth()) <= t.getX() && t.getX() <= (int) (0.82 * r.getWidth()))
            return t.getY() >= r.getY() + r.getHeight() / 2 ? HelpSpot::below : HelpSpot::above;

        return t.getX() >= r.getX() + r.getWidth() / 2 ? HelpSpot::right : HelpSpot::left;
    }

    bool fitsOnScreen (juce::Rectangle<int> bubbleOnScreen, const juce::Array<juce::Rectangle<int>>& areas)
    {
        // The areas may overlap or adjoin, so the window may straddle two displays as long as
        // every pixel of it lies in one of them.
        juce::RectangleList<int> union_;

        for (const auto& area : areas)
            union_.addWithoutMerging (area);

        return union_.containsRectangle (bubbleOnScreen);
    }
}

namespace HelpBubbleGeometry
{
int windowMargin (float scale) noexcept
{
    // Truncated, not rounded: scale 1 gives 14, scale 1.5 gives 21.
    return (int) (14.5f * scale);
}

juce::Rectangle<int> homeArea (const juce::Array<juce::Rectangle<int>>& userAreas, juce::Point<int> spotCentre)
{
    juce::Rectangle<int> nearest;
    // An area holding the centre is at distance 0, and ties keep the earlier area, so with
    // overlapping areas the first one listed wins. With no areas the result stays empty.
    auto nearestDistance = std::numeric_limits<juce::int64>::max();

    for (const auto& area : userAreas)
    {
        const auto offset = area.getConstrainedPoint (spotCentre) - spotCentre;
        // Squared distance is kept in 64 bits so that far-apart screen coordinates cannot overflow
        // an int.
        const auto distance = (juce::int64) offset.x * offset.x + (juce::int64) offset.y * offset.y;

        if (distance < nearestDistance)
        {
            nearest = area;
            nearestDistance = distance;
        }
    }

    return nearest;
}

juce::Rectangle<int> largestDescription (juce::Rectangle<int> area, float s) noexcept
{
    const auto pad = roundHalfUp (9.0f * s), margin = windowMargin (s);
    // Undoes the padding, margins and title row that compute adds, so a description this size
    // makes the window exactly fill the area's height. At scale 1 (pad 9, margin 14), a 1920 by
    // 1080 area gives 1874 by 1005.
    return { juce::jmax (0, area.getWidth() - 2 * margin - 2 * pad),
             juce::jmax (0, area.getHeight() - 2 * margin - roundHalfUp (20.0f * s) - 3 * pad) };
}

Result compute (const Input& in)
{
    const auto s = in.scale;
    const auto pad = roundHalfUp (9.0f * s);
    const auto margin = windowMargin (s);
    const auto m = roundHalfUp (14.0f * s);
    const auto& t = in.target;

    const auto onScreen = [&] (juce::Rectangle<int> r) { return r + in.overlayOnScreen; };
    const auto windowOnScreen = [&] (juce::Rectangle<int> bubble) { return onScreen (bubble).expanded (margin); };
    const auto home = homeArea (in.userAreas, onScreen (t).getCentre());

    // Width is the description plus side padding, capped at the scaled maxWidth and never below
    // 180 scaled. At scale 1 with the default maxWidth, a 400-wide description gives 300 and a
    // 100-wide one gives 180.
    auto w = juce::jmax (juce::jmin (in.descriptionWidth + 2 * pad, roundHalfUp ((float) in.maxWidth * s)),
                         roundHalfUp (180.0f * s));
    // Height adds a 20-pixel title row and three paddings: a description 60 high at scale 1 gives
    // 60 + 20 + 27 = 107.
    auto h = in.descriptionHeight + roundHalfUp (20.0f * s) + 3 * pad;

    // Never larger than the screen it belongs on.
    if (! home.isEmpty())
    {
        w = juce::jlimit (0, juce::jmax (0, home.getWidth() - 2 * margin), w);
        h = juce::jlimit (0, juce::jmax (0, home.getHeight() - 2 * margin), h);
    }

    Result result;
    // At scale 1 this is (23, 52).
    result.descriptionPosition = { pad + roundHalfUp (14.0f * s),
                                   roundHalfUp (18.0f * s) + roundHalfUp (20.0f * s) + roundHalfUp (14.0f * s) };

    auto placement = in.placement == HelpSpot::automatic ? resolveAutomatic (t, in.editorArea) : in.placement;
    juce::Rectangle<int> bubble (w, h);
    bubble.setPosition (cornerFor (placement, t, w, h, m));

    // The bubble is kept in overlay coordinates but tested in screen coordinates with its margin,
    // so the shadow and the arrow must fit too. When it fits, arrowShift stays (0, 0).
    if (fitsOnScreen (windowOnScreen (bubble), in.userAreas))
    {
        result.bubble = bubble;
        return result;
    }

    const auto screenWindow = windowOnScreen (bubble);
    bool fitsH = true, fitsV = true;
    int dx = 0, dy = 0;

    for (const auto& area : in.userAreas)
    {
        // These stay true only while the window's horizontal or vertical extent lies within that
        // of every user area, not just one of them.
        fitsH = fitsH && area.getX() <= screenWindow.getX() && screenWindow.getRight() <= area.getRight();
        fitsV = fitsV && area.getY() <= screenWindow.getY() && screenWindow.getBottom() <= area.getBottom();

        // Only areas the window overlaps set a shift. Each shift is the distance that brings the
        // crossed edge back inside: a window from x -10 to 290 on an area starting at 0 gives dx
        // 10.
        if (area.isEmpty() || screenWindow.isEmpty() || ! area.intersects (screenWindow))
            continue;

        // The edge it crosses at the end wins.
        if (screenWindow.getY() < area.getY())             dy = area.getY() - screenWindow.getY();
        if (screenWindow.getBottom() > area.getBottom())   dy = area.getBottom() - screenWindow.getBottom();
        if (screenWindow.getX() < area.getX())             dx = area.getX() - screenWindow.getX();
        if (screenWindow.getRight() > area.getRight())     dx = area.getRight() - screenWindow.getRight();
    }

    // The shift is recorded before any flip, whether or not the steps below move the bubble by it.
    result.arrowShift = { dx, dy };

    const auto placeAt = [&] (int newPlacement, int shiftX, int shiftY)
    {
        placement = newPlacement;
        bubble.setPosition (cornerFor (placement, t, w, h, m) + juce::Point<int> (shiftX, shiftY));
    };

    // When the position is too wide, bubbles above or below slide sideways, while left and right
    // swap sides and keep the vertical shift. belowCentre stays where it is.
    if (! fitsH)
    {
        if (placement == HelpSpot::below || placement == HelpSpot::above)
            bubble.translate (dx, 0);
        else if (placement == HelpSpot::left)
            placeAt (HelpSpot::right, 0, dy);
        else if (placement == HelpSpot::right)
            placeAt (HelpSpot::left, 0, dy);
    }

    // Only the placements below to right (0 to 3) are handled. placeAt recomputes the corner from
    // scratch, so an earlier sideways slide is reapplied through dx, not kept.
    if (! fitsV && juce::isPositiveAndNotGreaterThan (placement, (int) HelpSpot::right))
    {
        if (placement == HelpSpot::below)
            placeAt (HelpSpot::above, dx, 0);
        else if (placement == HelpSpot::above)
            placeAt (HelpSpot::below, dx, 0);
        else
            placeAt (placement, dx, dy);
    }

    // If nothing fits, the bubble is centred on the spot itself.
    if (! fitsOnScreen (windowOnScreen (bubble), in.userAreas))
        bubble.setPosition (t.getX() + t.getWidth() / 2 - w / 2, t.getY() + t.getHeight() / 2 - h / 2);

    // A spot at the screen's edge can leave even that partly off the screen:
    // the tip goes onto the spot's display, its arrow still at the spot.
    const auto window = windowOnScreen (bubble);

    if (! home.isEmpty() && ! fitsOnScreen (window, in.userAreas))
    {
        // The window's position is clamped into the home area. Since w and h were clamped to that
        // area less the margin, the window fits, and the same push is added to arrowShift.
        const auto push = window.constrainedWithin (home).getPosition() - window.getPosition();
        bubble += push;
        result.arrowShift += push;
    }

    result.bubble = bubble;
    return result;
}

ArrowSide arrowSide (juce::Rectangle<int> window, juce::Rectangle<int> target)
{
    // A window inside the target has no arrow. Otherwise the target's centre column picks right or
    // left when it lies beyond the window. Failing that, the arrow points down when the window's
    // centre is at or above the target's. Example: window (0, 0, 200, 100) and target centre (100,
    // 300) give bottom.
    if (target.contains (window))
        return ArrowSide::none;

    const auto targetCentreX = target.getX() + target.getWidth() / 2;
    const auto targetCentreY = target.getY() + target.getHeight() / 2;
    const auto windowCentreY = window.getY() + window.getHeight() / 2;

    if (targetCentreX > window.getRight())
        return ArrowSide::right;

    if (targetCentreX < window.getX())
        return ArrowSide::left;

    return windowCentreY <= targetCentreY ? ArrowSide::bottom : ArrowSide::top;
}
}
