/*
 * Exercises ParamStateController on top of the ParamManager and undo history that the fixtures
 * expose. It covers edit gestures, preset selection, renaming, reverting, saving and adding user
 * presets, checking the history's undoable count and the manager's records after each call. The
 * PresetFileTest cases build several controllers over one shared presets file. They check that
 * saves from different instances, threads or a second process all reach the file, that a lock held
 * elsewhere makes an add report busy, and that followPresetFile pulls in another instance's
 * changes. The last test runs this same executable again as a child process and meets it at a pair
 * of named semaphores, so that both processes add presets at the same time.
 */
#include "tests/core/PresetTestSupport.h"

#include <thread>

#include <fcntl.h>
#include <semaphore.h>
#include <unistd.h>

#include "core/UndoStepDescription.h"
#include "tests/support/LockHeldByOtherProcess.h"

using namespace TestProduct;

namespace
{
    // Adds nothing to ControllerFixture; it only gives these cases their own suite name.
    struct ControllerTest : public ControllerFixture {};
}

TEST_F (ControllerTest, DragThatEndsWhereItStartedLeavesNoStep)
{
    // Beginning an edit already pushes one undoable step and sets the edit bit. Ending it must
    // take that step back out when the value is where the drag began, which here is normalised
    // 1.0.
    controller->beginParameterEdit (mix);
    EXPECT_TRUE (controller->editBits[mix]);
    EXPECT_EQ (history().getNumUndoable(), 1);

    // The drag passes through 0.3 on its way, so only the end value compared with the start
    // decides whether the step survives.
    parameter (mix).setValueNormalised (true, Parameter::ChangeAll, 0.3f);
    parameter (mix).setValueNormalised (true, Parameter::ChangeAll, 1.0f);
    controller->endParameterEdit (mix);

    EXPECT_FALSE (controller->editBits[mix]);
    EXPECT_EQ (history().getNumUndoable(), 0);

    // This drag ends at 0.3, which differs from its start, so the step is kept.
    controller->beginParameterEdit (mix);
    parameter (mix).setValueNormalised (true, Parameter::ChangeAll, 0.3f);
    controller->endParameterEdit (mix);
    EXPECT_EQ (history().getNumUndoable(), 1);
}

TEST_F (ControllerTest, DragOfANotUndoableParameterOnlyMarksTheEdit)
{
    // The edit bit still toggles for analyser, but no step is recorded for it.
    controller->beginParameterEdit (analyser);
    EXPECT_TRUE (controller->editBits[analyser]);
    controller->endParameterEdit (analyser);
    EXPECT_FALSE (controller->editBits[analyser]);
    EXPECT_FALSE (history().canUndo());

    // The indices -1 and numParameters lie one below and one past the valid range. Begin and end
    // on them must be ignored without touching the history.
    for (int bad : { -1, numParameters })
    {
        controller->beginParameterEdit (bad);
        controller->endParameterEdit (bad);
    }

    EXPECT_FALSE (history().canUndo());
}

TEST_F (ControllerTest, ChoosingThePresetThatIsCurrentRecordsAStep)
{
    // Selecting preset 0 while it is already current still pushes a step.
    controller->selectPreset (0);
    ASSERT_EQ (history().getNumUndoable(), 1);

    // Changed after the selection. Undo then leaves the index at 0 and mix at 10.0 rather than
    // returning to the stored value.
    parameter (mix).setValue (true, 10.0);
    ASSERT_TRUE (controller->undo());
    EXPECT_EQ (manager().currentPreset, 0);
    EXPECT_EQ (parameter (mix).getValue(), 10.0); // the record took the live value when it was left
}

TEST_F (ControllerTest, SelectingABadIndexRecordsAStepAndChangesNothing)
{
    const auto freqBefore = parameter (freq).getValue();
    // Both indices fall just outside the records: -1 is one below and size() is one past the end.
    // Each still counts as a step, yet the current preset and freq stay as they were.
    controller->selectPreset (-1);
    controller->selectPreset ((int) manager().records.size());

    EXPECT_EQ (history().getNumUndoable(), 2);
    EXPECT_EQ (manager().currentPreset, 0);
    EXPECT_EQ (parameter (freq).getValue(), freqBefore);
}

