// GoogleTest first: Xlib's macros, which JUCE's X headers bring, clash with its names.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/XErrorShield.h"

#include "tests/support/XErrorRecorder.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xproto.h>

namespace
{
    // No window has this id on a fresh X server.
    constexpr ::Window goneWindow = 0x7ffff0;

    ::Display* juceDisplay()   { return juce::XWindowSystem::getInstance()->getDisplay(); }

    void queryGoneWindow()
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        XQueryTree (juceDisplay(), goneWindow, &root, &parent, &children, &count);
        XSync (juceDisplay(), False);
    }

    void unmapGoneWindow()
    {
        XUnmapWindow (juceDisplay(), goneWindow);
        XSync (juceDisplay(), False);
    }

    /** Gives the focus to a window of JUCE's connection that is not in view,
        as JUCE does when the window manager hides it after JUCE looked. */
    void focusWindowOutOfView()
    {
        auto* display = juceDisplay();
        const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 10, 10, 0, 0, 0);
        XSetInputFocus (display, window, RevertToParent, CurrentTime);
        XSync (display, False);
        XDestroyWindow (display, window);
        XSync (display, False);
    }
}

TEST (XErrorShield, DropsOnlyFailedQueriesOnJucesConnectionWhileAnEditorLives)
{
    ASSERT_NE (juceDisplay(), nullptr);
    XErrorRecorder::takeErrors();

    {
        const XErrorShield shield;
        const auto droppedBefore = XErrorShield::getDroppedErrors();

        queryGoneWindow();
        EXPECT_TRUE (XErrorRecorder::takeErrors().isEmpty()) << "a query about a window that is gone";
        EXPECT_EQ (XErrorShield::getDroppedErrors(), droppedBefore + 1);

        focusWindowOutOfView();
        EXPECT_TRUE (XErrorRecorder::takeErrors().isEmpty()) << "the focus for a window out of view";

        unmapGoneWindow();
        const auto passedOn = XErrorRecorder::takeErrors();
        ASSERT_EQ (passedOn.size(), 1) << "a request that changes something is a fault: it goes on";
        EXPECT_TRUE (passedOn[0].contains ("request code 10")) << passedOn[0];
    }

    // Gone with the last editor: the handler before it is back.
    queryGoneWindow();
    EXPECT_EQ (XErrorRecorder::takeErrors().size(), 1);
}

TEST (XErrorShield, HarmlessMeansAQueryAboutAWindowThatIsGone)
{
    EXPECT_TRUE (XErrorShield::isHarmless (X_QueryTree, BadWindow));
    EXPECT_TRUE (XErrorShield::isHarmless (X_GetWindowAttributes, BadWindow));
    EXPECT_TRUE (XErrorShield::isHarmless (X_GetGeometry, BadDrawable));
    EXPECT_FALSE (XErrorShield::isHarmless (X_QueryTree, BadAtom));
    EXPECT_FALSE (XErrorShield::isHarmless (X_UnmapWindow, BadWindow));
    EXPECT_FALSE (XErrorShield::isHarmless (X_DestroyWindow, BadWindow));
    EXPECT_FALSE (XErrorShield::isHarmless (X_ChangeProperty, BadWindow));
}

// A host opens its first editor before JUCE has opened its X connection; the
// editor's shield must stand all the same. Only a process of its own shows it.
TEST (XErrorShieldDeathTest, StandsAlsoWhenMadeBeforeJUCEOpenedItsDisplay)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";

    EXPECT_EXIT ({
        if (juce::XWindowSystem::getInstanceWithoutCreating() != nullptr)
            std::_Exit (2);   // not a fresh start: nothing to show

        const XErrorShield shield;
        queryGoneWindow();
        std::_Exit (XErrorRecorder::takeErrors().isEmpty() ? 0 : 1);
    }, ::testing::ExitedWithCode (0), "");
}
