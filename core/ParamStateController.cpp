/*
 * Routes every change to an instance's parameters, presets and A/B states through one reentrant
 * mutex, and keeps an undo history in step with those changes. Parameter gestures push a step when
 * they begin and drop it when they end where they started. Preset selection, revert and rename
 * push their step before anything changes. Undo and redo apply a stored step after computing its
 * inverse from the present state, then write that inverse into the same slot, so each slot swaps
 * between two states. After each change the abStatesEqual and presetModified flags are refreshed
 * from the manager, and historyChanged and presetListChanged tell observers that something moved.
 */
#include "core/ParamStateController.h"

#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/SettingsStore.h"

#include <utility>

// The manager must not be null. The history is sized by its parameter count, which works because
// paramManager is declared before history and so is already set.
ParamStateController::ParamStateController (std::unique_ptr<ParamManager> manager, const juce::String& pluginName)
    : confFileName (pluginName + ".conf"),
      confFile (getDataFolder (confFileName)),
      paramManager (std::move (manager)),
      history (historyCapacity, paramManager->getNumParameters())
{
    // One flag per parameter, all false at start; a flag is true only between beginParameterEdit
    // and endParameterEdit for that index.
    editBits.assign ((size_t) paramManager->getNumParameters(), false);
}

ParamStateController::~ParamStateController() = default;

void ParamStateController::updateFlagsFromManager()
{
    abStatesEqual = paramManager->equalsOtherABState();
    presetModified = paramManager->isCurrentPresetModified();
}

//==============================================================================
void ParamStateController::beginParameterEdit (int parameterIndex)
{
    const juce::ScopedLock sl (mutex);

    if (! juce::isPositiveAndBelow (parameterIndex, paramManager->getNumParameters()))
        return;

    const auto& parameter = paramManager->getParameter (parameterIndex);

    // A NotUndoable parameter still gets its edit flag but leaves no history step.
    if ((parameter.getFlags() & Parameter::NotUndoable) == 0)
    {
        // The step holds the value from before the gesture, so undoing it brings that value back.
        history.pushParameterChange (parameterIndex, parameter.getValueNormalised());
        historyChanged = true;
    }

    editBits[(size_t) parameterIndex] = true;
}

void ParamStateController::endParameterEdit (int parameterIndex)
{
    const juce::ScopedLock sl (mutex);

    if (! juce::isPositiveAndBelow (parameterIndex, paramManager->getNumParameters()))
        return;

    const auto& parameter = paramManager->getParameter (parameterIndex);

    // The gesture left no trace only when the newest step is this parameter's own begin step and
    // the value is unchanged. For example, a begin at 0.5 pushes (i, 0.5); a drag that ends back
    // at 0.5 drops that step. If another step was pushed in between, this step is kept.
    if (const auto* last = history.getStepBeforePosition();
        last != nullptr
        && last->kind == UndoStep::parameterChange
        && last->parameterIndex == parameterIndex
        && last->normalisedValue == parameter.getValueNormalised()
        && (parameter.getFlags() & Parameter::NotUndoable) == 0)
    {
        history.dropNewest();
        // Only abStatesEqual is refreshed here; presetModified stays as it was.
        abStatesEqual = paramManager->equalsOtherABState();
        historyChanged = true;
    }

    editBits[(size_t) parameterIndex] = false;
}

void ParamStateController::selectPreset (int recordIndex)
{
    const juce::ScopedLock sl (mutex);

    // The step holds the index of the preset that was current before, so undoing it selects that
    // preset again.
    history.pushPresetChange (paramManager->currentPreset);
    historyChanged = true;

    paramManager->selectRecord (recordIndex);
    updateFlagsFromManager();
}

