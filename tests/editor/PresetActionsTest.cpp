// The preset, A/B and undo actions of the editor on a real user preset file
// in a temporary data folder (the small test product: three factory presets,
// four user slots).
#include "editor/PresetActions.h"
#include "tests/core/PresetTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using namespace TestProduct;

    // Drives PresetActions the way the editor's menus would, then reads back the manager, the undo
    // history and the user preset file on disk.
    struct PresetActionsTest : ControllerFixture
    {
        /** Stores the live state in the next free user slot, which becomes current. */
        int storeUserPreset (const juce::String& name)
        {
            // ran() is true only when the action did its work; on a refusal, the name shows in the
            // failure message.
            EXPECT_TRUE (PresetActions::createUserPreset (*controller, name).ran()) << name;
            // createUserPreset makes the new slot current, so the current preset is the slot it
            // used.
            return manager().currentPreset;
        }

        /** What a menu or dialog opened now for the record sees. */
        PresetActions::Target target (int recordIndex)
        {
            // The target is taken at the moment of the call, so a later change of the current
            // preset makes it stale; AnotherPresetBecameCurrentMeanwhileChangesNothing relies on
            // this.
            return PresetActions::takeTarget (*controller, recordIndex);
        }

        void edit (int index, double value)
        {
            // The begin/end pair makes the change one edit;
            // DeleteReturnsToThePresetTheUserCameFromAndKeepsOnlyItsSteps expects one
            // parameterChange step from such an edit.
            controller->beginParameterEdit (index);
            parameter (index).setValue (true, value);
            controller->endParameterEdit (index);
        }

        // Walks the history from its bottom up to the current position with nextSlot, so the kinds
        // come out oldest first and redo steps beyond the position are left out.
        juce::Array<int> kindsOfUndoableSteps()
        {
            juce::Array<int> kinds;

            for (int slot = history().getBottom(); slot != history().getPosition(); slot = history().nextSlot (slot))
                kinds.add (history().getSlot (slot).kind);

            return kinds;
        }

        /** Slot numbers of the live entries of the user preset file, in file order. */
        juce::StringArray liveEntries()
        {
            // Reads the file rather than the manager, so the comparisons see what was actually
            // written: entries flagged _Deleted_ are skipped, and each other entry shows as
            // "<_No_> <_Name_>".
            juce::StringArray numbers;

            if (auto root = readConfFile())
                if (auto* presets = root->getChildByName ("presets"))
                    for (auto* entry : presets->getChildIterator())
                        if (! ConfigFile::parseBool (entry->getStringAttribute ("_Deleted_")))
                            numbers.add (entry->getStringAttribute ("_No_") + " " + entry->getStringAttribute ("_Name_"));

            return numbers;
        }
    };
}

TEST_F (PresetActionsTest, CreateFillsTheFreeSlotsInOrderUntilNoneIsLeft)
{
    edit (width, 150.0);

    // The three factory presets take records 0 to 2, so the first free user slot is 3; in the
    // file, user entries are numbered from 1000.
    EXPECT_EQ (storeUserPreset ("Bass 1"), 3);
    EXPECT_EQ (storeUserPreset ("Bass 2"), 4);
    EXPECT_EQ (manager().records[4].name, "Bass 2");
    EXPECT_EQ (manager().records[0].getValue (width), 100.0);   // the edited factory preset is back as shipped
    EXPECT_EQ (parameter (width).getValue(), 150.0);            // the live state is what was stored

    storeUserPreset ("Bass 3");
    storeUserPreset ("Bass 4");
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 Bass 1", "1001 Bass 2", "1002 Bass 3", "1003 Bass 4" }));

    const auto result = PresetActions::createUserPreset (*controller, "Bass 5");
    EXPECT_TRUE (result.refusal.startsWith ("All user preset slots are in use")) << result.refusal;
    // With all four user slots, 3 to 6, in use, the fifth create is refused, and the last stored
    // preset, 6, stays current.
    EXPECT_EQ (manager().currentPreset, 6);
}