TEST_F (ControllerTest, SelectAndUndoSwitchPresetsAndTheModifiedMark)
{
    // A fresh selection loads the record's values (freq 200 for record 1) and clears
    // presetModified.
    controller->selectPreset (1);
    EXPECT_EQ (parameter (freq).getValue(), 200.0);
    EXPECT_FALSE (controller->presetModified);

    // The width edit on record 1 survives leaving for record 2 and coming back, so the preset then
    // reads as modified.
    parameter (width).setValue (true, 10.0);
    controller->selectPreset (2);
    controller->selectPreset (1);
    EXPECT_EQ (parameter (width).getValue(), 10.0);
    EXPECT_TRUE (controller->presetModified);

    // Undo returns to record 2 and redo goes to record 1 again. The redone step's description
    // quotes the preset it would return to, here record 2's name.
    ASSERT_TRUE (controller->undo());
    EXPECT_EQ (manager().currentPreset, 2);
    ASSERT_TRUE (controller->redo());
    EXPECT_EQ (manager().currentPreset, 1);
    EXPECT_EQ (describeUndoStep (*controller, *history().getStepBeforePosition()),
               "Change the current preset back to \"Narrow\"");
}

TEST_F (ControllerTest, RenameRules)
{
    // Record 0 is left alone until a preset has been chosen.
    controller->renamePreset (0, "Mine");
    EXPECT_EQ (manager().records[0].name, "Default");
    EXPECT_FALSE (history().canUndo());

    // Another record: renamed without a step.
    controller->renamePreset (2, "Thin");
    EXPECT_EQ (manager().records[2].name, "Thin");
    EXPECT_TRUE (manager().namesChanged);
    EXPECT_FALSE (history().canUndo());

    // Once record 1 is current, renaming it to the name it already has records nothing.
    controller->selectPreset (1);
    const auto steps = history().getNumUndoable();

    controller->renamePreset (1, "Wide");
    EXPECT_EQ (history().getNumUndoable(), steps);

    // A real change of the current preset's name records one step, marks the preset modified, and
    // quotes the old name in the description.
    controller->renamePreset (1, "Wider");
    EXPECT_EQ (history().getNumUndoable(), steps + 1);
    EXPECT_EQ (manager().records[1].name, "Wider");
    EXPECT_TRUE (controller->presetModified);
    EXPECT_EQ (describeUndoStep (*controller, *history().getStepBeforePosition()),
               "Restore the preset name back to \"Wide\"");

    ASSERT_TRUE (controller->undo());
    EXPECT_EQ (manager().records[1].name, "Wide");

    // The out-of-range indices 99 and -1 must be ignored without failing.
    controller->renamePreset (99, "Nowhere");
    controller->renamePreset (-1, "Nowhere");
}

TEST_F (ControllerTest, NameLookUps)
{
    // The match ignores case ("default" finds "Default") and covers the placeholder names of user
    // slots, but the whole name must match.
    EXPECT_TRUE (controller->presetNameExists ("default"));
    EXPECT_TRUE (controller->presetNameExists ("user004"));
    EXPECT_FALSE (controller->presetNameExists ("Defaults"));

    // An empty name reads as "N/A", and so do indices below or past the records.
    manager().records[2].name = {};
    EXPECT_EQ (controller->getPresetName (2), "N/A");
    EXPECT_EQ (controller->getPresetName (1), "Wide");
    EXPECT_EQ (controller->getPresetName (-1), "N/A");
    EXPECT_EQ (controller->getPresetName (1000), "N/A");
}