// Takes no lock of its own; callers hold the controller mutex. It records plain values (getValue,
// not normalised) together with the manager's extra attributes.
void ParamStateController::pushPresetRevertStep (int recordIndex)
{
    const auto& manager = *paramManager;
    std::vector<double> values;

    for (int i = 0; i < manager.getNumParameters(); ++i)
        values.push_back (manager.getParameter (i).getValue());

    const auto name = manager.isValidRecordIndex (recordIndex) ? manager.records[(size_t) recordIndex].name : juce::String();

    history.pushPresetRevert (recordIndex, name, values, manager.extraAttributes);
    historyChanged = true;
}

void ParamStateController::revertPreset()
{
    const juce::ScopedLock sl (mutex);

    auto& manager = *paramManager;

    // With no valid current preset nothing is reverted and no step is pushed.
    if (! manager.isValidRecordIndex (manager.currentPreset))
        return;

    // The step is pushed before the values change, so it holds the state from before the revert.
    pushPresetRevertStep (manager.currentPreset);
    returnCurrentPresetToStoredForm();

    abStatesEqual = manager.equalsOtherABState();
    // presetModified is cleared directly instead of being read from the manager.
    presetModified = false;
}

bool ParamStateController::saveCurrentPreset()
{
    const juce::ScopedLock sl (mutex);
    // Taken after the controller mutex, keeping the lock order the class requires.
    const ConfigFile::ScopedLock fileLock;

    if (! paramManager->saveCurrentPreset (confFileName))
        return false;

    presetModified = false;
    return true;
}

int ParamStateController::addUserPreset (const juce::String& name, AddRefusal* refusal)
{
    // Every refusal returns -1 and reports its reason only when the caller asked for one.
    const auto refuse = [refusal] (AddRefusal why)
    {
        if (refusal != nullptr)
            *refusal = why;

        return -1;
    };

    const juce::ScopedLock sl (mutex);
    const ConfigFile::ScopedLock fileLock;

    // Another holder of the file lock makes the call give up instead of waiting.
    if (! fileLock.isLocked())
        return refuse (AddRefusal::busy);

    auto& manager = *paramManager;

    // Looked up while the file stays locked until the preset is written, so
    // no other instance or process can take the same slot or name meanwhile.
    if (manager.isPresetNameTaken (confFileName, name))
        return refuse (AddRefusal::nameTaken);

    // A negative slot means the file has no free user slot.
    const auto slot = manager.findFreeUserPresetSlot (confFileName);

    if (slot < 0)
        return refuse (AddRefusal::noFreeSlot);

    // Written before anything changes, so that a failed write leaves the
    // instance as it was.
    PresetRecord preset (manager.records[(size_t) slot]);
    // The preset starts as a copy of the slot's record and then takes the live state and the new
    // name.
    manager.captureInto (preset);
    preset.name = name;

    if (! manager.writeUserPresetEntry (confFileName, slot, preset))
        return refuse (AddRefusal::notWritten);

    // Only after a successful write does the old current preset return to its stored form. After
    // that the new record is put in place and loaded into the parameters.
    returnCurrentPresetToStoredForm();
    manager.capturePresetValues();

    auto& record = manager.records[(size_t) slot];
    record = preset;
    record.stored = true;
    manager.userPresetStored (slot);
    manager.loadRecordIntoAllParameters (record, true);

    // currentIndexChanged is raised only when the current index actually moves.
    if (manager.currentPreset != slot)
    {
        manager.currentPreset = slot;
        manager.currentIndexChanged = true;
    }

    manager.presetChosen = true;
    manager.namesChanged = true;

    updateFlagsFromManager();

    // On success any earlier reason is overwritten with none.
    if (refusal != nullptr)
        *refusal = AddRefusal::none;

    return slot;
}

// Takes no lock of its own; revertPreset and addUserPreset call it with the controller mutex held.
void ParamStateController::returnCurrentPresetToStoredForm()
{
    auto& manager = *paramManager;
    const auto current = manager.currentPreset;

    // User presets and a stored default live in the user preset file; the
    // factory presets return to their start-up copy.
    if (manager.isUserSlot (current) || (current == 0 && manager.records[0].stored))
        manager.reloadCurrentPreset (confFileName);
    else
        manager.revertCurrentPreset();
}