TEST_F (PresetActionsTest, DeleteReturnsToThePresetTheUserCameFromAndKeepsOnlyItsSteps)
{
    // Start on 1: choose user preset 4, edit, choose 2, edit, choose 4, edit, delete 4.
    for (const auto* name : { "U1", "U2" })
        storeUserPreset (name);

    {
        const juce::ScopedLock sl (controller->getMutex());
        // Selected directly on the manager under the controller's mutex. The compact after it
        // leaves nothing to undo, so the walk below starts from an empty history.
        manager().selectRecord (1);
    }

    history().compact();
    ASSERT_EQ (history().getNumUndoable(), 0);

    controller->selectPreset (4);
    edit (freq, 300.0);
    controller->selectPreset (2);
    edit (mix, 50.0);
    controller->selectPreset (4);
    edit (width, 20.0);

    // Steps that touch preset 4 go, and the switches 1 → 4 → 2 collapse into one preset change
    // from 1 to 2. The current preset becomes 2, the one used before 4 was chosen last.
    ASSERT_TRUE (PresetActions::deleteUserPreset (*controller, target (4)).ran());

    EXPECT_EQ (manager().currentPreset, 2);
    EXPECT_FALSE (manager().records[4].stored);
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 U1" }));
    EXPECT_EQ (kindsOfUndoableSteps(), juce::Array<int> ({ UndoStep::presetChange, UndoStep::parameterChange }));

    EXPECT_EQ (parameter (mix).getValue(), 50.0);
    controller->undo();
    EXPECT_EQ (parameter (mix).getValue(), 100.0);
    EXPECT_EQ (manager().currentPreset, 2);
    controller->undo();
    EXPECT_EQ (manager().currentPreset, 1);
    EXPECT_FALSE (history().canUndo());
}

TEST_F (PresetActionsTest, DeleteWithAnEmptyHistorySelectsPreset0)
{
    // The compact drops the store's own step, so the delete finds no earlier preset in the
    // history.
    const auto slot = storeUserPreset ("Only");
    history().compact();

    ASSERT_TRUE (PresetActions::deleteUserPreset (*controller, target (slot)).ran());
    EXPECT_EQ (manager().currentPreset, 0);
    EXPECT_FALSE (history().canUndo());
    EXPECT_TRUE (liveEntries().isEmpty());
}

TEST_F (PresetActionsTest, StoreAndRevertTheDefault)
{
    storeUserPreset ("Mine");
    edit (freq, 321.0);

    ASSERT_TRUE (PresetActions::storeLiveStateAsDefault (*controller, target (0)).ran());
    EXPECT_EQ (manager().currentPreset, 0);
    EXPECT_TRUE (manager().records[0].stored);
    EXPECT_EQ (manager().records[0].name, "Default");
    EXPECT_EQ (manager().records[0].getValue (freq), 321.0);
    EXPECT_EQ (parameter (freq).getValue(), 321.0);
    // Entries keep file order: the user entry written first stays ahead of the default's entry
    // number 1.
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 Mine", "1 Default" }));

    const auto stepsBefore = history().getNumUndoable();
    ASSERT_TRUE (PresetActions::revertDefaultPreset (*controller, target (0)).ran());
    EXPECT_EQ (manager().currentPreset, 0);
    EXPECT_FALSE (manager().records[0].stored);
    // 100 is the shipped default's freq, back once the stored default is removed.
    EXPECT_EQ (parameter (freq).getValue(), 100.0);
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 Mine" }));
    // The revert adds exactly one step, which the undo below takes back.
    EXPECT_EQ (history().getNumUndoable(), stepsBefore + 1);

    // The revert is one undo step back to the stored default's values.
    controller->undo();
    EXPECT_EQ (parameter (freq).getValue(), 321.0);
}

TEST_F (PresetActionsTest, RevertingADefaultThatWasNeverStoredNeedsNoFile)
{
    edit (freq, 300.0);
    // A single edit writes no file, and reverting a default that was never stored must not create
    // one.
    ASSERT_FALSE (getConfFile().exists());

    EXPECT_TRUE (PresetActions::revertDefaultPreset (*controller, target (0)).ran());
    EXPECT_EQ (parameter (freq).getValue(), 100.0);
    EXPECT_FALSE (getConfFile().exists());
}

TEST_F (PresetActionsTest, OverwriteRenamesOnlyWhenTheNameDiffers)
{
    const auto slot = storeUserPreset ("Keys");
    edit (mix, 30.0);

    // Same name: the new mix of 30 is written, but renamed stays false.
    const auto same = PresetActions::overwriteUserPreset (*controller, target (slot), "Keys");
    EXPECT_TRUE (same.ran());
    EXPECT_FALSE (same.renamed);
    EXPECT_EQ (manager().records[(size_t) slot].getValue (mix), 30.0);

    const auto renamed = PresetActions::overwriteUserPreset (*controller, target (slot), "Keys Soft");
    EXPECT_TRUE (renamed.renamed);
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 Keys Soft" }));
}

