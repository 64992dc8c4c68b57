// Test entry shared by every unit-test binary: isolates the user's data folder
// in a fresh temporary HOME and runs the tests with JUCE initialised. Any X
// error fails the test that saw it: a real host would end on it. Run window
// tests with a window manager (scripts/with-window-manager.sh), as on a desktop.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "tests/support/TemporaryHome.h"
#include "tests/support/FailTestsOnXErrors.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    failTestsOnXErrors();
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