TEST_F (ControllerTest, RevertOfAFactoryPresetUsesTheStartUpCopyAndCanBeUndone)
{
    // extraAttributes and the rename are set before the revert so that undo can be seen restoring
    // them. The revert itself goes back to width 180 and the name "Wide", and its description
    // quotes the name the preset had at that moment.
    controller->selectPreset (1);
    manager().extraAttributes = { { "colour", "red" } };
    parameter (width).setValue (true, 12.0);
    controller->renamePreset (1, "Changed");

    controller->revertPreset();

    EXPECT_EQ (parameter (width).getValue(), 180.0);
    EXPECT_EQ (manager().records[1].name, "Wide");
    EXPECT_FALSE (controller->presetModified);
    EXPECT_EQ (describeUndoStep (*controller, *history().getStepBeforePosition()),
               "Restore \"Changed\" preset values");

    ASSERT_TRUE (controller->undo());
    EXPECT_EQ (parameter (width).getValue(), 12.0);
    EXPECT_EQ (manager().records[1].name, "Changed");
    EXPECT_EQ (manager().extraAttributes.at ("colour"), "red");

    ASSERT_TRUE (controller->redo());
    EXPECT_EQ (parameter (width).getValue(), 180.0);
    EXPECT_EQ (manager().records[1].name, "Wide");
}

TEST_F (ControllerTest, RevertOfAUserPresetReadsItsSavedForm)
{
    // Record 4 is a user slot. After saveCurrentPreset it is stored, and a later revert reads the
    // saved width of 70 back.
    controller->selectPreset (4);
    parameter (width).setValue (true, 70.0);
    ASSERT_TRUE (controller->saveCurrentPreset());
    EXPECT_TRUE (manager().records[4].stored);

    parameter (width).setValue (true, 5.0);
    controller->revertPreset();

    EXPECT_EQ (parameter (width).getValue(), 70.0);
    EXPECT_TRUE (manager().records[4].stored);
    EXPECT_FALSE (controller->presetModified);
}

TEST_F (ControllerTest, SaveIntoAFileThatDoesNotParseFails)
{
    // The file's text does not parse. Saving then fails and leaves presetModified and the stored
    // mark as they were, adding returns -1, and the file is left byte for byte the same.
    writeConfFile ("<BrisvaneLabs><presets");
    controller->selectPreset (4);
    parameter (width).setValue (true, 70.0);
    controller->presetModified = true;

    EXPECT_FALSE (controller->saveCurrentPreset());
    EXPECT_TRUE (controller->presetModified);
    EXPECT_FALSE (manager().records[4].stored);
    EXPECT_EQ (controller->addUserPreset ("New"), -1);
    EXPECT_EQ (manager().currentPreset, 4);
    EXPECT_EQ (getConfFile().loadFileAsString(), "<BrisvaneLabs><presets");
}

TEST_F (ControllerTest, AddThatCannotWriteLeavesTheInstanceAsItWas)
{
    controller->selectPreset (1);
    parameter (width).setValue (true, 90.0);
    // Both flags are cleared first so that the checks after the failed add show it set neither.
    manager().currentIndexChanged = false;
    manager().namesChanged = false;

    // A folder in place of the file: it reads as missing but cannot be replaced.
    ASSERT_TRUE (getConfFile().getChildFile ("in the way").create());

    // The failed add must undo nothing it had begun: the current index, the live width, slot 3's
    // placeholder name, its stored mark and both change flags all stay.
    EXPECT_EQ (controller->addUserPreset ("New"), -1);

    EXPECT_EQ (manager().currentPreset, 1);
    EXPECT_EQ (parameter (width).getValue(), 90.0);
    EXPECT_EQ (manager().records[3].name, "USER001");
    EXPECT_FALSE (manager().records[3].stored);
    EXPECT_FALSE (manager().currentIndexChanged);
    EXPECT_FALSE (manager().namesChanged);
    EXPECT_TRUE (getConfFile().isDirectory());
}

