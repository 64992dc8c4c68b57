// Entry of the end-to-end host: sets up X11 for editors opened from several
// threads, isolates HOME, and runs the tests on JUCE's message thread.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include "tests/support/TemporaryHome.h"

namespace
{
// A display under test (Xvfb) reports harmless errors, e.g. for windows that
// are already gone; the default handler would end the process.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler (ignoreXError);

    ::testing::InitGoogleTest (&argc, argv);
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
