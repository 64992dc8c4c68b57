#pragma once

#include <juce_core/juce_core.h>

/** The full path of the maker's data folder, "Brisvane Labs" in the user's
    application-data folder, or of a file or folder inside it when subPath is
    not empty. Creates nothing and does not look at the disk. */
juce::String getDataFolder (const juce::String& subPath);