void ParamStateController::renamePreset (int recordIndex, const juce::String& name)
{
    const juce::ScopedLock sl (mutex);

    auto& manager = *paramManager;

    if (! manager.isValidRecordIndex (recordIndex))
        return;

    auto& record = manager.records[(size_t) recordIndex];
    // Record 0 is never renamed while no preset has been chosen.
    const bool leaveDefaultAlone = recordIndex == 0 && ! manager.presetChosen;

    // A rename of the current preset pushes a step that holds the old name. If the rename is
    // refused or the name is unchanged, that step is dropped again, but historyChanged stays set.
    // Renames of other records leave no step, because undoing presetRename restores the current
    // preset's name.
    if (recordIndex == manager.currentPreset)
    {
        UndoStep step;
        step.kind = UndoStep::presetRename;
        step.presetName = record.name;
        history.push (step);
        historyChanged = true;

        if (leaveDefaultAlone || record.name == name)
        {
            history.dropNewest();
            return;
        }
    }
    else if (leaveDefaultAlone || record.name == name)
    {
        return;
    }

    record.name = name;
    manager.namesChanged = true;
    presetModified = true;
}

juce::String ParamStateController::getPresetName (int recordIndex)
{
    const juce::ScopedLock sl (mutex);

    if (! paramManager->isValidRecordIndex (recordIndex))
        return "N/A";

    const auto& name = paramManager->records[(size_t) recordIndex].name;
    // An empty name is shown as "N/A", the same as a missing record.
    return name.isEmpty() ? juce::String ("N/A") : name;
}

bool ParamStateController::presetNameExists (const juce::String& name)
{
    const juce::ScopedLock sl (mutex);
    // Re-locking the mutex inside followPresetFile is allowed because juce::CriticalSection is
    // reentrant; the user slots are brought up to date before the names are compared.
    followPresetFile();

    // Both sides are lowercased, so "Lead" and "LEAD" count as the same name.
    const auto wanted = name.toLowerCase();

    for (const auto& record : paramManager->records)
        if (record.name.toLowerCase() == wanted)
            return true;

    return false;
}

bool ParamStateController::followPresetFile()
{
    const juce::ScopedLock sl (mutex);

    // When the file changed no slot, neither the flags nor presetListChanged are touched.
    if (! paramManager->followUserPresetFile (confFileName))
        return false;

    updateFlagsFromManager();
    presetListChanged = true;
    return true;
}

bool ParamStateController::takePresetListChange()
{
    const juce::ScopedLock sl (mutex);
    // Reads and clears the flag in one step under the mutex, so each change is reported to one
    // caller only.
    return std::exchange (presetListChanged, false);
}

//==============================================================================
bool ParamStateController::undo()
{
    const juce::ScopedLock sl (mutex);

    const auto* step = history.getStepBeforePosition();

    if (step == nullptr)
        return false;

    // The step is copied because its slot is overwritten below, and the inverse is taken before
    // applying so that it holds the present state.
    const auto stepToApply = *step;
    auto inverse = makeInverseStep (stepToApply);
    applyStep (stepToApply);

    // The slot just undone now holds the inverse. For example, with a parameter step holding 0.2
    // and a live value of 0.7, undo sets 0.2 and the slot holds 0.7; redo then sets 0.7 and the
    // slot holds 0.2 again.
    history.retreatPosition();
    history.getSlot (history.getPosition()) = std::move (inverse);

    updateFlagsFromManager();
    historyChanged = true;
    return true;
}

