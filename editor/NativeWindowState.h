#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/**
    What the X server says about a component's native window, where JUCE's
    own answer does not hold for a window embedded in a host's window: JUCE
    takes such a window's place on the screen from the host's window as it
    was when JUCE last looked (one place for every embedded window of the
    process), so it is stale once the host's window moves; and JUCE counts a
    window as focused only when the keyboard focus is in it, while a host
    keeps the focus in its own windows.

    Every request runs inside an X error trap: the host's windows may be
    gone. Message thread.
*/
namespace NativeWindowState
{
    /** Where the X server has the peer's window on the screen, in logical
        pixels; none without a display, or when the server did not answer. */
    std::optional<juce::Point<int>> findWindowPosition (const juce::ComponentPeer&);

    /** The component's top-left corner on the screen, where the X server
        has its window; JUCE's figure without a native window or display. */
    juce::Point<int> getScreenPosition (const juce::Component&);

    /** Whether the application the component's window belongs to is in
        front: the keyboard focus is in the top-level window that holds the
        component's native window (the host's window around an embedded
        editor), or in any window of this process (the host's other windows,
        known by their _NET_WM_PID). False without a native window. */
    bool isApplicationFocused (const juce::Component&);
}
