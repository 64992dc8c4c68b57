#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/XErrorTrap.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The call a VST3 host's run loop makes when JUCE's X connection has data.
#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace
{
    ::Display* trappedDisplay = nullptr;
    XErrorHandler previousHandler = nullptr;
    bool errorSeen = false;
    bool handOnPosted = false;

    /** The trap's waits for replies read the events that came before them
        into Xlib's queue, where neither JUCE's loop nor a host's run loop
        looks (both wait for the connection's socket, which has nothing more
        to read): they are handed to JUCE's handler of the connection as
        soon as the message thread is free, as its socket would have them
        handed. */
    void handOnQueuedEvents (::Display* display)
    {
        auto* x = juce::X11Symbols::getInstance();

        if (handOnPosted || x->xEventsQueued (display, QueuedAlready) == 0)
            return;

        handOnPosted = juce::MessageManager::callAsync ([]
        {
            handOnPosted = false;

            if (auto* connection = static_cast<::Display*> (XErrorTrap::getDisplay()))
                juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (juce::X11Symbols::getInstance()->xConnectionNumber (connection));
        });
    }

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

    handOnQueuedEvents (pimpl->display);
}

bool XErrorTrap::hasFailed()
{
    if (pimpl->display != nullptr)
        juce::X11Symbols::getInstance()->xSync (pimpl->display, False);

    return errorSeen;
}
