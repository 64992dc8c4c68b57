#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What the X server says about a component's native window, where JUCE's
    own answer does not hold for a window embedded in a host's window: JUCE
    takes such a window's place on the screen from the host's window as it
    was when JUCE last looked (one place for every embedded window of the
    process), so it is stale once the host's window moves; and a host keeps
    the keyboard focus in its own window around the editor.

    Every request runs inside an X error trap: the host's windows may be
    gone. Message thread.
*/
namespace NativeWindowState
{
    /** The component's top-left corner on the screen, where the X server
        has its window; JUCE's figure without a native window or display. */
    juce::Point<int> getScreenPosition (const juce::Component&);

    /** Whether the keyboard focus is in the top-level window that holds the
        component's native window: the host's window for an embedded editor,
        the editor's own otherwise. False without a native window. */
    bool hasFocusedTopLevel (const juce::Component&);
}
