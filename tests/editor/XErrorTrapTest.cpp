// GoogleTest first: Xlib's macros, which JUCE's X headers bring, clash with its names.
#include <gtest/gtest.h>

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/XErrorTrap.h"

#include "tests/support/ComponentTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    /** A window that counts the close requests it receives. */
    struct ClosableWindow : juce::Component
    {
        void userTriedToCloseWindow() override   { ++closeRequests; }

        int closeRequests = 0;
    };

    /** The window manager's close request, sent to the window from another X connection. */
    void sendCloseRequest (::Window window)
    {
        auto* other = XOpenDisplay (nullptr);
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom (other, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = (long) XInternAtom (other, "WM_DELETE_WINDOW", False);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent (other, window, False, NoEventMask, &event);
        XSync (other, False);
        XCloseDisplay (other);
    }
}

// A trap waits for the replies of JUCE's connection: Xlib then holds the
// events that came before them, where neither JUCE's loop nor a host's run
// loop (both wait for the connection's socket) looks again until more bytes
// arrive, which in a quiet editor may be never.
TEST (XErrorTrap, EventsThatArrivedBeforeItsRepliesAreStillHandled)
{
    ClosableWindow window;
    window.setBounds (100, 100, 200, 100);
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    ASSERT_NE (window.getPeer(), nullptr);

    // Once the window is drawn and nothing more comes from the X server.
    ComponentTestSupport::pump (500);

    sendCloseRequest ((::Window) window.getPeer()->getNativeHandle());
    {
        XErrorTrap trap;
    }

    EXPECT_TRUE (ComponentTestSupport::pumpUntil ([&] { return window.closeRequests == 1; }));
}
