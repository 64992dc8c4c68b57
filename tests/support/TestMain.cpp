// Test entry shared by every unit-test binary: isolates the user's data folder
// in a fresh temporary HOME and runs the tests with JUCE initialised.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <X11/Xlib.h>

#include "tests/support/TemporaryHome.h"

namespace
{
// A display under test (Xvfb, no window manager) answers some requests of
// undecorated windows such as menus, tooltips and alert windows with errors
// (atoms only a window manager creates); the default handler would end the
// process.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

int main (int argc, char** argv)
{
    XSetErrorHandler (ignoreXError);

    ::testing::InitGoogleTest (&argc, argv);
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
