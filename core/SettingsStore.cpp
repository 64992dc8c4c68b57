/*
 * Keeps one process-wide XML settings document that mirrors the configuration file, and lets
 * controllers read and write values by section and key. Every entry point takes the shared
 * critical section. Writers also take the configuration-file lock, reload when the file differs
 * from the bytes last loaded or written, change the document and write it back. A file found
 * unusable is read again only after its stamp changes; until then the document stays null, so
 * reads fail and writes are refused. revision rises on each load or write.
 */
#include "core/SettingsStore.h"

#include <atomic>

#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/InputLimits.h"
#include "core/ParamStateController.h"
#include "core/RegularFile.h"

namespace
{
    struct SharedSettings
    {
        juce::CriticalSection lock;
        std::unique_ptr<juce::XmlElement> document;
        juce::MemoryBlock loadedBytes;       // the file's content as last loaded or written
        bool loadedFromFile = false;         // loadedBytes stands for an existing file
        bool fileUnusable = false;           // the file was found damaged, not a regular file or unreadable...
        RegularFile::Stamp unusableStamp;    // ...as it stood then; it is read again only once this changes
        // Atomic, so getRevision can read it without taking the lock.
        std::atomic<int> revision { 0 };
    };

    SharedSettings& shared()
    {
        // A function-local static: built once on first use, with thread-safe initialisation, and
        // shared by every controller in the process.
        static SharedSettings settings;
        return settings;
    }

    /** Whether the document stands for the file as it is now. Looks at the
        file without the configuration-file lock: files are replaced whole,
        so what it reads is one version of them. */
    bool isDocumentCurrent (const ParamStateController& controller)
    {
        const auto& settings = shared();

        // An unset confFile means nothing has been loaded yet, so a load is always due.
        if (controller.confFile == juce::File())
            return false;

        // While the file is unusable, only a change of stamp causes a retry, so a damaged file is
        // not re-read and reparsed on every call.
        if (settings.fileUnusable)
            return RegularFile::getStamp (controller.confFile) == settings.unusableStamp;

        if (settings.document == nullptr)
            return false;

        // Raw bytes are compared rather than stamps, so a rewrite with identical content still
        // counts as current.
        const auto now = RegularFile::read (controller.confFile, InputLimits::maxDataFileBytes);

        // A missing file matches a document created from scratch, but not one loaded from a file
        // that has since been deleted.
        if (now.status == RegularFile::ReadStatus::missing)
            return ! settings.loadedFromFile;

        return now.status == RegularFile::ReadStatus::read && settings.loadedFromFile && now.bytes == settings.loadedBytes;
    }

    void load (ParamStateController& controller)
    {
        auto& settings = shared();
        controller.confFile = juce::File (getDataFolder (controller.confFileName));

        // Taken before reading, so that a change made meanwhile is noticed next time.
        const auto stamp = RegularFile::getStamp (controller.confFile);
        auto contents = ConfigFile (controller.confFile).read();

        settings.fileUnusable = false;
        settings.loadedFromFile = contents.status == ConfigFile::Status::read;
        settings.loadedBytes = std::move (contents.bytes);

        switch (contents.status)
        {
            case ConfigFile::Status::read:
                settings.document = std::move (contents.root);
                ++settings.revision;
                break;

            // A missing file starts an empty document under the root name; it reaches disk only
            // when a setting is written.
            case ConfigFile::Status::missing:
                settings.document = std::make_unique<juce::XmlElement> (ConfigFile::rootName);
                ++settings.revision;
                break;

            case ConfigFile::Status::damaged:
            case ConfigFile::Status::notRegularFile:
            case ConfigFile::Status::unreadable:
                // The document is dropped rather than kept stale, so get fails and set refuses
                // instead of overwriting a file it could not use.
                settings.document.reset();
                settings.fileUnusable = true;
                settings.unusableStamp = stamp;
                break;
        }
    }

    bool writeDocument (ParamStateController& controller)
    {
        auto& settings = shared();
        juce::MemoryBlock written;

        // On success, written receives the exact bytes put on disk, so the next isDocumentCurrent
        // sees the file as current without a reload.
        if (! ConfigFile (controller.confFile).write (*settings.document, &written))
            return false;

        settings.loadedBytes = std::move (written);
        settings.loadedFromFile = true;
        ++settings.revision;
        return true;
    }
}

