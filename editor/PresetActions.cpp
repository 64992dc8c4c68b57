/*
 * Carries out the preset, A/B and history actions on a ParamStateController. Each locks the
 * controller mutex, changes the ParamManager and UndoHistory, and raises the controller's flags
 * (historyChanged, presetModified and others) for the caller to act on. Actions that write the
 * user preset file also take the ConfigFile lock and pass checkTarget, which compares the file
 * stamp, record index and name with the Target that takeTarget noted when the dialog opened. The
 * file is written before memory changes, or a rename is rolled back when the save fails. Deleting
 * a preset cleans its steps out of the history with purgeStepsOfDeletedPreset.
 */
#include "editor/PresetActions.h"

#include "core/ConfigFile.h"
#include "core/DataFolder.h"

namespace
{
    // The common tail of the "was not ...:" refusals.
    const juce::String unwritableFile ("the user preset file cannot be written.");

    // The file's path comes from the controller's confFileName through getDataFolder.
    juce::File userPresetFile (const ParamStateController& controller)
    {
        return juce::File (getDataFolder (controller.confFileName));
    }

    /** Why a write for the target must not go ahead (empty when it may):
        under the controller mutex and, when it was had, the file lock. */
    juce::String checkTarget (ParamStateController& controller, const ConfigFile::ScopedLock& fileLock,
                              const PresetActions::Target& target)
    {
        // A lock that was not obtained means another holder has it, so the action is refused
        // before anything is read.
        if (! fileLock.isLocked())
            return PresetActions::busyText;

        const auto& manager = controller.getParamManager();

        // Refused when the file's stamp differs from the one noted by takeTarget, the index is no
        // longer valid, or the slot holds another name. The validity test comes first, so records
        // is never indexed out of range.
        if (RegularFile::getStamp (userPresetFile (controller)) != target.fileStamp
            || ! manager.isValidRecordIndex (target.recordIndex)
            || manager.records[(size_t) target.recordIndex].name != target.name)
        {
            // The list shows what the file holds now.
            controller.followPresetFile();
            return PresetActions::staleText;
        }

        return {};
    }

    // currentIndexChanged is raised only on a real change of index; presetChosen is set on every
    // call.
    void makeCurrent (ParamManager& manager, int recordIndex)
    {
        if (manager.currentPreset != recordIndex)
        {
            manager.currentPreset = recordIndex;
            manager.currentIndexChanged = true;
        }

        manager.presetChosen = true;
    }

    /** Preset 0's record becomes the live state and preset 0 the current preset. */
    void loadDefaultPreset (ParamManager& manager)
    {
        // The live edits are captured before the record replaces every parameter. Callers have
        // checked that records is not empty, so front() is valid.
        manager.capturePresetValues();
        manager.loadRecordIntoAllParameters (manager.records.front(), true);
        makeCurrent (manager, 0);
    }

    /** Why ParamStateController::addUserPreset stored nothing, for the user;
        empty when it stored the preset. */
    juce::String describeAddRefusal (ParamStateController::AddRefusal refusal, const juce::String& name)
    {
        using Refusal = ParamStateController::AddRefusal;
        // Refusal::none falls out of the switch to an empty string, which Result::ran() reads as
        // success.
        const juce::String notCreated ("The preset was not created: ");

        switch (refusal)
        {
            case Refusal::busy:       return PresetActions::busyText;
            case Refusal::nameTaken:  return notCreated + "a preset named \"" + name + "\" exists already.";
            case Refusal::noFreeSlot: return "All user preset slots are in use: delete a preset before creating a new one.";
            case Refusal::notWritten: return notCreated + unwritableFile;
            case Refusal::none:       break;
        }

        return {};
    }

    // For example, "Nothing was deleted" becomes "Nothing was deleted: the host switched to
    // another preset while the dialog was open."
    juce::String switchedMeanwhile (const juce::String& whatWasNotDone)
    {
        return whatWasNotDone + ": the host switched to another preset while the dialog was open.";
    }