bool ParamStateController::redo()
{
    const juce::ScopedLock sl (mutex);

    const auto* step = history.getStepAtPosition();

    if (step == nullptr)
        return false;

    const auto stepToApply = *step;
    auto inverse = makeInverseStep (stepToApply);
    applyStep (stepToApply);

    // The slot is overwritten before the position advances, so the inverse lands in the slot of
    // the step that was redone.
    history.getSlot (history.getPosition()) = std::move (inverse);
    history.advancePosition();

    updateFlagsFromManager();
    historyChanged = true;
    return true;
}

UndoStep ParamStateController::makeInverseStep (const UndoStep& step)
{
    // Reentrant lock; undo, redo and applyStep already hold it.
    const juce::ScopedLock sl (mutex);

    auto& manager = *paramManager;

    UndoStep inverse;
    inverse.kind = step.kind;

    const auto currentName = [&] { return manager.isValidRecordIndex (manager.currentPreset)
                                              ? manager.records[(size_t) manager.currentPreset].name
                                              : juce::String(); };

    // When A and B are linked only the link flag is recorded, and no values or attributes.
    // Otherwise one value is taken per history parameter.
    const auto recordStateOf = [&] (const PresetRecord& record)
    {
        inverse.abLinked = manager.abLinked;

        if (manager.abLinked)
            return;

        for (int i = 0; i < history.getParameterCount(); ++i)
            inverse.values.push_back (record.getValue (i));

        inverse.attributes = record.extraAttributes;
    };

    switch (step.kind)
    {
        case UndoStep::parameterChange:
            inverse.parameterIndex = step.parameterIndex;
            inverse.normalisedValue = manager.getParameter (step.parameterIndex).getValueNormalised();
            break;

        case UndoStep::presetChange:
            inverse.presetIndex = manager.currentPreset;
            break;

        // The inverse holds the live plain values, the name of the step's record and the live
        // extra attributes, so it can bring the state from before the revert back.
        case UndoStep::presetRevert:
            for (int i = 0; i < manager.getNumParameters(); ++i)
                inverse.values.push_back (manager.getParameter (i).getValue());

            inverse.presetIndex = step.presetIndex;
            inverse.presetName = manager.isValidRecordIndex (step.presetIndex)
                                     ? manager.records[(size_t) step.presetIndex].name
                                     : juce::String();
            inverse.attributes = manager.extraAttributes;
            break;

        case UndoStep::abSwitch:
            // Remembers which state is active now so that the switch can be reversed.
            inverse.abSelection = manager.activeState;
            break;

        case UndoStep::copyAToB:
            recordStateOf (manager.stateB);
            break;

        case UndoStep::copyBToA:
            recordStateOf (manager.stateA);
            break;

        case UndoStep::presetRename:
            inverse.presetName = currentName();
            break;

        case UndoStep::parameterGroup:
            for (const auto& [index, value] : step.parameterValues)
                inverse.parameterValues[index] = manager.getParameter (index).getValueNormalised();
            break;

        // A key that is missing from the live attributes is recorded as an empty string, so
        // undoing sets it to empty instead of removing it.
        case UndoStep::attributeChange:
            for (const auto& [key, value] : step.attributes)
            {
                const auto live = manager.extraAttributes.find (key);
                inverse.attributes[key] = live != manager.extraAttributes.end() ? live->second : juce::String();
            }
            break;

        default:
            break;
    }

    return inverse;
}

void ParamStateController::applyValuesToLiveState (const UndoStep& step)
{
    auto& manager = *paramManager;
    // Only as many values as both sides have are applied; extra values are ignored. Each write is
    // forced, so change bits are set even when a value is unchanged.
    const auto count = juce::jmin ((int) step.values.size(), manager.getNumParameters());

    for (int i = 0; i < count; ++i)
        manager.getParameter (i).setValue (true, step.values[(size_t) i]);

    // Attributes are merged: live keys that are absent from the step keep their values.
    for (const auto& [key, value] : step.attributes)
        manager.extraAttributes[key] = value;
}

