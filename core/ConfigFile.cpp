/*
 * Reads and writes one XML configuration file and reports each outcome twice: as a status for the
 * caller and as a notice for the user through DataFileNotices. A good read, a missing file or a
 * good write clears that notice. A read is limited to InputLimits::maxDataFileBytes, parsed by
 * XmlText, and accepted only when its root is rootName in any letter case. ScopedLock, separate
 * from read and write, keeps out this module's other threads with a process-wide recursive mutex
 * and other processes with a lock file that only the outermost holder enters.
 */
#include "core/ConfigFile.h"

#include "core/DataFileNotices.h"
#include "core/ExclusiveFileLock.h"
#include "core/InputLimits.h"
#include "core/RegularFile.h"
#include "core/XmlText.h"

#include <chrono>
#include <mutex>

#include <juce_events/juce_events.h>

#include <sys/stat.h>

namespace
{
    // Off the message thread the file lock is awaited this long; the mutex wait before it has no
    // limit.
    constexpr int otherHoldersTimeoutMs = 3000;

    // The message thread never stalls the host's user interface for the
    // lock: it gives up quickly and the caller tells the user or skips.
    constexpr int messageThreadTimeoutMs = 20;

    /** This module's side of the configuration-file lock: a mutex for its own
        threads, re-entrant within one, and the lock file that keeps out other
        processes and other modules of this process, taken by the outermost
        holder only. */
    struct ConfigurationLock
    {
        /** Named after the user, as every plug-in of the maker names it, older
            builds included: they all keep out of one another. */
        static juce::File getLockFile()
        {
            const juce::File varTmp ("/var/tmp");
            // /tmp is used only when /var/tmp is not a directory.
            const auto folder = varTmp.isDirectory() ? varTmp : juce::File ("/tmp");
            return folder.getChildFile ("BrisvaneLabs_config_" + juce::SystemStats::getLogonName());
        }

        std::recursive_timed_mutex mutex;
        // The mutex is recursive, so depth counts how deeply the one holding thread has nested
        // ScopedLocks.
        int depth = 0;
        ExclusiveFileLock fileLock { getLockFile() };
    };

    ConfigurationLock& getConfigurationLock()
    {
        // Built on first use; C++ makes that construction thread-safe, and the lock then lives for
        // the rest of the process.
        static ConfigurationLock lock;
        return lock;
    }

    /** Why a parsed file is not a document of ours; empty when it is one. */
    juce::String findDamage (const XmlText::Parsed& parsed)
    {
        switch (parsed.problem)
        {
            case XmlText::Problem::notUtf8:   return "not UTF-8 text";
            case XmlText::Problem::tooDeep:   return "nested too deeply";
            case XmlText::Problem::malformed: return "not well-formed XML";
            case XmlText::Problem::none:      break;
        }

        // Reached only for a parse without a problem; a root named rootName in any case means no
        // damage.
        return ConfigFile::hasName (*parsed.element, ConfigFile::rootName)
                   ? juce::String()
                   : "root element not " + juce::String (ConfigFile::rootName);
    }
}

ConfigFile::ConfigFile (const juce::File& configFile) : file (configFile) {}

juce::String ConfigFile::noticeName (const juce::File& file)
{
    return "Data folder: \"" + file.getFileName() + "\" ";
}

ConfigFile::Contents ConfigFile::read() const
{
    Contents contents;
    auto raw = RegularFile::read (file, InputLimits::maxDataFileBytes);
    juce::String damage;

    switch (raw.status)
    {
        case RegularFile::ReadStatus::missing:        contents.status = Status::missing; break;
        case RegularFile::ReadStatus::notRegularFile: contents.status = Status::notRegularFile; break;
        case RegularFile::ReadStatus::unreadable:     contents.status = Status::unreadable; break;

        case RegularFile::ReadStatus::tooBig:
            contents.status = Status::damaged;
            // The limit is shown in whole MiB, rounded down by integer division.
            damage = "larger than " + juce::String (InputLimits::maxDataFileBytes / 1024 / 1024) + " MiB";
            break;

        case RegularFile::ReadStatus::read:
        {
            auto parsed = XmlText::parse (static_cast<const char*> (raw.bytes.getData()), raw.bytes.getSize());
            damage = findDamage (parsed);
            contents.status = damage.isEmpty() ? Status::read : Status::damaged;

            // Root and bytes are handed out only for a good read, so a damaged file's content
            // never reaches the caller.
            if (contents.status == Status::read)
            {
                contents.root = std::move (parsed.element);
                contents.bytes = std::move (raw.bytes);
            }

            break;
        }
    }

    const auto name = noticeName (file);

    switch (contents.status)
    {
        case Status::read:
        // A good read and a missing file both clear any earlier notice for this file.
        case Status::missing:        DataFileNotices::set (file, {}); break;
        case Status::notRegularFile: DataFileNotices::set (file, name + "is not a regular file; the plug-in neither reads nor writes it."); break;
        case Status::damaged:        DataFileNotices::set (file, name + "is damaged (" + damage + "); the plug-in does not read it."); break;
        case Status::unreadable:     DataFileNotices::set (file, name + "cannot be read; the plug-in neither reads nor writes it."); break;
    }

    return contents;
}

