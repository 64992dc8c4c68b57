/*
 * Puts a transparent child over the owner's whole area, above its other children, to catch mouse
 * presses and wheel turns. It follows the owner's size and takes itself out of its parent when
 * destroyed, so the cover lasts exactly as long as this object.
 */
#include "overlays/OwnerBlocker.h"

OwnerBlocker::OwnerBlocker (juce::Component& ownerToBlock, std::function<void()> pressed)
    : owner (&ownerToBlock), onPressed (std::move (pressed))
{
    setOpaque (false);
    setWantsKeyboardFocus (false);
    // The cover is hit-tested itself; any children it had would get no clicks.
    setInterceptsMouseClicks (true, false);
    setAlwaysOnTop (true);

    // Not through a window's own addAndMakeVisible, which keeps its children for itself.
    ownerToBlock.juce::Component::addAndMakeVisible (this);
    setBounds (ownerToBlock.getLocalBounds());
    toFront (false);
}

OwnerBlocker::~OwnerBlocker()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

bool OwnerBlocker::blocks (const juce::Component& component) const
{
    // Returns false once the owner is deleted, because the safe pointer then reads null.
    return owner != nullptr && (&component == owner.getComponent() || owner->isParentOf (&component));
}

void OwnerBlocker::parentSizeChanged()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

void OwnerBlocker::mouseDown (const juce::MouseEvent&)
{
    if (onPressed)
        onPressed();
}
