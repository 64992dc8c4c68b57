#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    What a dialog window needs to know of the X windows of the editor it
    belongs to. An editor lives in a window the host gave it; JUCE's idea of
    such a window's place on the screen can lag behind the host's moves, and
    JUCE knows nothing of the host's top-level window. These ask the X server.

    Every request runs inside an X error trap (the host's windows may be
    gone), so none raises an X error. Message thread; not inside another
    XErrorTrap.
*/
namespace NativeWindows
{
    /** The component's area on the screen, in logical pixels; empty when it
        has no native window or the server did not answer. */
    juce::Rectangle<int> screenBoundsOf (juce::Component&);

    /** Marks `dialog`'s native window as transient for the top-level window
        that holds `owner`'s (the host's window of an embedded editor, or the
        owner's own), so that the window manager keeps the dialog above that
        window and with it, and nowhere else. Both need native windows.
        Returns whether the mark was set. */
    bool makeTransientFor (juce::Component& dialog, juce::Component& owner);

    /** Gives the keyboard focus to the component's native window when it is
        viewable, at once (JUCE asks with the time of the window's last input,
        which the server ignores once the focus has moved since). Returns
        whether the window has the focus now. */
    bool takeFocus (juce::Component&);

    /** The window `window` is marked transient for; 0 when none. For tests. */
    unsigned long getTransientFor (unsigned long window);

    /** The top-level window (the one a window manager looks after) that holds
        the native window; the window itself when it is one; 0 when unknown. */
    unsigned long findTopLevel (unsigned long window);
}