bool ConfigFile::write (const juce::XmlElement& root, juce::MemoryBlock* writtenBytes) const
{
    juce::MemoryOutputStream text;
    root.writeTo (text, getTextFormat());

    const auto status = RegularFile::replace (file, text.getData(), text.getDataSize());

    // The serialised text is handed back even when the write failed.
    if (writtenBytes != nullptr)
        *writtenBytes = text.getMemoryBlock();

    const auto name = noticeName (file);

    switch (status)
    {
        case RegularFile::WriteStatus::written:        DataFileNotices::set (file, {}); break;
        case RegularFile::WriteStatus::notRegularFile: DataFileNotices::set (file, name + "is not a regular file; the change was not saved."); break;
        case RegularFile::WriteStatus::readOnly:       DataFileNotices::set (file, name + "is read-only; the change was not saved."); break;
        case RegularFile::WriteStatus::failed:         DataFileNotices::set (file, name + "could not be written; the change was not saved."); break;
    }

    return status == RegularFile::WriteStatus::written;
}

juce::File ConfigFile::getDamagedCopyFile() const
{
    // For settings.xml this is settings.xml.damaged, in the same folder.
    return file.getSiblingFile (file.getFileName() + ".damaged");
}

bool ConfigFile::keepDamagedCopy() const
{
    return file.copyFileTo (getDamagedCopyFile());
}

juce::int64 ConfigFile::getModificationTime() const
{
    const auto path = file.getFullPathName();
    struct stat info;

    // An empty path or a failed stat gives 0.
    if (path.isEmpty() || stat (path.toRawUTF8(), &info) != 0)
        return 0;

   #if JUCE_MAC
    const auto& time = info.st_mtimespec;
   #else
    const auto& time = info.st_mtim;
   #endif

    // Seconds and nanoseconds become milliseconds: 12 s and 345678901 ns give 12345.
    return (juce::int64) time.tv_sec * 1000 + (juce::int64) time.tv_nsec / 1000000;
}

//==============================================================================
const juce::XmlElement::TextFormat& ConfigFile::getTextFormat()
{
    static const auto format = []
    {
        juce::XmlElement::TextFormat f;
        // Built once: lines are wrapped at 255 characters and ended with CRLF.
        f.lineWrapLength = 255;
        f.newLineChars = "\r\n";
        return f;
    }();

    return format;
}

juce::XmlElement* ConfigFile::findChild (const juce::XmlElement& parent, juce::StringRef childName)
{
    // The first child whose tag matches in any letter case wins; if none matches, the result is
    // nullptr.
    for (auto* child : parent.getChildIterator())
        if (hasName (*child, childName))
            return child;

    return nullptr;
}

bool ConfigFile::hasName (const juce::XmlElement& element, juce::StringRef elementName)
{
    // hasTagName() asserts on a case mismatch, which other writers of these files may produce
    return element.isTextElement() ? false : element.getTagName().equalsIgnoreCase (elementName);
}

bool ConfigFile::parseBool (const juce::String& text)
{
    // Only the first non-blank character counts: " yes", "True" and "1" read as true, while "no"
    // and "0" read as false.
    const auto first = text.trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

juce::String ConfigFile::formatBool (bool value)
{
    // Written as 1 or 0, both of which parseBool reads back unchanged.
    return value ? "1" : "0";
}

//==============================================================================
juce::File ConfigFile::ScopedLock::getLockFile()
{
    return ConfigurationLock::getLockFile();
}

ConfigFile::ScopedLock::ScopedLock()
{
    auto& lock = getConfigurationLock();
    const bool onMessageThread = juce::MessageManager::existsAndIsCurrentThread();
    const auto start = juce::Time::getMillisecondCounter();

    // Off the message thread the mutex is awaited without limit. On it, a mutex not got within 20
    // ms leaves locked false and nothing held.
    if (! onMessageThread)
        lock.mutex.lock();
    else if (! lock.mutex.try_lock_for (std::chrono::milliseconds (messageThreadTimeoutMs)))
        return;

    const auto waited = (int) (juce::Time::getMillisecondCounter() - start);
    // The message thread's 20 ms cover both waits: 15 ms spent on the mutex leaves 5 ms for the
    // file lock.
    const auto fileTimeoutMs = onMessageThread ? juce::jmax (0, messageThreadTimeoutMs - waited) : otherHoldersTimeoutMs;

    // Only the outermost holder enters the file lock; if that fails, the mutex is given back and
    // locked stays false.
    if (lock.depth == 0 && ! lock.fileLock.enter (fileTimeoutMs))
    {
        lock.mutex.unlock();
        return;
    }

    ++lock.depth;
    locked = true;
}

ConfigFile::ScopedLock::~ScopedLock()
{
    // A ScopedLock that never got the lock releases nothing.
    if (! locked)
        return;

    auto& lock = getConfigurationLock();

    // The file lock is left only when the outermost holder goes.
    if (--lock.depth == 0)
        lock.fileLock.exit();

    lock.mutex.unlock();
}
