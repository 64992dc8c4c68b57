// A window on a bare Xvfb (no window manager) causes harmless X errors, for
// example for atoms only a window manager creates. JUCE installs its own
// handler only in applications, and Xlib's default one ends the process.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

namespace
{
    int ignoreXError (Display*, XErrorEvent*) { return 0; }

    struct IgnoreXErrors : ::testing::Environment
    {
        void SetUp() override { XSetErrorHandler (ignoreXError); }
    };

    [[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment (new IgnoreXErrors());
}
