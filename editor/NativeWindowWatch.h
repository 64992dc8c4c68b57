#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/**
    Watches whether a component's native window can be seen: a host hides a
    plug-in's window rather than closing it, and minimises it with its own.
    Five times a second it asks the X server once whether the window is
    viewable (mapped, with every ancestor mapped; a minimised window is
    unmapped by the window manager), and reports each change.

    A component without a native window counts as shown: nothing has hidden
    it. A window the host destroyed behind its back counts as hidden, and the
    question raises no X error. Message thread.
*/
class NativeWindowWatch : private juce::Timer
{
public:
    using Changed = std::function<void (bool shown)>;

    NativeWindowWatch (juce::Component& watched, Changed onChange);
    ~NativeWindowWatch() override;

    bool isShown() const noexcept   { return shown; }

    /** Asks at once instead of at the next check. */
    void checkNow();

    /** No more checks: for the owner's destructor. */
    void stop()                     { stopTimer(); }

    /** Whether the peer's native window is viewable now. */
    static bool isViewable (juce::ComponentPeer& peer);

private:
    void timerCallback() override   { checkNow(); }

    juce::Component& component;
    Changed onChange;
    bool shown = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NativeWindowWatch)
};
