/*
 * Keeps one notice text per file in a process-wide table keyed by full path and guarded by one
 * critical section. set() raises an atomic revision only when a text really changes, so a poller
 * can compare getRevision() values without taking the lock.
 */
#include "core/DataFileNotices.h"

#include <atomic>

namespace
{
    struct Notices
    {
        juce::CriticalSection lock;
        juce::StringPairArray texts { false };   // by full path
        std::atomic<int> revision { 0 };
    };

    Notices& notices()
    {
        static Notices n;
        return n;
    }
}

void DataFileNotices::set (const juce::File& file, const juce::String& text)
{
    auto& n = notices();
    const juce::ScopedLock sl (n.lock);
    const auto path = file.getFullPathName();

    // A missing entry reads as empty, so clearing a file that has no text returns here and leaves
    // the revision alone.
    if (n.texts[path] == text)
        return;

    if (text.isEmpty())
        n.texts.remove (juce::StringRef (path));
    else
        n.texts.set (path, text);

    ++n.revision;
}

juce::String DataFileNotices::get (const juce::File& file)
{
    auto& n = notices();
    const juce::ScopedLock sl (n.lock);
    return n.texts[file.getFullPathName()];
}

juce::StringArray DataFileNotices::getAll()
{
    auto& n = notices();
    const juce::ScopedLock sl (n.lock);
    return n.texts.getAllValues();
}

int DataFileNotices::getRevision() noexcept
{
    return notices().revision.load();
}
