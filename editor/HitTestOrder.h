#pragma once

/**
    The window of this process that the pointer is in comes first in JUCE's
    hit test.

    JUCE on Linux looks for the component under the pointer only in a window
    that no window it brought to the front later covers, at the places it
    believes them to be; and it believes the embedded editors of a process
    (each in a host window of its own) all lie on one spot. Left alone, the
    editor clicked last hides every other editor from the mouse: a wheel
    notch over another editor reaches the control at the same place in the
    one clicked last or, once the pointer has been in a dialog or a box or a
    dialog has gone from under it, no control at all.

    The X server sends each pointer event to the window the pointer is in.
    So every crossing into a window of the process, and every motion and
    press in it, first brings that window to the front of JUCE's hit test
    (only there, not on the screen); JUCE then handles the event. An editor
    that a dialog blocks takes it too, on the cover that blocks it.

    Message thread.
*/
namespace HitTestOrder
{
    /** Starts for the whole process, in the call through which JUCE takes
        each event from its X connection; each editor calls it, and while it
        runs a call does nothing. */
    void followThePointer();
}