    /** Steps made on the deleted preset go, and so do preset changes that
        would return to it or that lead nowhere once it is gone. Returns the
        preset the user came to the deleted one from, or -1. */
    int purgeStepsOfDeletedPreset (UndoHistory& history, int deleted)
    {
        // Visits the undoable steps from newest to oldest. previousSlot is applied before each
        // visit, so the slot at the position and the redo steps beyond it are never touched.
        const auto forEachUndoable = [&history] (auto&& visit)
        {
            for (int slot = history.getPosition(); slot != history.getBottom();)
            {
                slot = history.previousSlot (slot);
                visit (history.getSlot (slot));
            }
        };

        // Walking back, tracked is the preset that was current when each step was made. A
        // presetChange step holds the preset that was left, so older steps belong to it.
        int tracked = deleted, cameFrom = -1;

        forEachUndoable ([&] (UndoStep& step)
        {
            switch (step.kind)
            {
                case UndoStep::parameterChange:
                case UndoStep::presetRevert:
                case UndoStep::presetRename:
                case UndoStep::parameterGroup:
                    // An edit made while the deleted preset was current cannot be undone once the
                    // preset is gone.
                    if (tracked == deleted)
                        step.kind = UndoStep::none;
                    break;

                case UndoStep::presetChange:
                    tracked = step.presetIndex;

                    // The newest change that leaves a preset other than the deleted one names the
                    // preset the user came from.
                    if (cameFrom < 0 && step.presetIndex != deleted)
                        cameFrom = step.presetIndex;

                    if (step.presetIndex == deleted)
                        step.kind = UndoStep::none;
                    break;

                default:
                    break;
            }
        });

        // The second pass marks changes that would return to the preset already current at that
        // point. Example: 2→5, 5→2, 2→5 with 5 deleted. The first pass marks the middle step,
        // which left 5. The oldest step, which left 2, then follows a step that also left 2, so it
        // is marked here.
        tracked = deleted;

        forEachUndoable ([&] (UndoStep& step)
        {
            if (step.kind != UndoStep::presetChange)
                return;

            if (step.presetIndex == tracked)
                step.kind = UndoStep::none;
            else
                tracked = step.presetIndex;
        });

        history.compact();

        // The caller selects cameFrom next, so a newest change back to cameFrom would undo to the
        // preset already live; that step is dropped.
        if (const auto* newest = history.getStepBeforePosition();
            newest != nullptr && newest->kind == UndoStep::presetChange && newest->presetIndex == cameFrom)
            history.dropNewest();

        return cameFrom;
    }
}

