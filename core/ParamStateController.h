#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "core/ParamManager.h"
#include "core/UndoHistory.h"

/** The one object through which the preset state, the A/B states and the undo
    history of an instance change. Every operation holds the controller mutex
    for its whole duration; code that reads or writes the manager, the
    history or the flags below from outside holds it too (getMutex).

    Lock order: the controller mutex, then the settings lock, then the
    configuration-file lock.
*/
class ParamStateController
{
public:
    static constexpr int historyCapacity = 256;

    /** Takes over the instance's parameters and presets; the configuration
        file is the plug-in name followed by ".conf" in the data folder. */
    ParamStateController (std::unique_ptr<ParamManager> manager, const juce::String& pluginName);
    ~ParamStateController();

    juce::CriticalSection& getMutex() noexcept          { return mutex; }
    ParamManager& getParamManager() noexcept             { return *paramManager; }
    UndoHistory& getHistory() noexcept                   { return history; }

    //==============================================================================
    /** A gesture of the editor on a parameter starts or ends. A gesture that
        ends where it started leaves no undo step. */
    void beginParameterEdit (int parameterIndex);
    void endParameterEdit (int parameterIndex);

    /** Loads a preset record into the parameters, as one undo step. */
    void selectPreset (int recordIndex);

    /** Brings the current preset back to its start-up or saved form. */
    void revertPreset();

    /** Records the live values and the name of the record that is reverted
        (the current preset's, empty when there is none) as a preset-revert
        undo step, whose undo gives that name back to that record only;
        under the controller mutex. */
    void pushPresetRevertStep (int recordIndex);

    /** Stores the current preset in the user preset file; false when nothing
        was written. */
    bool saveCurrentPreset();

    /** Why addUserPreset stored nothing. */
    enum class AddRefusal
    {
        none,
        busy,          // the configuration-file lock could not be had
        nameTaken,     // a factory preset or a preset in the file has the name
        noFreeSlot,
        notWritten     // the file cannot be used or written; DataFileNotices says why
    };

    /** Stores the live state as a new user preset in a slot that is free in
        the file at the moment of writing, and makes it the current preset.
        The preset that was current returns to its stored form. The name is
        checked against the file under the lock, so two instances cannot both
        store one name. Returns the slot's record index, or -1 with the
        reason in refusal; a file that cannot be used (damaged, not a regular
        file, read-only) is not written into. */
    int addUserPreset (const juce::String& name, AddRefusal* refusal = nullptr);

    void renamePreset (int recordIndex, const juce::String& name);

    /** The record's name, or "N/A" when it is empty or there is no such record. */
    juce::String getPresetName (int recordIndex);

    /** Some record has this name, ignoring letter case; the user slots
        follow the file first. */
    bool presetNameExists (const juce::String& name);

    /** ParamManager::followUserPresetFile, then the flags; under the
        controller mutex. True when a slot changed. */
    bool followPresetFile();

    /** Whether a follow of the preset file changed a slot since the last
        call, wherever it was followed (a tick, a menu, a name check). */
    bool takePresetListChange();

    //==============================================================================
    /** Undoes the step before the history's position, or redoes the one at
        it, leaving the step's inverse in its slot. False when there was
        nothing to do. */
    bool undo();
    bool redo();

    /** The step that undoes applying a step, taken from the present state. */
    UndoStep makeInverseStep (const UndoStep& step);

    /** Brings the state back to what a step holds. */
    void applyStep (const UndoStep& step);

    /** Gives a parameter its ruler values from its "snap" setting, or from
        the default scale text when it has none. */
    void applySnapSetting (int parameterIndex, const juce::String& defaultScaleText);

    //==============================================================================
    const juce::String confFileName;
    juce::File confFile;

    bool abStatesEqual = false;
    bool presetModified = false;
    std::vector<bool> editBits;
    bool historyChanged = false;
    double lastSampleRate = 0.0;

    /** Set by every edit from the editor, cleared when a message-thread flush
        has delivered it; read by the product on the audio thread without the
        controller mutex. */
    std::atomic<bool> editedInEditor { false };

    int appliedSettingsRevision = 0;

    /** abStatesEqual and presetModified from the manager; under the controller mutex. */
    void updateFlagsFromManager();

private:
    void returnCurrentPresetToStoredForm();
    void applyValuesToLiveState (const UndoStep& step);
    static void storeInto (PresetRecord& record, const UndoStep& step);

    std::unique_ptr<ParamManager> paramManager;
    juce::CriticalSection mutex;
    UndoHistory history;
    bool presetListChanged = false;

    JUCE_DECLARE_NON_COPYABLE (ParamStateController)
};
