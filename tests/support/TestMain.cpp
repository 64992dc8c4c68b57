// Test entry shared by every unit-test binary: isolates the user's data folder
// in a fresh temporary HOME and runs the tests with JUCE initialised.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "tests/support/TemporaryHome.h"

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