TEST_F (PresetActionsTest, AnotherPresetBecameCurrentMeanwhileChangesNothing)
{
    const auto first = storeUserPreset ("First");
    const auto second = storeUserPreset ("Second");
    ASSERT_EQ (manager().currentPreset, second);
    const auto steps = history().getNumUndoable();

    // Both targets are taken for first while second is current, so each action refuses instead of
    // acting on a preset that is no longer current, and neither file, current preset nor history
    // changes.
    const auto overwrite = PresetActions::overwriteUserPreset (*controller, target (first), "Renamed");
    const auto remove = PresetActions::deleteUserPreset (*controller, target (first));

    for (const auto& result : { overwrite, remove })
        EXPECT_TRUE (result.refusal.contains ("the host switched to another preset")) << result.refusal;

    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1000 First", "1001 Second" }));
    EXPECT_EQ (manager().currentPreset, second);
    EXPECT_EQ (history().getNumUndoable(), steps);
}

/** Root writes whatever the permissions say: these skip themselves there
    and run again as nobody (see tests/CMakeLists.txt). */
struct UnprivilegedPresetActions : PresetActionsTest
{
    void SetUp() override
    {
        // geteuid() of 0 is root, whose writes ignore the folder's mode bits.
        if (geteuid() == 0)
            GTEST_SKIP() << "runs as root, where permissions do not bite; the unprivileged run covers it";

        PresetActionsTest::SetUp();
    }
};

TEST_F (UnprivilegedPresetActions, AWriteThatFailsChangesNothingAndSaysWhy)
{
    const auto slot = storeUserPreset ("Stored");
    // The default is stored first, so the revert below has an entry to remove; the edit after
    // selecting the slot gives the overwrite unsaved values.
    ASSERT_TRUE (PresetActions::storeLiveStateAsDefault (*controller, target (0)).ran());
    controller->selectPreset (slot);
    edit (width, 33.0);

    // Files are replaced through a new file beside them: a read-only folder refuses every write.
    const juce::File folder (getDataFolder ({}));
    const auto fileText = getConfFile().loadFileAsString();
    // Asserted: if chmod failed, the writes would succeed and every check below would fail for the
    // wrong reason.
    ASSERT_EQ (chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);

    // Everything an action could change in memory: the current preset, the undo count, each
    // record's name with * when stored, and every parameter value.
    struct Snapshot
    {
        int current, undoable;
        juce::StringArray names;
        std::vector<double> values;
        bool operator== (const Snapshot& o) const { return current == o.current && undoable == o.undoable && names == o.names && values == o.values; }
    };

    const auto snapshot = [this]
    {
        Snapshot s { manager().currentPreset, history().getNumUndoable(), {}, {} };

        for (const auto& record : manager().records)
            s.names.add (record.name + (record.stored ? "*" : ""));

        for (int i = 0; i < numParameters; ++i)
            s.values.push_back (parameter (i).getValue());

        return s;
    };

    const std::pair<const char*, std::function<PresetActions::Result()>> actions[] = {
        { "create",          [this] { return PresetActions::createUserPreset (*controller, "New"); } },
        { "overwrite",       [this, slot] { return PresetActions::overwriteUserPreset (*controller, target (slot), "Other Name"); } },
        { "delete",          [this, slot] { return PresetActions::deleteUserPreset (*controller, target (slot)); } },
        { "store default",   [this] { return PresetActions::storeLiveStateAsDefault (*controller, target (0)); } },
        { "revert default",  [this] { return PresetActions::revertDefaultPreset (*controller, target (0)); } },
    };

    for (const auto& [name, action] : actions)
    {
        const auto before = snapshot();
        const auto result = action();

        // Each of the five actions must write the file, so each ends with the same reason and
        // leaves memory and file untouched.
        EXPECT_TRUE (result.refusal.endsWith ("the user preset file cannot be written.")) << name << ": " << result.refusal;
        EXPECT_TRUE (snapshot() == before) << name;
        EXPECT_EQ (getConfFile().loadFileAsString(), fileText) << name;
    }

    // The folder gets its write permission back, since files in a folder without it cannot be
    // deleted.
    chmod (folder.getFullPathName().toRawUTF8(), 0755);
}