// Unlike the live path, this replaces the record's attributes outright and marks every written
// value as changed.
void ParamStateController::storeInto (PresetRecord& record, const UndoStep& step)
{
    const auto count = juce::jmin ((int) step.values.size(), record.getCount());

    for (int i = 0; i < count; ++i)
    {
        record.setValue (i, step.values[(size_t) i]);
        record.setChanged (i, true);
    }

    record.extraAttributes = step.attributes;
}

void ParamStateController::applyStep (const UndoStep& step)
{
    const juce::ScopedLock sl (mutex);

    auto& manager = *paramManager;

    // Indices out of range are skipped silently; writes are forced with ChangeAll.
    const auto setNormalised = [&] (int index, float value)
    {
        if (juce::isPositiveAndBelow (index, manager.getNumParameters()))
            manager.getParameter (index).setValueNormalised (true, Parameter::ChangeAll, value);
    };

    // Uses the same rule as renamePreset: invalid records, and record 0 before any preset is
    // chosen, keep their names. namesChanged is raised only on a real difference.
    const auto restoreName = [&] (int recordIndex)
    {
        if (! manager.isValidRecordIndex (recordIndex) || (recordIndex == 0 && ! manager.presetChosen))
            return;

        auto& record = manager.records[(size_t) recordIndex];

        if (record.name != step.presetName)
        {
            record.name = step.presetName;
            manager.namesChanged = true;
        }
    };

    switch (step.kind)
    {
        case UndoStep::parameterChange:
            setNormalised (step.parameterIndex, step.normalisedValue);
            break;

        case UndoStep::presetChange:
            manager.selectRecord (step.presetIndex);
            break;

        case UndoStep::presetRevert:
            applyValuesToLiveState (step);
            restoreName (step.presetIndex);
            break;

        case UndoStep::abSwitch:
            // The live values are captured before the chosen state is loaded; an abSelection of 1
            // selects B and any other value selects A.
            manager.capturePresetValues();
            manager.loadRecordIntoAllParameters (step.abSelection == 1 ? manager.stateB : manager.stateA, false);
            manager.activeState = step.abSelection;
            break;

        case UndoStep::copyAToB:
        case UndoStep::copyBToA:
        {
            // The link flag is always restored; a linked state carries no values to put back.
            manager.abLinked = step.abLinked;

            if (step.abLinked)
                break;

            // The copied-over state is either the inactive record or the live one.
            const auto target = step.kind == UndoStep::copyAToB ? 1 : 0;

            // The state that was copied over is restored in the record when it is inactive, and in
            // the live parameters when it is active.
            if (manager.activeState != target)
                storeInto (target == 1 ? manager.stateB : manager.stateA, step);
            else
                applyValuesToLiveState (step);
            break;
        }

        case UndoStep::presetRename:
            // Restores the name of whichever preset is current now, not of a stored index.
            restoreName (manager.currentPreset);
            break;

        case UndoStep::parameterGroup:
            for (const auto& [index, value] : step.parameterValues)
                setNormalised (index, value);
            break;

        case UndoStep::attributeChange:
            for (const auto& [key, value] : step.attributes)
                manager.extraAttributes[key] = value;
            break;

        default:
            break;
    }
}

//==============================================================================
void ParamStateController::applySnapSetting (int parameterIndex, const juce::String& defaultScaleText)
{
    // Only the settings lock is taken here, not the controller mutex.
    const juce::ScopedLock settings (SettingsStore::getSettingsLock());

    if (! juce::isPositiveAndBelow (parameterIndex, paramManager->getNumParameters()))
        return;

    auto& parameter = paramManager->getParameter (parameterIndex);

    juce::String scaleText;

    // When no "snap" setting exists under the parameter's name, the default scale text is used.
    if (! SettingsStore::get (*this, "snap", parameter.getName(), {}, scaleText))
        scaleText = defaultScaleText;

    parameter.setScaleSpec (scaleText);
}
