#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/CompositingManagerWatch.h"

#include "editor/XErrorTrap.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/extensions/Xfixes.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

/** The X connection that carries the selection events, and the thread that
    alone reads it once it is set up, waiting on its socket and on a wake-up
    for its end. The thread only posts the news to the message thread: JUCE's
    event loop never sees the connection, so the set of descriptors a host's
    run loop watches for the module stays as it is while windows show and
    hide. The connection's requests cannot fail (the root window and an atom
    of its own), so it raises no X error. */
class CompositingManagerWatch::Connection : private juce::Thread
{
public:
    static void add (CompositingManagerWatch& watch)
    {
        if (instance == nullptr)
            instance = new Connection();

        instance->watches.push_back (&watch);
    }

    static void remove (CompositingManagerWatch& watch)
    {
        auto& watches = instance->watches;
        watches.erase (std::find (watches.begin(), watches.end(), &watch));

        if (watches.empty())
        {
            delete instance;
            instance = nullptr;
        }
    }

private:
    Connection() : juce::Thread ("CM owner watch")
    {
        auto* juceDisplay = static_cast<::Display*> (XErrorTrap::getDisplay());

        if (juceDisplay == nullptr || wakeUp < 0 || (display = XOpenDisplay (XDisplayString (juceDisplay))) == nullptr)
            return;

        int eventBase = 0, errorBase = 0, major = 5, minor = 0;

        // The server takes a client's XFixes requests only once it has told the version it speaks.
        if (XFixesQueryExtension (display, &eventBase, &errorBase) && XFixesQueryVersion (display, &major, &minor))
        {
            ownerChange = eventBase + XFixesSelectionNotify;
            const auto screen = DefaultScreen (display);
            const auto selection = "_NET_WM_CM_S" + juce::String (screen);
            XFixesSelectSelectionInput (display, RootWindow (display, screen), XInternAtom (display, selection.toRawUTF8(), False),
                                        XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask
                                            | XFixesSelectionClientCloseNotifyMask);

            // Selected before the watcher asks who owns the selection: no change falls between.
            XSync (display, False);
            startThread();
        }
    }

    ~Connection() override
    {
        if (isThreadRunning())
        {
            signalThreadShouldExit();
            eventfd_write (wakeUp, 1);
            stopThread (-1);
        }

        if (display != nullptr)
            XCloseDisplay (display);

        if (wakeUp >= 0)
            close (wakeUp);
    }

    void run() override
    {
        while (! threadShouldExit())
        {
            bool ownerChanged = false;

            while (XPending (display) > 0)
            {
                XEvent event;
                XNextEvent (display, &event);
                ownerChanged = ownerChanged || event.type == ownerChange;
            }

            if (ownerChanged)
                juce::MessageManager::callAsync ([] { tellWatches(); });

            pollfd waitFor[] = { { ConnectionNumber (display), POLLIN, 0 }, { wakeUp, POLLIN, 0 } };
            poll (waitFor, 2, -1);
        }
    }

    /** Message thread: whichever watches there are by now. */
    static void tellWatches()
    {
        if (instance != nullptr)
            for (auto* watch : instance->watches)
                watch->onChange();
    }

    ::Display* display = nullptr;
    const int wakeUp = eventfd (0, EFD_CLOEXEC);
    int ownerChange = -1;
    std::vector<CompositingManagerWatch*> watches;

    static inline Connection* instance = nullptr;

    JUCE_DECLARE_NON_COPYABLE (Connection)
};

CompositingManagerWatch::CompositingManagerWatch (std::function<void()> changed) : onChange (std::move (changed))
{
    Connection::add (*this);
}

CompositingManagerWatch::~CompositingManagerWatch()
{
    Connection::remove (*this);
}
