#include "core/DataFolder.h"

juce::String getDataFolder (const juce::String& subPath)
{
    auto path = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getFullPathName()
                  + "/Brisvane Labs";

    if (subPath.isNotEmpty())
        path << "/" << subPath;

    return path;
}
