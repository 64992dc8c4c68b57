// Polls every 200 ms whether the watched component's native window is viewable. It calls onChange
// only when the answer differs from the one last kept in shown.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/NativeWindowWatch.h"

#include "editor/XErrorTrap.h"

namespace
{
    constexpr int checkIntervalMs = 200;
}

NativeWindowWatch::NativeWindowWatch (juce::Component& watched, Changed changed)
    : component (watched), onChange (std::move (changed))
{
    startTimer (checkIntervalMs);
}

NativeWindowWatch::~NativeWindowWatch()
{
    stopTimer();
}

void NativeWindowWatch::checkNow()
{
    auto* peer = component.getPeer();
    // A missing peer counts as shown, so a peer lost after a hide reports shown again.
    const bool nowShown = peer == nullptr || isViewable (*peer);

    if (nowShown == shown)
        return;

    shown = nowShown;

    if (onChange)
        onChange (shown);
}

bool NativeWindowWatch::isViewable (juce::ComponentPeer& peer)
{
    XErrorTrap trap;
    auto* display = static_cast<::Display*> (XErrorTrap::getDisplay());

    if (display == nullptr)
        return true;

    XWindowAttributes attributes {};
    const auto window = (::Window) peer.getNativeHandle();
    const bool answered = juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) != 0;

    // A refused request or a trapped error, such as a destroyed window, counts as not viewable.
    return answered && ! trap.hasFailed() && attributes.map_state == IsViewable;
}
