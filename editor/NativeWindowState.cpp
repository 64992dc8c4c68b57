// Asks the X server directly, through JUCE's table of X functions and inside an XErrorTrap, where
// a peer's window sits and whether the keyboard focus lies with its application. getScreenPosition
// adds the component's offset to findWindowPosition and otherwise falls back to JUCE's figure.
// isApplicationFocused compares top-level windows first, then walks up from the focus window
// reading _NET_WM_PID.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/NativeWindowState.h"

#include "editor/XErrorTrap.h"
#include "editor/XWindowTree.h"

#include <X11/Xatom.h>

#include <unistd.h>

namespace
{
    /** Whether the window or one of its ancestors belongs to this process by its _NET_WM_PID. */
    bool belongsToThisProcess (::Display* display, ::Window window)
    {
        auto* x = juce::X11Symbols::getInstance();
        // With only-if-exists True, the atom is None when no client ever set _NET_WM_PID, and the
        // loop is skipped.
        const auto pidAtom = x->xInternAtom (display, "_NET_WM_PID", True);

        while (pidAtom != None && window != 0)
        {
            // The nearest window with a non-zero pid decides; its ancestors are not consulted
            // after that.
            if (const auto pid = XWindowTree::singleValueOf (display, window, pidAtom, XA_CARDINAL).value_or (0); pid != 0)
                return pid == (unsigned long) getpid();

            window = XWindowTree::parentOf (display, window).value_or (0);
        }

        return false;
    }
}

std::optional<juce::Point<int>> NativeWindowState::findWindowPosition (const juce::ComponentPeer& peer)
{
    XErrorTrap trap;
    auto* display = static_cast<::Display*> (XErrorTrap::getDisplay());

    if (display == nullptr)
        return std::nullopt;

    auto* x = juce::X11Symbols::getInstance();
    const auto root = x->xRootWindow (display, x->xDefaultScreen (display));
    int rootX = 0, rootY = 0;
    ::Window child = 0;

    // Translating the window's origin to the root window gives its place in physical pixels; a
    // zero status means the windows are on different screens.
    if (x->xTranslateCoordinates (display, (::Window) peer.getNativeHandle(), root, 0, 0, &rootX, &rootY, &child) == 0
        || trap.hasFailed())
        return std::nullopt;

    return juce::Desktop::getInstance().getDisplays().physicalToLogical (juce::Point<int> (rootX, rootY));
}

juce::Point<int> NativeWindowState::getScreenPosition (const juce::Component& component)
{
    auto* peer = component.getPeer();
    const auto window = peer != nullptr ? findWindowPosition (*peer) : std::nullopt;

    if (! window)
        return component.getScreenPosition();

    // The window at (300, 200) and the component at (10, 40) inside the peer give (310, 240).
    return *window + peer->getComponent().getLocalPoint (&component, juce::Point<int>());
}

bool NativeWindowState::isApplicationFocused (const juce::Component& component)
{
    auto* peer = component.getPeer();

    if (peer == nullptr)
        return false;

    XErrorTrap trap;
    auto* display = static_cast<::Display*> (XErrorTrap::getDisplay());

    if (display == nullptr)
        return peer->isFocused();

    ::Window focus = 0;
    int revertTo = 0;
    juce::X11Symbols::getInstance()->xGetInputFocus (display, &focus, &revertTo);

    // None and PointerRoot name no single window, so there is no top-level to compare.
    if (focus == None || focus == PointerRoot)
        return false;

    const auto focusedTopLevel = XWindowTree::rootChildOf (display, focus);
    const auto ownTopLevel = XWindowTree::rootChildOf (display, (::Window) peer->getNativeHandle());
    const bool focused = (focusedTopLevel != 0 && focusedTopLevel == ownTopLevel) || belongsToThisProcess (display, focus);
    return focused && ! trap.hasFailed();
}
