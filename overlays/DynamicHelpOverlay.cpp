#include "overlays/DynamicHelpOverlay.h"

#include "editor/FontMakers.h"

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
    setInterceptsMouseClicks (false, false);

    tip.setAlwaysOnTop (true);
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
    description.applyFontToAllText (makeRegularFont ((float) HelpBubbleGeometry::roundHalfUp (15.0f * newScale)), true);
    tip.repaint();
}

bool DynamicHelpOverlay::isEditorWindowActive() const
{
    const auto* peer = getPeer();
    return peer != nullptr && peer->isFocused();
}

void DynamicHelpOverlay::timerCallback()
{
    HelpTipSchedule::Input in;
    in.windowFocused = isShowing() && isEditorWindowActive();

    const auto& desktop = juce::Desktop::getInstance();
    in.clickCount = desktop.getMouseButtonClickCounter();
    in.wheelCount = desktop.getMouseWheelMoveCounter();
    in.mouse = getLocalPoint (nullptr, desktop.getMousePosition());
    in.buttonDown = juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();

    schedule.tick (in, spots, *this);
}

void DynamicHelpOverlay::lookupHelpText (int spotIndex)
{
    const auto spot = juce::isPositiveAndBelow (spotIndex, spots.size()) ? spots.getReference (spotIndex) : HelpSpot { {}, {}, 0 };
    const auto entry = texts.lookup (spot.key);

    // A key without a text leaves its spot silent.
    if (entry.title.isEmpty())
        return tip.hide();

    tip.placement = spot.placement;
    tip.target = spot.bounds;
    tip.title = entry.title;

    auto& description = tip.getDescriptionEditor();
    description.setText (entry.description, true);

    // Laid out at the bubble's width first, then as tall as its text.
    description.setSize ((int) (((float) tip.maxWidth - 18.0f + 0.5f) * tip.scale), (int) (200.5f * tip.scale));
    description.setSize (description.getWidth(), description.getTextHeight() + 2);
    description.setScrollbarsShown (false);

    tip.updateWindowBounds();
    tip.show (entry.title == "*BLIND*");
    description.setVisible (true);
    tip.repaint();
}
