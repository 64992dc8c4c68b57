// The settings window: opening it with the current values, and storing what
// its controls change.
#include "editor/BrisvaneLabsEditor.h"

#include "core/ConfigFile.h"
#include "core/DataFileNotices.h"
#include "core/DataFolder.h"
#include "core/SettingsStore.h"
#include "editor/UIScale.h"

// The window is filled with the current values before openOverlayDialog takes ownership of it;
// that call first closes any dialog already open.
void BrisvaneLabsEditor::openSettings()
{
    auto window = std::make_unique<SettingsOverlay> ("SETTINGS", audioProcessor.wrapperType, *controller, *this, platform,
                                                     makeLaunchProblemShower());

    // applySettingsChange makes this same call after a failed store, so the controls go back to
    // what the preferences and the processor still hold.
    window->showCurrentValues (audioProcessor.getPreferences(), uiScale, audioProcessor.isAlwaysHighestQuality());

    // JUCE's latency is set at once, also while the tick has yet to announce it.
    window->setProcessorInfo (audioProcessor.getLatencySamples(), audioProcessor.getPreparedSampleRate());
    window->updateStatusText ({});

    openOverlayDialog (std::move (window));
}

// Each message names one control, and its branch stores that control's value. A message with no
// branch returns before anything is reported. After a successful store the remembered failure text
// is cleared. After a failed one the controls are reset and the user is told which file could not
// be written.
void BrisvaneLabsEditor::applySettingsChange (const juce::String& message, SettingsOverlay& settings)
{
    using Preference = GlobalParamList::Index;

    const auto preferencesFile = juce::File (audioProcessor.getPreferences().getFilePath());
    const auto settingsFile = juce::File (getDataFolder (controller->confFileName));

    // Both helpers pair the store's result with the file it went to, so that a failure can name
    // that file.
    const auto preferenceChange = [&] (std::initializer_list<std::pair<Preference, int>> values)
    {
        return std::make_pair (storePreferences (values), preferencesFile);
    };

    const auto settingChange = [&] (const juce::String& section, const juce::String& key, const juce::String& value)
    {
        return std::make_pair (storeSetting (section, key, value), settingsFile);
    };

    std::pair<bool, juce::File> outcome;

    if (message == "changeSettings_sliderMode")
    {
        outcome = preferenceChange ({ { Preference::sliderMode, settings.linearButton.getToggleState() ? 1 : 0 } });
    }
    else if (message == "changeSettings_mouseSensitivity")
    {
        outcome = preferenceChange ({ { Preference::mouseSensitivity, (int) settings.sensitivitySlider.getValue() } });
    }
    else if (message == "changeSettings_checkForUpdate")
    {
        const int on = settings.autoCheckToggle.getToggleState() ? 1 : 0;
        // One toggle drives two preferences in a single save, so both are on or both are off.
        outcome = preferenceChange ({ { Preference::checkForUpdate, on }, { Preference::showUpdateNotifications, on } });
    }
    else if (message == "changeSettings_sliderIncrementMode")
    {
        // The stored text is inverted: with the mouse toggle on it writes "0", with it off it
        // writes "1". This is a setting, not a preference, so it carries no change flag.
        // sliderModeDirty makes the next tick re-read it.
        outcome = settingChange ("sliderIncrement", "mode", settings.mouseToggle.getToggleState() ? "0" : "1");

        if (outcome.first)
            sliderModeDirty = true;
    }
    else if (message == "changeSettings_scale")
    {
        // The group has switched the others off by now; 125 % is asked first.
        const auto scale = settings.scale125Button.getToggleState() ? 1.25f
                         : settings.scale150Button.getToggleState() ? 1.5f
                                                                    : 1.0f;
        // With 150 % selected, the text for 1.5f is stored first, and only then is the editor
        // rescaled. If the store fails, the scale stays as it was.
        outcome = settingChange ("ui_scale", "scale", UIScale::toSettingText (scale));

        if (outcome.first)
            setUIScale (scale);
    }
    else if (message == "changeSettings_framerate")
    {
        // Nothing sends it while the slider stays fixed; the rate is not stored.
        setFrameRate ((int) settings.frameRateSlider.getValue());
        // No file is written here, so the change counts as stored and no failure is reported.
        outcome.first = true;
    }
    else if (message == "changeSettings_useHighestQualityRendering")
    {
        const bool on = settings.highestQualityToggle.getToggleState();
        outcome = settingChange ("rendering", "always_highest_quality", on ? "yes" : "no");

        // The processor switches only once the setting is stored, so the file and the processor
        // agree.
        if (outcome.first)
            audioProcessor.setAlwaysHighestQuality (on);
    }
    else
    {
        return;
    }

    if (outcome.first)
    {
        // Clearing it lets a later failure with the same text show its message again.
        reportedStoreFailure = {};
        return;
    }

    settings.showCurrentValues (audioProcessor.getPreferences(), uiScale, audioProcessor.isAlwaysHighestQuality());
    reportSettingNotStored (settings, outcome.second);
}

// Each value is set at once, and its old value is kept. If the save fails, the old values go back
// without another save. For example, sliderMode moved from 0 to 1 returns to 0.
bool BrisvaneLabsEditor::storePreferences (std::initializer_list<std::pair<GlobalParamList::Index, int>> values)
{
    auto& preferences = audioProcessor.getPreferences();
    std::vector<std::pair<GlobalParamList::Index, double>> previous;

    for (const auto& [index, value] : values)
    {
        auto& preference = preferences.getParameter (index);
        previous.emplace_back (index, preference.getValue());
        preference.setValueNormalised (true, Parameter::ChangeAll, preference.toNormalised (value));
    }

    if (preferences.save())
        return true;

    // The file still holds the previous values, and so do the preferences.
    for (const auto& [index, value] : previous)
        preferences.getParameter (index).setValue (true, value);

    return false;
}

bool BrisvaneLabsEditor::storeSetting (const juce::String& section, const juce::String& key, const juce::String& value)
{
    // The value is read before the write, so the rollback has something to restore.
    const auto previous = readSetting (section, key);

    if (SettingsStore::set (*controller, section, key, value))
        return true;

    // A write that failed leaves the new value in the shared document; this
    // puts the previous one, which the file still holds, back there.
    SettingsStore::set (*controller, section, key, previous);
    return false;
}

void BrisvaneLabsEditor::reportSettingNotStored (SettingsOverlay& settings, const juce::File& file)
{
    // A notice already recorded for the file comes first; failing that, a general reason names the
    // file.
    auto reason = DataFileNotices::get (file);

    if (reason.isEmpty())
        reason = ConfigFile::noticeName (file) + "is in use by another plug-in or could not be written; "
                                                "the change was not saved.";

    // A slider dragged against a file that cannot be written says so once.
    if (reason == reportedStoreFailure)
        return;

    // The text stays remembered until a store succeeds in applySettingsChange.
    reportedStoreFailure = reason;
    platform.notifier.showMessage ("Setting not stored", reason + "\n\nThe setting stays as it was.",
                                   Notifier::Icon::warning, "OK", settings);
}