void SettingsStore::reloadIfChanged (ParamStateController& controller)
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);

    // Reading needs no configuration-file lock: the file is replaced whole.
    if (isDocumentCurrent (controller))
        return;

    const juce::File folder (getDataFolder ({}));

    // When the data folder is absent and cannot be created, nothing is loaded and the document
    // stays as it was.
    if (! folder.isDirectory() && ! folder.createDirectory())
        return;

    load (controller);
}

bool SettingsStore::get (ParamStateController& controller, const juce::String& section, const juce::String& key,
                         const juce::String& alternativeKey, juce::String& out)
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);

    // Only an absent document causes a reload here; a loaded document is read as it is.
    if (settings.document == nullptr)
        reloadIfChanged (controller);

    if (settings.document == nullptr)
        return false;

    return findValue (settings.document->getFirstChildElement(), section, key, alternativeKey, out);
}

bool SettingsStore::set (ParamStateController& controller, const juce::String& section, const juce::String& key,
                         const juce::String& value)
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);

    // The alternative key is not consulted here; only an exact match under the key counts.
    const auto documentHoldsValue = [&]
    {
        juce::String current;
        return settings.document != nullptr
            && findValue (settings.document->getFirstChildElement(), section, key, {}, current)
            && current == value;
    };

    // Answered without the configuration-file lock, so that an unchanged
    // setting never waits for another process that holds the file; but only
    // when the file itself still holds the value.
    if (documentHoldsValue() && isDocumentCurrent (controller))
        return true;

    const ConfigFile::ScopedLock fileLock;

    // If the lock is not obtained, nothing is written.
    if (! fileLock.isLocked())
        return false;

    // Reloading under the file lock makes the write start from the current file, so changes made
    // by other processes are kept.
    reloadIfChanged (controller);

    if (settings.document == nullptr)
        return false;

    // The document is now what the file holds.
    if (documentHoldsValue())
        return true;

    setValue (*settings.document, section, key, value);
    return writeDocument (controller);
}

bool SettingsStore::findValue (const juce::XmlElement* firstSection, const juce::String& section,
                               const juce::String& key, const juce::String& alternativeKey, juce::String& out)
{
    // Only the first section with a matching name is searched.
    for (auto* element = firstSection; element != nullptr; element = element->getNextElement())
    {
        if (! ConfigFile::hasName (*element, section))
            continue;

        // The key wins over alternativeKey; an empty name is skipped, so an empty alternativeKey
        // turns that fallback off.
        for (const auto& name : { key, alternativeKey })
        {
            if (name.isNotEmpty() && element->hasAttribute (name))
            {
                out = element->getStringAttribute (name);
                return true;
            }
        }

        return false;
    }

    return false;
}

void SettingsStore::setValue (juce::XmlElement& root, const juce::String& section, const juce::String& key,
                              const juce::String& value)
{
    auto* element = ConfigFile::findChild (root, section);

    if (element == nullptr)
        element = root.createNewChildElement (section);

    element->setAttribute (key, value);
}

void SettingsStore::addSnapDefaults (ParamStateController& controller)
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);
    const ConfigFile::ScopedLock fileLock;

    if (! fileLock.isLocked())
        return;

    reloadIfChanged (controller);

    if (settings.document == nullptr)
        return;

    auto& manager = controller.getParamManager();
    bool added = false;

    for (int i = 0; i < manager.getNumParameters(); ++i)
    {
        const auto& parameter = manager.getParameter (i);
        juce::String existing;

        // Skips parameters without scale values, and those that already have a snap entry under
        // their name or short name, so existing entries are never overwritten.
        if (parameter.getScaleValues().empty()
            || findValue (settings.document->getFirstChildElement(), "snap", parameter.getName(),
                          parameter.getShortName(), existing))
            continue;

        setValue (*settings.document, "snap", parameter.getName(), parameter.getScaleValuesText());
        added = true;
    }

    // Written once after the loop, and only when something was added.
    if (added)
        writeDocument (controller);
}

int SettingsStore::getRevision() noexcept
{
    return shared().revision.load();
}

juce::CriticalSection& SettingsStore::getSettingsLock() noexcept
{
    return shared().lock;
}

// Clearing both marks with the document makes the next reloadIfChanged load afresh.
void SettingsStore::releaseDocument()
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);
    settings.document.reset();
    settings.loadedBytes.reset();
    settings.loadedFromFile = false;
    settings.fileUnusable = false;
}