//==============================================================================
TEST_F (PresetActionsTest, PreviousAndNextSkipEmptySlotsAndLeaveNoStepWhenNothingIsThere)
{
    // With record 5 stored and 3 and 4 empty, the walk from 0 runs 1, 2, then jumps to 5, and one
    // step back from 5 lands on 2.
    manager().records[5].stored = true;   // user slots 3 and 4 are empty
    const auto steps = history().getNumUndoable();

    EXPECT_FALSE (PresetActions::stepPreset (*controller, -1));   // on the first preset
    EXPECT_EQ (history().getNumUndoable(), steps);

    struct Step { int direction; int expected; };
    const Step walk[] = { { 1, 1 }, { 1, 2 }, { 1, 5 }, { -1, 2 } };

    for (const auto& s : walk)
    {
        EXPECT_TRUE (PresetActions::stepPreset (*controller, s.direction));
        EXPECT_EQ (manager().currentPreset, s.expected);
    }

    // selectPreset itself may add a step, so the count is taken after it.
    controller->selectPreset (5);
    const auto before = history().getNumUndoable();
    EXPECT_FALSE (PresetActions::stepPreset (*controller, 1));   // nothing stored after the last one
    EXPECT_EQ (history().getNumUndoable(), before);
    EXPECT_EQ (manager().currentPreset, 5);
}

TEST_F (PresetActionsTest, SwitchLoadsEveryValueAndDefaultOfTheOtherState)
{
    // Unlinked, so B keeps its own values, defaults and extra attributes instead of following A.
    manager().abLinked = false;
    auto& b = manager().stateB;
    b.setValue (freq, 250.0);
    b.setDefault (freq, 240.0);
    b.setValue (analyser, 0.0);      // a parameter that presets do not set
    b.extraAttributes = { { "colour", "blue" } };

    // Switching to B loads its values, its defaults (freq's 240) and its extra attributes into the
    // live state, as one abSwitch step.
    PresetActions::switchABState (*controller);

    EXPECT_EQ (manager().activeState, 1);
    EXPECT_EQ (parameter (freq).getValue(), 250.0);
    EXPECT_EQ (parameter (freq).getDefault(), 240.0);
    EXPECT_EQ (parameter (analyser).getValue(), 0.0);
    EXPECT_EQ (manager().extraAttributes, (ParamManager::AttributeMap { { "colour", "blue" } }));
    EXPECT_EQ (history().getStepBeforePosition()->kind, UndoStep::abSwitch);
}

TEST_F (PresetActionsTest, TheFirstCopyRecordsTheLinkOnlyAndUnlinks)
{
    ASSERT_TRUE (manager().abLinked);
    edit (mix, 40.0);

    // While linked, the first copy records only the link (abLinked true, no values) and unlinks,
    // leaving A and B equal, mix 40 included.
    PresetActions::copyABState (*controller, true);

    const auto* step = history().getStepBeforePosition();
    ASSERT_NE (step, nullptr);
    EXPECT_EQ (step->kind, UndoStep::copyAToB);
    EXPECT_TRUE (step->abLinked);
    EXPECT_TRUE (step->values.empty());
    EXPECT_FALSE (manager().abLinked);
    EXPECT_TRUE (controller->abStatesEqual);
    EXPECT_EQ (manager().stateB.getValue (mix), 40.0);
}

TEST_F (PresetActionsTest, CopyIntoTheActiveStateLoadsItAndUndoBringsBackItsEdits)
{
    PresetActions::copyABState (*controller, true);        // unlinked, A and B alike
    PresetActions::switchABState (*controller);            // B is live
    manager().stateA.setValue (width, 10.0);
    edit (width, 190.0);                                   // an edit on B not captured yet

    // B is live with an edit of 190 not yet captured, and A holds 10: copying A into B loads 10
    // live, and the undo brings back 190.
    PresetActions::copyABState (*controller, true);
    EXPECT_EQ (parameter (width).getValue(), 10.0);

    controller->undo();
    EXPECT_EQ (parameter (width).getValue(), 190.0);

    // While A is live, copying into B changes no parameter.
    PresetActions::switchABState (*controller);
    // With A live, stateA is changed behind the parameters' back, so a copy into B has a value
    // that differs from the live one and could show up if it were loaded.
    const auto live = parameter (width).getValue();
    manager().stateA.setValue (width, 77.0);
    PresetActions::copyABState (*controller, true);
    EXPECT_EQ (parameter (width).getValue(), live);
}

