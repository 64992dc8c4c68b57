#pragma once

#include <juce_core/juce_core.h>

/**
    Keeps the host alive through the X errors JUCE cannot avoid raising.

    Xlib has one error handler per process, and a GTK host ends the process on
    an X error it did not expect, raised on any connection. JUCE answers focus
    changes, and the moves of every top-level window, by walking the window
    tree with XQueryTree from the focused window or from the editor's window up
    to the root; when the host or the window manager destroys a window of that
    path between two steps (as a window manager destroys its frame when the
    host hides the plug-in's window), the query fails with BadWindow. Likewise
    JUCE gives a window the focus after it found it in view; hidden in between,
    the request fails with BadMatch.

    While an editor lives, the shield stands before the host's handler: an
    error of a query (a request that changes nothing) about a window that is
    gone, or of a focus request for a window out of view, raised on JUCE's own
    connection, is dropped; every other error, on
    any connection, goes on to the handler that was there before, so a fault
    of ours still shows. Message thread; one shield for all editors of the
    process, installed by the first and removed by the last.
*/
class XErrorShield
{
public:
    XErrorShield();
    ~XErrorShield();

    /** Whether the shield drops an error of this request and error code. */
    static bool isHarmless (int requestCode, int errorCode) noexcept;

    /** How many errors the shield dropped so far (for tests and diagnosis). */
    static int getDroppedErrors() noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE (XErrorShield)
};
