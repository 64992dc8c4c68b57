/*
 * Drives help mode from a timer. Every 100 ms, timerCallback gathers the focus state, the mouse
 * position, the click and wheel counters and the button state, and hands them with the registered
 * spots to the HelpTipSchedule. The schedule calls back through the Tip interface to show, hide or
 * place the tip. Showing goes through lookupHelpText, which fills the tip from HelpTexts and
 * places its separate desktop window.
 */
#include "overlays/DynamicHelpOverlay.h"

#include "editor/FontMakers.h"
#include "editor/NativeWindowState.h"

namespace
{
    constexpr int tickMs = 100;

    /** Temporary, ignores clicks and keys. */
    constexpr int tipWindowStyle = juce::ComponentPeer::windowIsTemporary
                                 | juce::ComponentPeer::windowIgnoresMouseClicks
                                 | juce::ComponentPeer::windowIgnoresKeyPresses;
}

DynamicHelpOverlay::DynamicHelpOverlay (HelpTexts helpTexts) : texts (std::move (helpTexts))
{
    setBufferedToImage (false);
    // The layer takes no clicks, so the editor under it stays usable.
    setInterceptsMouseClicks (false, false);

    tip.setAlwaysOnTop (true);
    // The tip is its own top-level window with the style flags above, not a child of the overlay.
    tip.addToDesktop (tipWindowStyle);

    startTimer (tickMs);
}

DynamicHelpOverlay::~DynamicHelpOverlay()
{
    stopTimer();
}

void DynamicHelpOverlay::shownOnScreenChanged (bool shown)
{
    if (shown)
    {
        startTimer (tickMs);
        return;
    }

    stopTimer();
    tip.hide();

    // Shown again, the spot under the mouse is looked for afresh, moved or not.
    schedule.restart();
}

void DynamicHelpOverlay::registerHelpSpot (juce::Rectangle<int> bounds, const juce::String& key, int placement)
{
    spots.add ({ bounds, key, placement });
}

void DynamicHelpOverlay::clearHelpSpots()
{
    spots.clearQuick();
}

void DynamicHelpOverlay::resized()
{
    // The widest bubble is the overlay's width divided by 2.4, capped at 360; at 600 px wide that
    // gives 250.
    tip.maxWidth = juce::jmin ((int) (getWidth() / 2.4), 360);
    repaint();
    schedule.forgetSpots();
}

void DynamicHelpOverlay::setScale (float newScale)
{
    AbstractOverlay::setScale (newScale);

    overlayLookAndFeel.scale = newScale;
    tip.scale = newScale;

    auto& description = tip.getDescriptionEditor();
    // The description font is 15 × scale rounded half up, e.g. 22.5 → 23 at scale 1.5, and it is
    // applied to the text already there.
    description.applyFontToAllText (makeRegularFont ((float) HelpBubbleGeometry::roundHalfUp (15.0f * newScale)), true);
    tip.repaint();
}

bool DynamicHelpOverlay::isEditorWindowActive() const
{
    return NativeWindowState::isApplicationFocused (*this);
}

void DynamicHelpOverlay::timerCallback()
{
    HelpTipSchedule::Input in;
    // Tips are allowed only while the overlay is showing and the host is in front.
    in.windowFocused = isShowing() && isEditorWindowActive();

    const auto& desktop = juce::Desktop::getInstance();
    in.clickCount = desktop.getMouseButtonClickCounter();
    in.wheelCount = desktop.getMouseWheelMoveCounter();
    // Made relative to the overlay's own screen position, so the mouse is in the overlay's
    // coordinates.
    in.mouse = desktop.getMousePosition() - NativeWindowState::getScreenPosition (*this);
    in.buttonDown = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();

    schedule.tick (in, spots, *this);
}

void DynamicHelpOverlay::lookupHelpText (int spotIndex)
{
    // An index out of range falls back to an empty spot instead of reading past the array.
    const auto spot = juce::isPositiveAndBelow (spotIndex, spots.size()) ? spots.getReference (spotIndex) : HelpSpot { {}, {}, 0 };
    const auto entry = texts.lookup (spot.key);

    // A key without a text leaves its spot silent.
    if (entry.title.isEmpty())
        return tip.hide();

    tip.placement = spot.placement;
    tip.target = spot.bounds;
    tip.title = entry.title;

    // The description goes in first: setDescription sizes its editor, and updateWindowBounds reads
    // that size to compute the bubble.
    tip.setDescription (entry.description);
    tip.updateWindowBounds();
    // A blind tip is marked shown but left invisible.
    tip.show (entry.title == "*BLIND*");
    tip.getDescriptionEditor().setVisible (true);
    tip.repaint();
}