namespace PresetActions
{
bool stepPreset (ParamStateController& controller, int direction)
{
    const juce::ScopedLock sl (controller.getMutex());

    auto& manager = controller.getParamManager();

    int found = -1;

    // The search walks in the given direction and stops at the first available record or at the
    // end of the list. Example: current 3, direction -1, 2 unavailable, 1 available: found is 1.
    for (int i = manager.currentPreset + direction; manager.isValidRecordIndex (i) && found < 0; i += direction)
        if (manager.isPresetAvailable (i))
            found = i;

    // Searched first: a step pushed and dropped again would take the redo
    // steps, or the oldest step of a full history, with it.
    if (found < 0)
        return false;

    // The pushed step holds the preset being left, which is still current here, so undo returns to
    // it.
    controller.getHistory().pushPresetChange (manager.currentPreset);
    controller.historyChanged = true;
    manager.selectRecord (found);
    controller.updateFlagsFromManager();
    return true;
}

void switchABState (ParamStateController& controller)
{
    const juce::ScopedLock sl (controller.getMutex());

    auto& manager = controller.getParamManager();

    controller.getHistory().pushABSwitch (manager.activeState);
    controller.historyChanged = true;

    // The live edits go into the active state before the other state's values replace them.
    manager.capturePresetValues();

    // Only 0 switches to 1; any other value of activeState switches to 0.
    const juce::uint8 other = manager.activeState == 0 ? 1 : 0;
    manager.loadRecordIntoAllParameters (other == 1 ? manager.stateB : manager.stateA, false);
    manager.activeState = other;

    // Whether the two states are equal does not change by switching.
    controller.presetModified = manager.isCurrentPresetModified();
}

void copyABState (ParamStateController& controller, bool aToB)
{
    const juce::ScopedLock sl (controller.getMutex());

    auto& manager = controller.getParamManager();

    // Captured before the step records the target, so that undoing the copy
    // also brings back edits not yet captured into an active target.
    manager.capturePresetValues();

    UndoStep copy;
    copy.kind = aToB ? UndoStep::copyAToB : UndoStep::copyBToA;
    // The controller builds the step that undoes the copy from a bare copy step, and that step is
    // what gets pushed.
    controller.getHistory().push (controller.makeInverseStep (copy));
    controller.historyChanged = true;

    auto& target = aToB ? manager.stateB : manager.stateA;
    target = aToB ? manager.stateA : manager.stateB;

    // The parameters are reloaded only when the overwritten state is the live one: B for A→B, A
    // for B→A.
    if (manager.activeState == (aToB ? 1 : 0))
        manager.loadRecordIntoAllParameters (target, true);

    // After the copy both states hold the same values.
    manager.abLinked = false;
    controller.abStatesEqual = true;
}

Target takeTarget (ParamStateController& controller, int recordIndex)
{
    const juce::ScopedLock sl (controller.getMutex());

    // The stamp first: a change made while the slot is read is seen at the write.
    Target target;
    target.fileStamp = RegularFile::getStamp (userPresetFile (controller));
    controller.followPresetFile();

    const auto& manager = controller.getParamManager();
    target.recordIndex = recordIndex;

    // An invalid index leaves the name empty, and checkTarget refuses that index at the write.
    if (manager.isValidRecordIndex (recordIndex))
        target.name = manager.records[(size_t) recordIndex].name;

    return target;
}

Target takeCurrentTarget (ParamStateController& controller)
{
    // The lock covers reading currentPreset and taking the target together. A JUCE CriticalSection
    // is re-entrant, so the nested lock in takeTarget does not block.
    const juce::ScopedLock sl (controller.getMutex());
    return takeTarget (controller, controller.getParamManager().currentPreset);
}

FreeSlot hasFreeUserSlot (ParamStateController& controller)
{
    const ConfigFile::ScopedLock fileLock;

    if (! fileLock.isLocked())
        return FreeSlot::busy;

    // The answer reflects the file only while the lock is held, so a slot found here may be taken
    // before createUserPreset writes.
    return controller.getParamManager().findFreeUserPresetSlot (controller.confFileName) >= 0 ? FreeSlot::yes
                                                                                             : FreeSlot::no;
}

Result createUserPreset (ParamStateController& controller, const juce::String& name)
{
    // The slot and the name are looked for under the lock, at the write.
    auto refusal = ParamStateController::AddRefusal::none;
    // addUserPreset fills in the refusal. none yields an empty text, so the Result reports that
    // the action ran.
    controller.addUserPreset (name, &refusal);
    return { describeAddRefusal (refusal, name) };
}

Result overwriteUserPreset (ParamStateController& controller, const Target& target, const juce::String& name)
{
    const juce::ScopedLock sl (controller.getMutex());

    auto& manager = controller.getParamManager();
    const auto recordIndex = target.recordIndex;

    // Only the user preset the dialog was opened for, and only while it is current.
    if (manager.currentPreset != recordIndex || ! manager.isUserSlot (recordIndex))
        return { switchedMeanwhile ("Nothing was overwritten") };

    // The switched case above is refused before the file lock is taken.
    const ConfigFile::ScopedLock fileLock;

    if (const auto problem = checkTarget (controller, fileLock, target); problem.isNotEmpty())
        return { problem };

    auto& record = manager.records[(size_t) recordIndex];
    const auto previousName = record.name;

    if (name != previousName)
        controller.renamePreset (recordIndex, name);

    // The name is compared after renamePreset rather than assumed, so renamed reflects what the
    // record now holds.
    const bool renamed = record.name != previousName;

    if (controller.saveCurrentPreset())
        return { {}, renamed };

    // A failed save undoes the rename: the old name returns, the newest history step is dropped
    // and the flags are updated, so nothing appears changed.
    if (renamed)
    {
        record.name = previousName;
        manager.namesChanged = true;
        controller.getHistory().dropNewest();
        controller.historyChanged = true;
        controller.updateFlagsFromManager();
    }

    return { "The preset was not overwritten: " + unwritableFile };
}

Result deleteUserPreset (ParamStateController& controller, const Target& target)
{
    const juce::ScopedLock sl (controller.getMutex());
    const ConfigFile::ScopedLock fileLock;

    auto& manager = controller.getParamManager();
    const auto recordIndex = target.recordIndex;

    if (manager.currentPreset != recordIndex)
        return { switchedMeanwhile ("Nothing was deleted") };

    // A factory slot is left alone, and the empty Result still reports that the action ran.
    if (! manager.isUserSlot (recordIndex))
        return {};

    if (const auto problem = checkTarget (controller, fileLock, target); problem.isNotEmpty())
        return { problem };

    // The file is written first, so a failed delete leaves memory and history as they were.
    if (! manager.deleteUserPreset (controller.confFileName, recordIndex))
        return { "The preset was not deleted: " + unwritableFile };

    controller.revertPreset();

    auto& history = controller.getHistory();
    const auto cameFrom = purgeStepsOfDeletedPreset (history, recordIndex);
    controller.historyChanged = true;

    // With no preset to return to, preset 0 is selected.
    manager.selectRecord (cameFrom >= 0 ? cameFrom : 0);
    controller.updateFlagsFromManager();
    return {};
}

Result revertDefaultPreset (ParamStateController& controller, const Target& target)
{
    const juce::ScopedLock sl (controller.getMutex());
    const ConfigFile::ScopedLock fileLock;

    auto& manager = controller.getParamManager();

    // With no records there is no preset 0, so nothing is done and the Result reports that the
    // action ran.
    if (manager.records.empty())
        return {};

    if (const auto problem = checkTarget (controller, fileLock, target); problem.isNotEmpty())
        return { problem };

    // The file first: a failed write leaves everything as it was.
    if (! manager.deleteUserPreset (controller.confFileName, 0))
        return { "The default preset was not reverted: " + unwritableFile };

    // The revert step is pushed while preset 0's current record is still in place, before the
    // factory values are loaded.
    controller.pushPresetRevertStep (0);
    loadDefaultPreset (manager);
    manager.revertCurrentPreset();
    manager.namesChanged = true;
    controller.updateFlagsFromManager();
    return {};
}

Result storeLiveStateAsDefault (ParamStateController& controller, const Target& target)
{
    const juce::ScopedLock sl (controller.getMutex());
    const ConfigFile::ScopedLock fileLock;

    auto& manager = controller.getParamManager();

    if (manager.records.empty())
        return {};

    if (const auto problem = checkTarget (controller, fileLock, target); problem.isNotEmpty())
        return { problem };

    // The live state with preset 0's name, written before anything changes.
    PresetRecord preset (manager.records.front());
    // The copy keeps preset 0's name; captureInto fills it with the live values.
    manager.captureInto (preset);

    if (! manager.writeUserPresetEntry (controller.confFileName, 0, preset))
        return { "The default preset was not stored: " + unwritableFile };

    auto& record = manager.records.front();
    // The record is replaced before loadDefaultPreset, so the live state loaded is the one just
    // written. stored is set afterwards because the record now exists in the file.
    record = preset;
    loadDefaultPreset (manager);
    record.stored = true;
    manager.namesChanged = true;
    controller.updateFlagsFromManager();
    return {};
}
}