TEST_F (ControllerTest, AddUserPresetTakesTheNextFreeSlotAndLeavesThePreviousPresetStored)
{
    controller->selectPreset (1);
    parameter (width).setValue (true, 90.0);

    // The new preset takes the live width 90 into slot 3. The factory preset it was made from goes
    // back to its stored 180.
    EXPECT_EQ (controller->addUserPreset ("First"), 3);
    EXPECT_EQ (manager().currentPreset, 3);
    EXPECT_EQ (manager().records[3].name, "First");
    EXPECT_TRUE (manager().records[3].stored);
    EXPECT_EQ (parameter (width).getValue(), 90.0);
    EXPECT_EQ (manager().records[1].getValue (width), 180.0); // the factory preset was reverted

    EXPECT_FALSE (manager().isCurrentPresetModified()); // it is just as stored

    // A live change marks the stored slot modified, and saving clears that mark again.
    parameter (width).setValue (true, 70.0);
    EXPECT_TRUE (manager().isCurrentPresetModified());
    EXPECT_TRUE (controller->saveCurrentPreset());
    EXPECT_FALSE (manager().isCurrentPresetModified());

    // Slots 4 to 6 fill in order. Once no user slot is free, the add returns -1.
    EXPECT_EQ (controller->addUserPreset ("Second"), 4);
    EXPECT_EQ (controller->addUserPreset ("Third"), 5);
    EXPECT_EQ (controller->addUserPreset ("Fourth"), 6);
    EXPECT_EQ (controller->addUserPreset ("Fifth"), -1);
}

TEST_F (PresetFileTest, StoredDefaultAfterARestartIsItsOwnStoredForm)
{
    {
        // This controller saves width 33 into preset 0 and is destroyed at the end of the block.
        // The next controller must then read that saved form at start-up.
        const auto first = makeController();
        first->getParamManager().getParameter (width).setValue (true, 33.0);
        ASSERT_TRUE (first->saveCurrentPreset());
    }

    const auto controller = makeController();
    auto& manager = controller->getParamManager();
    auto& widthParameter = manager.getParameter (width);

    widthParameter.setValue (true, 5.0);
    controller->revertPreset();
    EXPECT_EQ (widthParameter.getValue(), 33.0);
    EXPECT_TRUE (manager.records[0].stored);

    // Adding a user preset returns the default it was made from to that stored form.
    widthParameter.setValue (true, 7.0);
    // The new preset keeps the live 7, while record 0 keeps the stored 33.
    ASSERT_EQ (controller->addUserPreset ("Seven"), 3);
    EXPECT_EQ (widthParameter.getValue(), 7.0);
    EXPECT_TRUE (manager.records[0].stored);
    EXPECT_EQ (manager.records[0].getValue (width), 33.0);
}

TEST_F (PresetFileTest, TwoInstancesSavingAtOnceLoseNoPreset)
{
    // Neither controller has seen the other's writes, so both report slot 3 as free. Each thread
    // then adds two presets.
    const auto first = makeController();
    const auto second = makeController();

    // Both instances still believe every slot is free.
    EXPECT_EQ (first->getParamManager().findFreeUserPresetSlot (confFileName), 3);
    EXPECT_EQ (second->getParamManager().findFreeUserPresetSlot (confFileName), 3);

    std::thread a ([&] { for (int i = 0; i < 2; ++i) first->addUserPreset ("A" + juce::String (i)); });
    std::thread b ([&] { for (int i = 0; i < 2; ++i) second->addUserPreset ("B" + juce::String (i)); });
    a.join();
    b.join();

    // A manager read fresh from the file must show every user slot stored. The sorted, joined
    // compare makes the check independent of which thread won which slot.
    const auto restarted = makeInitialisedManager();
    juce::StringArray names;

    for (int r = numFactory; r < numFactory + numUser; ++r)
    {
        EXPECT_TRUE (restarted->records[(size_t) r].stored) << r;
        names.add (restarted->records[(size_t) r].name);
    }

    names.sort (false);
    EXPECT_EQ (names.joinIntoString (","), "A0,A1,B0,B1");
}

