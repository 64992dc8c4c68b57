#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/XErrorTrap.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    ::Display* trappedDisplay = nullptr;
    XErrorHandler previousHandler = nullptr;
    bool errorSeen = false;

    int noteError (::Display* display, XErrorEvent* event)
    {
        if (display == trappedDisplay)
        {
            errorSeen = true;
            return 0;
        }

        return previousHandler != nullptr ? previousHandler (display, event) : 0;
    }
}

struct XErrorTrap::Pimpl
{
    juce::XWindowSystemUtilities::ScopedXLock xLock;
    ::Display* display = static_cast<::Display*> (XErrorTrap::getDisplay());
};

void* XErrorTrap::getDisplay()
{
    if (auto* windowing = juce::XWindowSystem::getInstanceWithoutCreating())
        return windowing->getDisplay();

    return nullptr;
}

XErrorTrap::XErrorTrap() : pimpl (std::make_unique<Pimpl>())
{
    jassert (trappedDisplay == nullptr);

    if (pimpl->display == nullptr)
        return;

    auto* x = juce::X11Symbols::getInstance();
    x->xSync (pimpl->display, False);
    trappedDisplay = pimpl->display;
    errorSeen = false;
    previousHandler = XSetErrorHandler (noteError);
}

XErrorTrap::~XErrorTrap()
{
    if (pimpl->display == nullptr)
        return;

    juce::X11Symbols::getInstance()->xSync (pimpl->display, False);
    XSetErrorHandler (previousHandler);
    previousHandler = nullptr;
    trappedDisplay = nullptr;
}

bool XErrorTrap::hasFailed()
{
    if (pimpl->display != nullptr)
        juce::X11Symbols::getInstance()->xSync (pimpl->display, False);

    return errorSeen;
}
