#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    Makes a window ignore the mouse and the wheel while one of its dialogs is
    open: a transparent cover over the whole window, on top of every other
    child, that takes every press, drag and wheel turn and passes none on. A
    press on it calls `onPressed` (the dialog comes to the front).

    This is a dialog's modality, kept to the window it belongs to: JUCE's
    modal state is process-wide and would block every other editor of the
    process too. Keys are the owner's to handle (an editor passes them on to
    the host). The cover goes with this object. Message thread only.
*/
class OwnerBlocker : private juce::Component
{
public:
    OwnerBlocker (juce::Component& ownerToBlock, std::function<void()> onPressed);
    ~OwnerBlocker() override;

    /** The component that ignores the mouse; null once it has gone. */
    juce::Component* getOwner() const noexcept      { return owner.getComponent(); }

    /** Whether `component` is one this cover blocks (the owner or inside it). */
    bool blocks (const juce::Component& component) const;

private:
    void parentSizeChanged() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override  {}
    void mouseMagnify (const juce::MouseEvent&, float) override                              {}

    juce::Component::SafePointer<juce::Component> owner;
    std::function<void()> onPressed;

    JUCE_DECLARE_NON_COPYABLE (OwnerBlocker)
};
