#include "core/SettingsStore.h"

#include <atomic>

#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/ParamStateController.h"

namespace
{
    struct SharedSettings
    {
        juce::CriticalSection lock;
        std::unique_ptr<juce::XmlElement> document;
        juce::String loadedText;      // the file's content as last loaded or written
        bool loadedFromFile = false;  // loadedText stands for an existing file
        std::atomic<int> revision { 0 };
    };

    SharedSettings& shared()
    {
        static SharedSettings settings;
        return settings;
    }

    bool isDocumentCurrent (const ParamStateController& controller)
    {
        const auto& settings = shared();

        if (settings.document == nullptr || controller.confFile == juce::File())
            return false;

        if (! controller.confFile.existsAsFile())
            return ! settings.loadedFromFile;

        return settings.loadedFromFile && controller.confFile.loadFileAsString() == settings.loadedText;
    }

    void rememberFileContent (const juce::File& file)
    {
        auto& settings = shared();
        settings.loadedFromFile = file.existsAsFile();
        settings.loadedText = settings.loadedFromFile ? file.loadFileAsString() : juce::String();
    }

    bool writeDocument (ParamStateController& controller)
    {
        auto& settings = shared();

        if (! ConfigFile (controller.confFile).write (*settings.document))
            return false;

        rememberFileContent (controller.confFile);
        ++settings.revision;
        return true;
    }
}

void SettingsStore::reloadIfChanged (ParamStateController& controller)
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);
    const ConfigFile::ScopedLock fileLock;

    if (! fileLock.isLocked() || isDocumentCurrent (controller))
        return;

    const juce::File folder (getDataFolder ({}));

    if (! folder.isDirectory() && ! folder.createDirectory())
        return;

    controller.confFile = juce::File (getDataFolder (controller.confFileName));

    if (! controller.confFile.existsAsFile())
    {
        settings.document = std::make_unique<juce::XmlElement> ("BrisvaneLabs");
        rememberFileContent (controller.confFile);
        ++settings.revision;
        return;
    }

    const auto text = controller.confFile.loadFileAsString();
    settings.document = juce::parseXML (text);

    // A document with another root is used as it is, but re-read before every write.
    if (settings.document != nullptr && ConfigFile::hasName (*settings.document, "BrisvaneLabs"))
    {
        settings.loadedFromFile = true;
        settings.loadedText = text;
        ++settings.revision;
    }
    else
    {
        settings.loadedFromFile = false;
        settings.loadedText = {};
    }
}

bool SettingsStore::get (ParamStateController& controller, const juce::String& section, const juce::String& key,
                         const juce::String& alternativeKey, juce::String& out)
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);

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

    const auto documentHoldsValue = [&]
    {
        juce::String current;
        return settings.document != nullptr
            && findValue (settings.document->getFirstChildElement(), section, key, {}, current)
            && current == value;
    };

    // Answered from memory, so that an unchanged setting never waits for
    // another process that holds the file.
    if (documentHoldsValue())
        return true;

    const ConfigFile::ScopedLock fileLock;

    if (! fileLock.isLocked())
        return false;

    reloadIfChanged (controller);

    if (settings.document == nullptr)
        return false;

    if (documentHoldsValue())
        return true;

    setValue (*settings.document, section, key, value);
    return writeDocument (controller);
}

bool SettingsStore::findValue (const juce::XmlElement* firstSection, const juce::String& section,
                               const juce::String& key, const juce::String& alternativeKey, juce::String& out)
{
    for (auto* element = firstSection; element != nullptr; element = element->getNextElement())
    {
        if (! ConfigFile::hasName (*element, section))
            continue;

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

        if (parameter.getScaleValues().empty()
            || findValue (settings.document->getFirstChildElement(), "snap", parameter.getName(),
                          parameter.getShortName(), existing))
            continue;

        setValue (*settings.document, "snap", parameter.getName(), parameter.getScaleValuesText());
        added = true;
    }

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

void SettingsStore::releaseDocument()
{
    auto& settings = shared();
    const juce::ScopedLock sl (settings.lock);
    settings.document.reset();
    settings.loadedText = {};
    settings.loadedFromFile = false;
}
