/*
 * Keeps one process-wide map from each editor pointer to the number of ticks running in it,
 * guarded by a single critical section. Each call holds the lock for its whole look-up.
 * removeWhenIdle alone lets go of the lock between checks.
 */
#include "editor/LiveEditorRegistry.h"

std::atomic<juce::uint32> LiveEditorRegistry::lastTickTime { 0 };

LiveEditorRegistry::Registry& LiveEditorRegistry::registry()
{
    // A function-local static is built once, thread-safely, on first call, so every plug-in
    // instance in the process shares this map and lock.
    static Registry instance;
    return instance;
}

void LiveEditorRegistry::add (const void* editor)
{
    auto& r = registry();
    const juce::ScopedLock sl (r.liveEditorsLock);
    // emplace leaves an editor that is already registered, and its count, unchanged.
    r.liveEditors.emplace (editor, 0);
}

bool LiveEditorRegistry::enterTick (const void* editor)
{
    auto& r = registry();
    const juce::ScopedLock sl (r.liveEditorsLock);
    const auto entry = r.liveEditors.find (editor);

    if (entry == r.liveEditors.end())
        return false;

    ++entry->second;
    return true;
}

void LiveEditorRegistry::leaveTick (const void* editor)
{
    auto& r = registry();
    const juce::ScopedLock sl (r.liveEditorsLock);

    // Removal waits for this count to fall, so an entered editor is still here.
    if (const auto entry = r.liveEditors.find (editor); entry != r.liveEditors.end())
        --entry->second;
}

void LiveEditorRegistry::removeWhenIdle (const void* editor)
{
    auto& r = registry();

    for (;;)
    {
        {
            const juce::ScopedLock sl (r.liveEditorsLock);
            const auto entry = r.liveEditors.find (editor);

            if (entry == r.liveEditors.end())
                return;

            if (entry->second == 0)
            {
                r.liveEditors.erase (entry);
                return;
            }
        }

        // The sleep comes after the lock is released, so a running tick can reach leaveTick; a
        // count of 1 holds until that tick leaves, and the next pass erases the entry.
        juce::Thread::sleep (10);
    }
}

bool LiveEditorRegistry::contains (const void* editor)
{
    auto& r = registry();
    const juce::ScopedLock sl (r.liveEditorsLock);
    return r.liveEditors.count (editor) != 0;
}

int LiveEditorRegistry::pendingTicks (const void* editor)
{
    auto& r = registry();
    const juce::ScopedLock sl (r.liveEditorsLock);
    const auto entry = r.liveEditors.find (editor);
    return entry != r.liveEditors.end() ? entry->second : 0;
}