TEST_F (PresetFileTest, EachInstanceFollowsThePresetsAnotherOneStores)
{
    const auto a = makeController();
    const auto b = makeController();
    auto& bManager = b->getParamManager();

    // followPresetFile returns true only after the file changed since this instance last read it.
    EXPECT_FALSE (b->followPresetFile()) << "nothing changed yet";

    // A stores "P1" in slot 3 while B edits a preset of its own in slot 4.
    a->getParamManager().getParameter (width).setValue (true, 42.0);
    ASSERT_EQ (a->addUserPreset ("P1"), 3);
    b->selectPreset (4);
    bManager.getParameter (width).setValue (true, 77.0);

    // B picks up slot 3 from A: its name, stored mark and width, along with namesChanged.
    EXPECT_TRUE (b->followPresetFile());
    EXPECT_EQ (bManager.records[3].name, "P1");
    EXPECT_TRUE (bManager.records[3].stored);
    EXPECT_EQ (bManager.records[3].getValue (width), 42.0);
    EXPECT_TRUE (bManager.namesChanged);
    EXPECT_FALSE (b->followPresetFile()) << "read once per change of the file";

    // B's own store is not read back; A sees it.
    ASSERT_TRUE (b->saveCurrentPreset());
    EXPECT_FALSE (b->followPresetFile());
    EXPECT_TRUE (a->followPresetFile());
    EXPECT_EQ (a->getParamManager().records[4].getValue (width), 77.0);

    // A deletes and overwrites B's current preset: B keeps its live values
    // and edits, and its slot's name and stored mark follow.
    bManager.getParameter (width).setValue (true, 78.0);
    a->selectPreset (4);
    // A deletes slot 4 through its manager, which is B's current preset.
    ASSERT_TRUE (a->getParamManager().deleteUserPreset (confFileName, 4));

    // B stays on slot 4 with its live width of 78 and the modified mark. The slot itself turns
    // unstored and gets its placeholder name back.
    EXPECT_TRUE (b->followPresetFile());
    EXPECT_EQ (bManager.currentPreset, 4);
    EXPECT_FALSE (bManager.records[4].stored);
    EXPECT_EQ (bManager.records[4].name, "USER002");
    EXPECT_EQ (bManager.getParameter (width).getValue(), 78.0);
    EXPECT_TRUE (b->presetModified);
    EXPECT_EQ (bManager.records[3].name, "P1") << "a slot whose entry did not change stays";
}

TEST_F (PresetFileTest, ANameIsCheckedAgainstTheFileWhenThePresetIsStored)
{
    const auto a = makeController();
    const auto b = makeController();
    // A stores "Twice" in the shared file.
    ASSERT_EQ (a->addUserPreset ("Twice"), 3);

    // B has not followed the file yet: its own list does not know the name.
    ParamStateController::AddRefusal refusal {};
    // The refusal out-parameter reports why the add failed. "twice" clashes, ignoring case, with
    // the entry A stored in the file.
    EXPECT_EQ (b->addUserPreset ("twice", &refusal), -1);
    EXPECT_EQ (refusal, ParamStateController::AddRefusal::nameTaken);
    EXPECT_EQ (b->addUserPreset ("default", &refusal), -1) << "a factory preset's name";

    // A manager read fresh from the file shows only slot 3 stored, so neither refused add wrote
    // anything.
    const auto restarted = makeInitialisedManager();
    EXPECT_TRUE (restarted->records[3].stored);
    EXPECT_FALSE (restarted->records[4].stored) << "a second preset of that name";

    // A new name goes to slot 4, since the file already holds slot 3, and the refusal is reset to
    // none.
    EXPECT_EQ (b->addUserPreset ("Once", &refusal), 4);
    EXPECT_EQ (refusal, ParamStateController::AddRefusal::none);
}

