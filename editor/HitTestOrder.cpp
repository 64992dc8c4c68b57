#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/HitTestOrder.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // Xlib's own, which JUCE's table of X functions held before.
    juce::X11Symbols::XNextEvent xlibNextEvent = nullptr;

    bool isPointerEvent (int type) noexcept
    {
        return type == EnterNotify || type == MotionNotify || type == ButtonPress;
    }

    juce::ComponentPeer* peerOfWindow (::Window window)
    {
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i); (::Window) peer->getNativeHandle() == window)
                return peer;

        return nullptr;
    }

    /** No window above it in JUCE's order but those kept always on top (when it is not one). */
    bool isInFront (const juce::Component& window)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = desktop.getNumComponents(); --i >= 0;)
        {
            const auto* above = desktop.getComponent (i);

            if (above == &window)
                return true;

            if (window.isAlwaysOnTop() || ! above->isAlwaysOnTop())
                return false;
        }

        return false;
    }

    /** JUCE takes every event of its connection through this entry of its
        table, and handles it as soon as the call returns. */
    int nextEventWithItsWindowInFront (::Display* display, XEvent* event)
    {
        const auto result = xlibNextEvent (display, event);

        if (isPointerEvent (event->type))
            if (auto* peer = peerOfWindow (event->xany.window); peer != nullptr && ! isInFront (peer->getComponent()))
                peer->handleBroughtToFront();

        return result;
    }
}

void HitTestOrder::followThePointer()
{
    // JUCE's table holds the X functions once its windowing has loaded them.
    if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();

    if (x->xNextEvent == nextEventWithItsWindowInFront)
        return;

    xlibNextEvent = x->xNextEvent;
    x->xNextEvent = nextEventWithItsWindowInFront;
}