TEST_F (PresetActionsTest, UndoImmediatelyFollowedByRedoGivesBackTheStateAndTheHistory)
{
    // Applied in order, each on top of the last, so "edit B" and "copy B" run while B is live
    // after "switch".
    const std::pair<const char*, std::function<void()>> actions[] = {
        { "preset",  [this] { PresetActions::stepPreset (*controller, 1); } },
        { "edit",    [this] { edit (freq, 222.0); } },
        { "copy",    [this] { PresetActions::copyABState (*controller, false); } },
        { "switch",  [this] { PresetActions::switchABState (*controller); } },
        { "edit B",  [this] { edit (width, 44.0); } },
        { "copy B",  [this] { PresetActions::copyABState (*controller, false); } },
    };

    // A fingerprint of the state: current preset, active state, link flag, history position, every
    // parameter value and the kinds of the undoable steps.
    const auto state = [this]
    {
        juce::StringArray s { juce::String (manager().currentPreset), juce::String (manager().activeState),
                              juce::String ((int) manager().abLinked), juce::String (history().getPosition()) };

        for (int i = 0; i < numParameters; ++i)
            s.add (juce::String (parameter (i).getValue()));

        for (auto kind : kindsOfUndoableSteps())
            s.add ("step " + juce::String (kind));

        return s;
    };

    for (const auto& [name, action] : actions)
    {
        action();
        const auto before = state();

        // Asserted, since after a failed undo or redo, comparing the fingerprints would prove
        // nothing.
        ASSERT_TRUE (controller->undo()) << name;
        ASSERT_TRUE (controller->redo()) << name;
        EXPECT_EQ (state(), before) << name;
    }
}

TEST_F (PresetActionsTest, PreviousOrNextThatFindsNothingLeavesTheHistoryExactlyAsItWas)
{
    // Redo steps: a step pushed and dropped again would discard them.
    edit (width, 150.0);
    edit (width, 160.0);
    ASSERT_TRUE (controller->undo());
    ASSERT_TRUE (history().canRedo());

    // Two edits and one undo leave one undoable step and one redo; a step back from preset 0 finds
    // nothing, and both must stay.
    EXPECT_FALSE (PresetActions::stepPreset (*controller, -1));
    EXPECT_TRUE (history().canRedo());
    EXPECT_EQ (history().getNumUndoable(), 1);

    // A full history: the push would lose the oldest step.
    ASSERT_TRUE (controller->redo());

    constexpr auto capacity = ParamStateController::historyCapacity;

    // The history holds at most capacity - 1 undoable steps, so capacity edits on top of the
    // redone one leave it full.
    for (int i = 0; i < capacity; ++i)
        edit (mix, 10.0 + i % 50);

    ASSERT_EQ (history().getNumUndoable(), capacity - 1);
    // A push onto the full history would move the bottom, so an unchanged bottom shows that
    // nothing was pushed.
    const auto bottom = history().getBottom();

    EXPECT_FALSE (PresetActions::stepPreset (*controller, -1));
    EXPECT_EQ (history().getBottom(), bottom) << "the oldest step went";
    EXPECT_EQ (history().getNumUndoable(), capacity - 1);
}

TEST_F (PresetActionsTest, UndoingARevertOfTheDefaultGivesItsNameBackToPreset0Only)
{
    edit (freq, 321.0);
    ASSERT_TRUE (PresetActions::storeLiveStateAsDefault (*controller, target (0)).ran());
    const auto bass = storeUserPreset ("Bass");

    // The default is stored and Bass created after it, so the revert's undo has a default name to
    // restore next to another user record.
    ASSERT_TRUE (PresetActions::revertDefaultPreset (*controller, target (0)).ran());
    ASSERT_TRUE (controller->undo());

    EXPECT_EQ (manager().records[0].name, "Default");
    EXPECT_EQ (manager().records[(size_t) bass].name, "Bass");
    EXPECT_EQ (parameter (freq).getValue(), 321.0) << "the values before the revert";

    ASSERT_TRUE (controller->redo());
    EXPECT_EQ (manager().records[0].name, "Default");
    // The redo reverts again: freq returns to the shipped 100, and record 0 still carries the name
    // "Default".
    EXPECT_EQ (parameter (freq).getValue(), 100.0);

    // What a later store of the default writes keeps the default's name.
    ASSERT_TRUE (controller->undo());
    // Storing the default again after the undo writes entry 1 under the name "Default", still
    // ahead of Bass in the file.
    ASSERT_TRUE (PresetActions::storeLiveStateAsDefault (*controller, target (0)).ran());
    EXPECT_EQ (liveEntries(), juce::StringArray ({ "1 Default", "1000 Bass" }));
}
