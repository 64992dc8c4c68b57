#pragma once

#include <juce_core/juce_core.h>

/**
    Catches the X errors of the requests made on JUCE's X connection while it
    exists, for requests about windows that may be gone (the host's, or ours
    after the host destroyed its parent). Xlib has one error handler per
    process and a GTK host ends itself on an error it did not expect, on any
    connection: such requests are only made inside a trap.

    The trap waits for the connection's replies when it starts and ends, under
    JUCE's X lock; errors of other connections meanwhile go on to the handler
    that was installed before. The events read while it waited are handled
    soon after it ends, on the message thread, as if they had just arrived.
    Message thread; traps do not nest.
*/
class XErrorTrap
{
public:
    XErrorTrap();
    ~XErrorTrap();

    /** Waits for the replies so far and tells whether any was an error. */
    bool hasFailed();

    /** JUCE's X connection as an opaque pointer; null without a display. */
    static void* getDisplay();

private:
    struct Pimpl;
    std::unique_ptr<Pimpl> pimpl;

    JUCE_DECLARE_NON_COPYABLE (XErrorTrap)
};
