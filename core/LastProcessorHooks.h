#pragma once

/** Work that shared, process-wide caches of the upper floors (the editor's
    fonts, for example) want done when the last live processor of the process
    is destroyed, so that the core need not know them.

    A cache registers its release function once it is built; the last
    processor's destructor runs every registered function, in the order they
    were added, and the list stays as it is for a later last processor.
*/
namespace LastProcessorHooks
{
    using Hook = void (*)();

    /** Adds a hook; adding one that is already there does nothing. Any thread. */
    void add (Hook hook);

    /** Runs every hook. Called by the last processor's destructor; the hooks
        run outside the list's lock, so a hook may call add(). */
    void runAll();
}
