#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The wheel goes to the window under the pointer.

    JUCE on Linux keeps one screen position for the host windows of all
    embedded editors of the process (the one it looked up last), so two
    editors embedded in two host windows seem to lie on the same spot; and its
    hit test takes the window it brought to the front last (the one clicked
    last) before the others. A wheel notch over editor B after a click on
    editor A thus reaches the component of A at the same place in A.

    A component that acts on the wheel, or ends its bubbling, asks first: when
    the X server has the pointer over another window of this process, the
    event is handed to that window as if it had come straight from there, and
    the component leaves it alone. That window is brought to the front of
    JUCE's hit test first (only there, not on the screen), so the later mouse
    moves over it reach it too.

    Message thread.
*/
namespace WheelRouting
{
    /** True when the event belongs to another window of this process and was
        handed on there (or, should JUCE give it back to this window all the
        same, dropped): the receiver must not act on it. False when the
        pointer is over the receiver's window, over no window of this process,
        or the receiver has no window. */
    bool handOnIfElsewhere (juce::Component& receiver, const juce::MouseEvent& e,
                            const juce::MouseWheelDetails& wheel);
}
