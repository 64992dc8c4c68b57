#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/XErrorShield.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xproto.h>

namespace
{
    int users = 0;
    ::Display* shieldedDisplay = nullptr;
    XErrorHandler handlerBefore = nullptr;
    std::atomic<int> droppedErrors { 0 };

    int shieldError (::Display* display, XErrorEvent* event)
    {
        if (display == shieldedDisplay && XErrorShield::isHarmless (event->request_code, event->error_code))
        {
            ++droppedErrors;
            return 0;
        }

        return handlerBefore != nullptr ? handlerBefore (display, event) : 0;
    }
}

bool XErrorShield::isHarmless (int requestCode, int errorCode) noexcept
{
    const bool windowGone = errorCode == BadWindow || errorCode == BadDrawable;

    // JUCE asks whether a window is in view and then gives it the focus; the
    // window manager may take it out of view in between (a host hiding its window).
    if (requestCode == X_SetInputFocus)
        return errorCode == BadMatch || windowGone;

    switch (requestCode)
    {
        case X_QueryTree:
        case X_GetWindowAttributes:
        case X_GetGeometry:
        case X_GetProperty:
        case X_TranslateCoords:
        case X_QueryPointer:
            return windowGone;

        default:
            return false;
    }
}

int XErrorShield::getDroppedErrors() noexcept
{
    return droppedErrors.load();
}

XErrorShield::XErrorShield()
{
    // Still in place when a later handler kept it in its chain.
    if (users++ > 0 || shieldedDisplay != nullptr)
        return;

    // The first editor of a process comes before JUCE has opened its display.
    shieldedDisplay = juce::XWindowSystem::getInstance()->getDisplay();

    if (shieldedDisplay != nullptr)
        handlerBefore = XSetErrorHandler (shieldError);
}

XErrorShield::~XErrorShield()
{
    if (--users > 0 || shieldedDisplay == nullptr)
        return;

    // Someone who came later may have put a handler of theirs before ours,
    // calling ours: then ours stays in place, forwarding as before.
    const auto current = XSetErrorHandler (handlerBefore);

    if (current != shieldError)
    {
        XSetErrorHandler (current);
        return;
    }

    handlerBefore = nullptr;
    shieldedDisplay = nullptr;
}
