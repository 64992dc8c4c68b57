/*
 * Installs a process-wide Xlib error handler that stores each error's codes in a mutex-guarded
 * list. takeErrors first syncs JUCE's connection so its late errors arrive, then empties the list
 * and turns each entry into a line of text. exitCodeAfterErrors prints those lines and maps them
 * to an exit code.
 */
#include "tests/support/XErrorRecorder.h"

// Binaries without JUCE's windowing (the sanitized hostile-input tests) have
// no connection of JUCE's to wait for.
#if JUCE_MODULE_AVAILABLE_juce_gui_basics
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
#else
 #include <X11/Xlib.h>
#endif

#include <iostream>
#include <mutex>

namespace
{
    struct Recorded
    {
        Display* display;
        int errorCode, requestCode, minorCode;
        unsigned long resource;
    };

    std::mutex recordLock;
    std::vector<Recorded> recorded;

    int recordError (Display* display, XErrorEvent* event)
    {
        const std::lock_guard<std::mutex> lock (recordLock);
        // The handler only copies the numbers; describe looks up the text later, outside the
        // handler and the lock.
        recorded.push_back ({ display, event->error_code, event->request_code, event->minor_code, event->resourceid });
        return 0;
    }

    Display* juceDisplay()
    {
       #if JUCE_MODULE_AVAILABLE_juce_gui_basics
        if (auto* windowing = juce::XWindowSystem::getInstanceWithoutCreating())
            return windowing->getDisplay();
       #endif

        return nullptr;
    }

    juce::String describe (const Recorded& e)
    {
        char text[128] = {};
        // Passing one less than the zeroed buffer's size keeps a terminating zero at its end.
        XGetErrorText (e.display, e.errorCode, text, (int) sizeof (text) - 1);
        return "X error " + juce::String (text) + " (request code " + juce::String (e.requestCode)
             + ", minor " + juce::String (e.minorCode) + ", resource 0x" + juce::String::toHexString ((juce::int64) e.resource)
             + ") on " + (e.display == juceDisplay() ? "JUCE's connection" : "another connection");
    }
}

void XErrorRecorder::install()
{
    XSetErrorHandler (recordError);
}

int XErrorRecorder::exitCodeAfterErrors (int exitCode)
{
    const auto errors = takeErrors();

    for (const auto& line : errors)
        std::cerr << line << "\n";

    // For example, exitCode 0 with two errors recorded returns 1, and exitCode 3 with none returns
    // 3.
    return errors.isEmpty() ? exitCode : 1;
}

juce::StringArray XErrorRecorder::takeErrors()
{
   #if JUCE_MODULE_AVAILABLE_juce_gui_basics
    if (auto* display = juceDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock xLock;
        // Under JUCE's X lock, XSync waits for the server to handle every request sent so far, so
        // their errors reach recordError before the list is taken.
        XSync (display, False);
    }
   #endif

    std::vector<Recorded> taken;

    {
        const std::lock_guard<std::mutex> lock (recordLock);
        // Swapping empties the shared list, so each error is reported once.
        taken.swap (recorded);
    }

    juce::StringArray lines;

    for (const auto& e : taken)
        lines.add (describe (e));

    return lines;
}
