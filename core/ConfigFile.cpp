#include "core/ConfigFile.h"

#include "core/ExclusiveFileLock.h"

#include <mutex>

#include <sys/stat.h>

namespace
{
    constexpr int otherHoldersTimeoutMs = 3000;

    /** This module's side of the configuration-file lock: a mutex for its own
        threads, re-entrant within one, and the lock file that keeps out other
        processes and other modules of this process, taken by the outermost
        holder only. */
    struct ConfigurationLock
    {
        static juce::File getLockFile()
        {
            const juce::File varTmp ("/var/tmp");
            const auto folder = varTmp.isDirectory() ? varTmp : juce::File ("/tmp");
            return folder.getChildFile ("BrisvaneLabs_config_" + juce::SystemStats::getLogonName());
        }

        std::recursive_mutex mutex;
        int depth = 0;
        ExclusiveFileLock fileLock { getLockFile() };
    };

    ConfigurationLock& getConfigurationLock()
    {
        static ConfigurationLock lock;
        return lock;
    }
}

ConfigFile::ConfigFile (const juce::File& configFile) : file (configFile) {}

std::unique_ptr<juce::XmlElement> ConfigFile::read() const
{
    if (! file.existsAsFile())
        return nullptr;

    return juce::parseXML (file);
}

bool ConfigFile::write (const juce::XmlElement& root) const
{
    return root.writeTo (file, getTextFormat());
}

juce::File ConfigFile::getDamagedCopyFile() const
{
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

    if (path.isEmpty() || stat (path.toRawUTF8(), &info) != 0)
        return 0;

   #if JUCE_MAC
    const auto& time = info.st_mtimespec;
   #else
    const auto& time = info.st_mtim;
   #endif

    return (juce::int64) time.tv_sec * 1000 + (juce::int64) time.tv_nsec / 1000000;
}

//==============================================================================
const juce::XmlElement::TextFormat& ConfigFile::getTextFormat()
{
    static const auto format = []
    {
        juce::XmlElement::TextFormat f;
        f.lineWrapLength = 255;
        f.newLineChars = "\r\n";
        return f;
    }();

    return format;
}

juce::XmlElement* ConfigFile::findChild (const juce::XmlElement& parent, juce::StringRef childName)
{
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
    const auto first = text.trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

juce::String ConfigFile::formatBool (bool value)
{
    return value ? "1" : "0";
}

//==============================================================================
ConfigFile::ScopedLock::ScopedLock()
{
    auto& lock = getConfigurationLock();
    lock.mutex.lock();

    if (lock.depth == 0 && ! lock.fileLock.enter (otherHoldersTimeoutMs))
    {
        lock.mutex.unlock();
        return;
    }

    ++lock.depth;
    locked = true;
}

ConfigFile::ScopedLock::~ScopedLock()
{
    if (! locked)
        return;

    auto& lock = getConfigurationLock();

    if (--lock.depth == 0)
        lock.fileLock.exit();

    lock.mutex.unlock();
}
