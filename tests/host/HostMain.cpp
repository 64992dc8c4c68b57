// Entry of the end-to-end host: sets up X11 for editors opened from several
// threads, isolates HOME, and runs the tests on JUCE's message thread. Any X
// error, the plug-in's included, fails the test that saw it.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include "tests/support/TemporaryHome.h"
#include "tests/support/FailTestsOnXErrors.h"

int main (int argc, char** argv)
{
    XInitThreads();

    ::testing::InitGoogleTest (&argc, argv);
    failTestsOnXErrors();
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
