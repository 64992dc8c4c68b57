#include "core/GlobalParamList.h"
#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/ParameterSubclasses.h"

namespace
{
    struct Preference
    {
        const char* name;
        int minimum, maximum, defaultValue;
        const char* valueTexts;
    };

    const Preference preferences[GlobalParamList::numPreferences] =
    {
        { "sliderMode",              0, 1,   0,   "velocity|linear" },
        { "mouseSensitivity",        1, 200, 100, "" },
        { "useOpenGL",               0, 1,   0,   "no|yes" },
        { "checkForUpdate",          0, 1,   0,   "no|yes" },
        { "showUpdateNotifications", 0, 1,   0,   "no|yes" },
        { "cacheAnalyzedAudioFiles", 0, 1,   0,   "no|yes" }
    };
}

GlobalParamList::GlobalParamList()
    : ParamList (numPreferences)
{
    for (int i = 0; i < numPreferences; ++i)
    {
        const auto& p = preferences[i];
        setParameter (i, std::make_unique<DiscreteParameter> (p.name, juce::String(), juce::String(),
                                                              p.minimum, p.maximum, p.defaultValue, p.valueTexts));
    }

    buildDefaultScales();

    // The preferences may be read without the presets, or before them: a
    // data folder that an interrupted import set aside must be back before
    // defaults fill an empty place (the second look finds nothing to do).
    settleInterruptedImport();
    loadXmlFile (fileName);
    filePath = getDataFolder (fileName);
    lastModified = readModificationTime();
}

GlobalParamList::~GlobalParamList() = default;

juce::int64 GlobalParamList::readModificationTime() const
{
    return filePath.isEmpty() ? 0 : ConfigFile (juce::File (filePath)).getModificationTime();
}

bool GlobalParamList::save()
{
    // held across the write and the look at its time, so no other writer slips in between
    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked() || ! saveXmlFile (fileName))
        return false;

    lastModified = readModificationTime();
    return true;
}

void GlobalParamList::reloadIfChanged()
{
    const auto now = juce::Time::currentTimeMillis();

    if (now - lastCheckTime <= 999)
        return;

    lastCheckTime = now;
    const auto modified = readModificationTime();

    if (modified != lastModified)
    {
        loadXmlFile (fileName);
        lastModified = modified;
    }
}
