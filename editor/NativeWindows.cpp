// Helpers for native X windows: a component's screen bounds from the server's window position,
// marking a dialog transient for its owner's top-level, reading that mark back, finding a
// top-level, and moving the keyboard focus. Each request runs inside an XErrorTrap and answers
// empty, 0 or false without a peer, without a display, or after a server error.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/NativeWindows.h"

#include "editor/NativeWindowState.h"
#include "editor/XErrorTrap.h"
#include "editor/XWindowTree.h"

#include <X11/Xatom.h>

namespace
{
    ::Display* display()
    {
        return static_cast<::Display*> (XErrorTrap::getDisplay());
    }
}

juce::Rectangle<int> NativeWindows::screenBoundsOf (juce::Component& component)
{
    auto* peer = component.getPeer();
    const auto window = peer != nullptr ? NativeWindowState::findWindowPosition (*peer) : std::nullopt;

    if (! window)
        return {};

    // The peer's window holds the component at its top-left corner.
    return peer->getComponent().getLocalArea (&component, component.getLocalBounds()) + *window;
}

bool NativeWindows::makeTransientFor (juce::Component& dialog, juce::Component& owner)
{
    auto* dialogPeer = dialog.getPeer();
    auto* ownerPeer = owner.getPeer();

    if (dialogPeer == nullptr || ownerPeer == nullptr)
        return false;

    XErrorTrap trap;
    auto* d = display();

    if (d == nullptr)
        return false;

    // The transient mark names the window topLevelOf finds above the owner's window, not the
    // owner's window itself.
    const auto topLevel = XWindowTree::topLevelOf (d, (::Window) ownerPeer->getNativeHandle());

    if (topLevel == 0 || trap.hasFailed())
        return false;

    // Xlib takes a format-32 property as an array of long, so the window id is widened to long
    // before its address is taken.
    auto forWindow = (long) topLevel;
    juce::X11Symbols::getInstance()->xChangeProperty (d, (::Window) dialogPeer->getNativeHandle(), XA_WM_TRANSIENT_FOR,
                                                      XA_WINDOW, 32, PropModeReplace,
                                                      reinterpret_cast<unsigned char*> (&forWindow), 1);
    return ! trap.hasFailed();
}

unsigned long NativeWindows::getTransientFor (unsigned long window)
{
    XErrorTrap trap;
    auto* d = display();

    if (d == nullptr)
        return 0;

    const auto transientFor = XWindowTree::singleValueOf (d, (::Window) window, XA_WM_TRANSIENT_FOR, XA_WINDOW);
    return trap.hasFailed() ? 0 : transientFor.value_or (0);
}

unsigned long NativeWindows::findTopLevel (unsigned long window)
{
    XErrorTrap trap;
    auto* d = display();

    if (d == nullptr)
        return 0;

    const auto topLevel = XWindowTree::topLevelOf (d, (::Window) window);
    return trap.hasFailed() ? 0 : topLevel;
}

bool NativeWindows::takeFocus (juce::Component& component)
{
    auto* peer = component.getPeer();

    if (peer == nullptr)
        return false;

    XErrorTrap trap;
    auto* d = display();

    if (d == nullptr)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    const auto window = (::Window) peer->getNativeHandle();
    XWindowAttributes attributes {};

    // XSetInputFocus on a window that is not viewable raises BadMatch, so only a viewable window
    // is asked.
    if (x->xGetWindowAttributes (d, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;

    x->xSetInputFocus (d, window, RevertToParent, CurrentTime);
    ::Window focused = 0;
    int revert = 0;
    // Reading the focus back round-trips to the server, so the trap has seen any error and the
    // answer reflects the server's state.
    x->xGetInputFocus (d, &focused, &revert);
    return ! trap.hasFailed() && focused == window;
}