TEST_F (PresetFileTest, AddWhileAnotherProcessHoldsTheLockIsBusyAndWritesNothing)
{
    const auto controller = makeController();
    ASSERT_EQ (controller->addUserPreset ("Kept"), 3);
    const auto before = getConfFile().loadFileAsString();

    // Another process holds ConfigFile::ScopedLock's lock file. The add then returns -1 with busy,
    // the current preset stays 3, and the file is unchanged.
    const LockHeldByOtherProcess otherProcess (ConfigFile::ScopedLock::getLockFile());
    ASSERT_TRUE (otherProcess.isHolding());

    ParamStateController::AddRefusal refusal {};
    EXPECT_EQ (controller->addUserPreset ("New", &refusal), -1);
    EXPECT_EQ (refusal, ParamStateController::AddRefusal::busy);
    EXPECT_EQ (controller->getParamManager().currentPreset, 3);
    EXPECT_EQ (getConfFile().loadFileAsString(), before);
}

// Preset saves and SettingsStore::set writes from the two instances interleave. The file must end
// with both preset entries and both settings, so neither writer dropped the other's content.
TEST_F (PresetFileTest, SettingsWriteAndPresetSavesOfTwoInstancesKeepBoth)
{
    const auto first = makeController();
    const auto second = makeController();

    first->selectPreset (3);
    ASSERT_TRUE (first->saveCurrentPreset());
    ASSERT_TRUE (SettingsStore::set (*second, "ui_scale", "scale", "1.5"));
    second->selectPreset (4);
    ASSERT_TRUE (second->saveCurrentPreset());
    ASSERT_TRUE (SettingsStore::set (*first, "refreshRate", "fps", "50"));

    const auto root = readConfFile();
    EXPECT_EQ (root->getChildByName ("presets")->getNumChildElements(), 2);
    EXPECT_EQ (root->getChildByName ("ui_scale")->getStringAttribute ("scale"), "1.5");
    EXPECT_EQ (root->getChildByName ("refreshRate")->getStringAttribute ("fps"), "50");
}

namespace
{
    // Each process adds this many presets, and makeManagerWithRoomForBoth gives twice as many user
    // slots, so every add has room.
    constexpr int presetsPerProcess = 15;

    /** The test product with user slots enough for both processes' presets. */
    std::unique_ptr<ParamManager> makeManagerWithRoomForBoth()
    {
        // Reads factoryPresets and the shared file into a manager with 30 user slots.
        auto manager = makeManager (numFactory, 2 * presetsPerProcess);
        manager->initialise (factoryPresets, confFileName);
        return manager;
    }

    /** Where two processes meet before they start adding: each announces its
        arrival and waits for the other's, so that their adds overlap. */
    class ProcessBarrier
    {
    public:
        // Each side opens its own semaphore and the other's by suffix. The suffixes are swapped
        // between parent and child, so one side's own is the other's other. O_CREAT with an
        // initial value of 0 means whichever side opens first creates both.
        ProcessBarrier (const juce::String& name, bool isParent)
            : own (open (name + (isParent ? "_parent" : "_child"))),
              other (open (name + (isParent ? "_child" : "_parent")))
        {
        }

        ~ProcessBarrier()
        {
            // sem_close only drops this process's handles. The names remain until remove unlinks
            // them.
            sem_close (own);
            sem_close (other);
        }

        /** Both sides must call it; false when the other did not come within a minute. */
        bool arriveAndWait()
        {
            // The deadline sits 60 seconds ahead on CLOCK_MONOTONIC, matching the clock passed to
            // sem_clockwait. Posting first lets the other side through before this side blocks on
            // the other's semaphore.
            timespec deadline {};
            clock_gettime (CLOCK_MONOTONIC, &deadline);
            deadline.tv_sec += 60;

            return sem_post (own) == 0 && sem_clockwait (other, CLOCK_MONOTONIC, &deadline) == 0;
        }

        static void remove (const juce::String& name)
        {
            // Called before creating the semaphores so that leftovers of the same name cannot
            // carry an old count. It is called again once the child has finished.
            sem_unlink ((name + "_parent").toRawUTF8());
            sem_unlink ((name + "_child").toRawUTF8());
        }

