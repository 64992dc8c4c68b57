#pragma once

#include "core/ParamList.h"

/**
    The preferences shared by every plug-in of the maker through "global.conf"
    in the data folder. Each processor keeps its own copy; an open editor
    re-reads the file when another instance changed it.
*/
class GlobalParamList : public ParamList
{
public:
    /** Indexes of the preferences. */
    enum Index
    {
        sliderMode = 0,
        mouseSensitivity,
        useOpenGL,
        checkForUpdate,
        showUpdateNotifications,
        cacheAnalyzedAudioFiles,
        numPreferences
    };

    /** Builds the six preferences and loads "global.conf" (writing it when missing). */
    GlobalParamList();
    ~GlobalParamList() override;

    /** Writes the list into the file and remembers the file's new modification time,
        so that this instance does not re-read its own write. */
    bool save();

    /** Re-reads the file when its modification time changed; looks at most once a second. */
    void reloadIfChanged();

    const juce::String& getFilePath() const noexcept   { return filePath; }

private:
    juce::int64 readModificationTime() const;

    const juce::String fileName { "global.conf" };
    juce::String filePath;
    juce::int64 lastModified = 0;
    juce::int64 lastCheckTime = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalParamList)
};
