#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/WheelRouting.h"

#include "editor/XErrorTrap.h"

namespace
{
    /** A window of this process and where the pointer is in it, in the window's pixels. */
    struct PointerPlace
    {
        juce::ComponentPeer* peer = nullptr;
        juce::Point<int> position;
    };

    /** The peer of one of this process's windows that take the mouse. A
        window that lets the mouse through (a tooltip) hides from the X server
        what lies under it: the wheel stays where JUCE sent it. */
    juce::ComponentPeer* peerOfWindow (::Window window)
    {
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i); (::Window) peer->getNativeHandle() == window)
                return (peer->getStyleFlags() & juce::ComponentPeer::windowIgnoresMouseClicks) != 0 ? nullptr : peer;

        return nullptr;
    }

    /** Follows the pointer from the root window down through the windows
        that hold it, as the X server stacks them; the deepest of this
        process's windows on the way. None when a window went meanwhile. */
    PointerPlace findWindowUnderPointer()
    {
        XErrorTrap trap;
        auto* display = static_cast<::Display*> (XErrorTrap::getDisplay());

        if (display == nullptr)
            return {};

        auto* x = juce::X11Symbols::getInstance();
        PointerPlace found;

        for (auto window = x->xRootWindow (display, x->xDefaultScreen (display)); window != None;)
        {
            ::Window root = 0, child = 0;
            int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
            unsigned int buttons = 0;

            // False when the pointer is on another screen.
            if (! x->xQueryPointer (display, window, &root, &child, &rootX, &rootY, &windowX, &windowY, &buttons))
                break;

            if (auto* peer = peerOfWindow (window))
                found = { peer, { windowX, windowY } };

            window = child;
        }

        return trap.hasFailed() ? PointerPlace {} : found;
    }

    bool handingOn = false;
}

bool WheelRouting::handOnIfElsewhere (juce::Component& receiver, const juce::MouseEvent& e,
                                      const juce::MouseWheelDetails& wheel)
{
    auto* receiverPeer = receiver.getPeer();

    if (receiverPeer == nullptr)
        return false;

    const auto place = findWindowUnderPointer();

    if (place.peer == nullptr || place.peer == receiverPeer)
        return false;

    // Handed on once already and back here: drop it rather than go round.
    if (handingOn)
        return true;

    const juce::ScopedValueSetter<bool> once (handingOn, true);
    auto* peer = place.peer;
    peer->handleBroughtToFront();

    if (juce::ComponentPeer::isValidPeer (peer))
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                place.position.toFloat() / (float) peer->getPlatformScaleFactor(),
                                e.eventTime.toMilliseconds(), wheel);

    return true;
}