    private:
        static sem_t* open (const juce::String& name)
        {
            // Permissions are 0600 and the initial count is 0, so a wait blocks until the other
            // side posts.
            return sem_open (name.toRawUTF8(), O_CREAT, 0600, 0);
        }

        sem_t* own;
        sem_t* other;
    };

    void addPresets (ParamStateController& controller, ProcessBarrier& barrier, const juce::String& prefix)
    {
        // If the barrier fails, the ASSERT returns from addPresets before any preset is added.
        ASSERT_TRUE (barrier.arriveAndWait());

        // Off the message thread, which would not wait for the other process.
        std::thread adder ([&]
        {
            // Every add must return a slot index of 0 or more. The message names the failing
            // prefix and index.
            for (int i = 0; i < presetsPerProcess; ++i)
                EXPECT_GE (controller.addUserPreset (prefix + juce::String (i)), 0) << prefix << i;
        });

        adder.join();
    }
}

// Run by TwoProcessesAddingPresetsLoseNone in a second process that shares the test's data folder.
TEST (PresetChildProcess, DISABLED_AddsUserPresets)
{
    // Both variables are set by the parent before it starts this process.
    const auto* sharedHome = std::getenv ("VANTELLE_SHARED_HOME");
    const auto* barrierName = std::getenv ("VANTELLE_BARRIER");
    ASSERT_NE (sharedHome, nullptr);
    ASSERT_NE (barrierName, nullptr);
    // Pointing HOME at the parent's folder makes this process read and write the same presets
    // file.
    setenv ("HOME", sharedHome, 1);

    ParamStateController controller (makeManagerWithRoomForBoth(), pluginName);
    ProcessBarrier barrier (barrierName, false);
    addPresets (controller, barrier, "Child");
}

TEST_F (PresetFileTest, TwoProcessesAddingPresetsLoseNone)
{
    ParamStateController controller (makeManagerWithRoomForBoth(), pluginName);

    // The parent's pid makes the name unique per run. The leading slash is the form POSIX named
    // semaphores take.
    const auto barrierName = "/vantelle_presets_" + juce::String (getpid());
    ProcessBarrier::remove (barrierName);
    ProcessBarrier barrier (barrierName, true);
    // The child inherits these variables from this process's environment.
    setenv ("VANTELLE_SHARED_HOME", std::getenv ("HOME"), 1);
    setenv ("VANTELLE_BARRIER", barrierName.toRawUTF8(), 1);

    juce::ChildProcess child;
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    // Re-runs this executable with disabled tests allowed and filtered down to the child test
    // alone.
    ASSERT_TRUE (child.start (juce::StringArray { self, "--gtest_also_run_disabled_tests",
                                                  "--gtest_filter=PresetChildProcess.DISABLED_AddsUserPresets" }));

    // Runs at the same time as the child's adds, because both sides meet at the barrier first.
    addPresets (controller, barrier, "Parent");

    ASSERT_TRUE (child.waitForProcessToFinish (60000));
    // Exit code 0 means the child's assertions passed. Its output is printed when they did not.
    EXPECT_EQ (child.getExitCode(), 0u) << child.readAllProcessOutput();
    ProcessBarrier::remove (barrierName);

    // All 30 user slots must hold exactly the 15 Child and 15 Parent names, compared after sorting
    // both lists.
    const auto restarted = makeManagerWithRoomForBoth();
    juce::StringArray names, expected;

    for (int r = numFactory; r < (int) restarted->records.size(); ++r)
        names.add (restarted->records[(size_t) r].name);

    for (const char* prefix : { "Child", "Parent" })
        for (int i = 0; i < presetsPerProcess; ++i)
            expected.add (prefix + juce::String (i));

    names.sort (false);
    expected.sort (false);
    EXPECT_EQ (names.joinIntoString (","), expected.joinIntoString (","));
}
