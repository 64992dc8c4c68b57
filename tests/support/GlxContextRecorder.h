#pragma once

#include <juce_core/juce_core.h>

/**
    Watches which thread has which OpenGL context current, as the plug-in
    makes them current and destroys them.

    A program that links this file defines glXMakeCurrent and
    glXDestroyContext itself, so its own calls, and a loaded bundle's when the
    program exports the two, land here first and then go on to the real ones
    in libGL. GLX forbids a context current on two threads at once, and Mesa's
    software driver crashes on it: when a context is destroyed under a thread
    that still has it current, that thread's next make-current frees it
    again.

    Any thread; the record is guarded.
*/
namespace GlxContextRecorder
{
    /** Contexts made current on a thread other than the message thread, so far. */
    int contextsMadeCurrentOffMessageThread();

    /** Returns and forgets what broke the rule so far, one line each: a
        context made current, or destroyed, while it was current on another
        thread. */
    juce::StringArray takeViolations();
}
