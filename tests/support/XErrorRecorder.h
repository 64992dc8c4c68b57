#pragma once

#include <juce_core/juce_core.h>

/**
    Records every X error of the process, on any connection: the test's own,
    JUCE's and, in the end-to-end host, the plug-in's. A real host ends on an
    X error (a GTK host's handler exits), so a test must see each one.

    install() replaces whatever handler was there; FailTestsOnXErrors.h makes
    every GoogleTest test fail that saw an error. The handler runs on
    whichever thread made the failing request; the record is guarded.
*/
namespace XErrorRecorder
{
    void install();

    /** Waits for the replies of JUCE's own connection (when it has one), then
        returns and forgets the errors recorded so far, one line each. */
    juce::StringArray takeErrors();

    /** For programs that are tests: prints the errors recorded so far and
        returns 1 when there were any, otherwise exitCode. */
    int exitCodeAfterErrors (int exitCode);
}
