#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>

/**
    The editors alive in the process, shared by every plug-in instance, and
    the time of the last tick of any editor.

    A tick message runs its editor's update only between enterTick and
    leaveTick, and enterTick admits it only while the editor is registered.
    The membership test, the count of ticks running in each editor
    (`pendingTicks`) and the removal all happen under `liveEditorsLock`, so
    once removeWhenIdle has returned no tick runs in that editor, and a tick
    that has entered always lowers the count again.

    Editors are keys only; the registry never touches them.
*/
class LiveEditorRegistry
{
public:
    /** Makes the editor reachable by tick messages. */
    static void add (const void* editor);

    /** Message thread, before a tick's update: true when the editor is
        registered, and its count of running ticks was raised. */
    static bool enterTick (const void* editor);

    /** After the update of a tick that entered. */
    static void leaveTick (const void* editor);

    /** Waits in 10 ms steps, without holding the lock, until no tick runs in
        the editor, then removes it. A destructor on the message thread never
        waits: no tick can run there meanwhile. */
    static void removeWhenIdle (const void* editor);

    static bool contains (const void* editor);
    static int pendingTicks (const void* editor);

    /** JUCE's millisecond counter when the last tick of any editor completed;
        0 at start. Read relaxed, written with an exchange. */
    static std::atomic<juce::uint32> lastTickTime;

    /** Whether a tick due at `now` waits 2 ms more, because another editor
        ticked in this millisecond or the one before. */
    static bool shouldStagger (juce::uint32 lastTick, juce::uint32 now) noexcept
    {
        return lastTick == now || lastTick == now - 1;
    }

private:
    struct Registry
    {
        juce::CriticalSection liveEditorsLock;
        std::map<const void*, int> liveEditors; // editor -> ticks running in it
    };

    static Registry& registry();
};
