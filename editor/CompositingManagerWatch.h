#pragma once

#include <juce_core/juce_core.h>

#include <functional>

/**
    Tells a window that shows when a compositing manager may have started or
    stopped: the owner of the selection _NET_WM_CM_Sn of the default screen
    came, went, or its window or client ended (XFixes selection events).

    The events come on an X connection of the watches' own, which a thread
    waits on: JUCE drops the events of windows that are not its own, so its
    connection cannot carry them. The news reaches the watches on the
    message thread. One connection and thread serve every watch of the
    process and exist only while a watch does, so nothing is done while no
    window that watches shows. Without a display or XFixes, nothing is told.

    Message thread; no watch is made or deleted from inside a watch's call.
*/
class CompositingManagerWatch
{
public:
    /** Calls onChange after each change of the selection's owner, until deleted. */
    explicit CompositingManagerWatch (std::function<void()> onChange);
    ~CompositingManagerWatch();

private:
    class Connection;

    std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE (CompositingManagerWatch)
};
