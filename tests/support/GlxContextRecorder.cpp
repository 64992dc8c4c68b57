/*
 * Defines glXMakeCurrent and glXDestroyContext. Each one checks and records which context each
 * thread has current, under one mutex, then calls the function of the same name looked up in
 * libGL. A violation is logged when a context is made current or destroyed while another thread
 * still has it current. Every make-current done off the message thread is counted. The recorded
 * violations are handed out and cleared by takeViolations.
 */
#include "tests/support/GlxContextRecorder.h"

#include <juce_events/juce_events.h>

#include <GL/glx.h>
#include <dlfcn.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace
{
    std::mutex recordLock;
    // Maps each thread to the context it last made current successfully. The entry is null after a
    // release or after that context was destroyed.
    std::map<std::thread::id, GLXContext> currentOnThread;
    juce::StringArray violations;
    std::atomic<int> madeCurrentOffMessageThread { 0 };

    juce::String threadName()
    {
        char name[32] = {};
        pthread_getname_np (pthread_self(), name, sizeof (name));
        return juce::String (name).quoted();
    }

    /** Whether a thread other than this one has the context current. Under recordLock. */
    bool currentOnAnotherThread (GLXContext context)
    {
        for (const auto& [thread, current] : currentOnThread)
            if (current == context && thread != std::this_thread::get_id())
                return true;

        return false;
    }

    template <typename Function>
    Function realGlx (const char* name)
    {
        // libGL is loaded already, by the program or its bundle: this only counts a reference.
        static void* const libGL = dlopen ("libGL.so.1", RTLD_LAZY | RTLD_LOCAL);
        // dlsym on this handle finds libGL's own symbol rather than these definitions, so the
        // forward does not recurse.
        return reinterpret_cast<Function> (dlsym (libGL, name));
    }
}

extern "C" Bool glXMakeCurrent (Display* display, GLXDrawable drawable, GLXContext context)
{
    // Releasing the current context (a null context) is neither checked nor counted.
    if (context != nullptr)
    {
        const std::lock_guard<std::mutex> lock (recordLock);

        if (currentOnAnotherThread (context))
            violations.add ("context made current on " + threadName() + " while current on another thread");

        if (! juce::MessageManager::getInstance()->isThisTheMessageThread())
            ++madeCurrentOffMessageThread;
    }

    static const auto real = realGlx<Bool (*) (Display*, GLXDrawable, GLXContext)> ("glXMakeCurrent");
    const auto result = real (display, drawable, context);

    // The record changes only on success, so a failed call leaves the thread's previous context
    // recorded.
    if (result)
    {
        const std::lock_guard<std::mutex> lock (recordLock);
        currentOnThread[std::this_thread::get_id()] = context;
    }

    return result;
}

extern "C" void glXDestroyContext (Display* display, GLXContext context)
{
    {
        const std::lock_guard<std::mutex> lock (recordLock);

        if (currentOnAnotherThread (context))
            violations.add ("context destroyed on " + threadName() + " while current on another thread");

        // Gone: its address may come back for a new one.
        for (auto& entry : currentOnThread)
            if (entry.second == context)
                entry.second = nullptr;
    }

    static const auto real = realGlx<void (*) (Display*, GLXContext)> ("glXDestroyContext");
    real (display, context);
}

int GlxContextRecorder::contextsMadeCurrentOffMessageThread()
{
    return madeCurrentOffMessageThread.load();
}

juce::StringArray GlxContextRecorder::takeViolations()
{
    const std::lock_guard<std::mutex> lock (recordLock);
    // The list is returned and emptied in one step under the lock, so no violation is reported
    // twice or lost.
    return std::exchange (violations, {});
}
