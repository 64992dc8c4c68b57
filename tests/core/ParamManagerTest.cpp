/*
 * Checks PresetRecord's index bounds and copying, then ParamManager through the PresetFileTest
 * fixture. Managers are built with factory and user slot counts and initialised from a factory
 * list. The tests change the live parameters, the records and the A/B states, then check what
 * capturing, applying, reverting and selecting do to them.
 */
#include "tests/core/PresetTestSupport.h"

#include <cmath>

using namespace TestProduct;

TEST (PresetRecord, IndexesBeyondTheCountReadZeroAndIgnoreWrites)
{
    // With a count of 2, only indexes 0 and 1 exist: writes elsewhere are dropped and reads give
    // 0.
    PresetRecord record (2);
    record.setValue (1, 4.0);
    record.setValue (2, 9.0);
    record.setDefault (-1, 9.0);
    record.setChanged (5, true);

    EXPECT_EQ (record.getValue (1), 4.0);
    EXPECT_EQ (record.getValue (2), 0.0);
    EXPECT_EQ (record.getDefault (-1), 0.0);
    EXPECT_FALSE (record.isChanged (5));
}

TEST (PresetRecord, AssignmentKeepsTheTargetsCountAndPartialMark)
{
    PresetRecord source (4), target (2);
    source.setValue (1, 7.0);
    source.setValue (3, 8.0);
    source.name = "Source";
    source.stored = true;
    source.partial = true;
    source.extraAttributes["k"] = "v";

    // Assignment copies only as many values as the target holds, 2 here, so value 3 is lost, and
    // partial is not copied; the copy constructor takes both the count and the partial mark.
    target = source;

    EXPECT_EQ (target.getCount(), 2);
    EXPECT_FALSE (target.partial);
    EXPECT_EQ (target.getValue (1), 7.0);
    EXPECT_EQ (target.getValue (3), 0.0);
    EXPECT_EQ (target.name, "Source");
    EXPECT_TRUE (target.stored);
    EXPECT_EQ (target.extraAttributes, source.extraAttributes);

    const PresetRecord copy (source);
    EXPECT_TRUE (copy.partial);
    EXPECT_EQ (copy.getCount(), 4);
}

TEST_F (PresetFileTest, InitialiseNamesTheRecordsAndReadsTheFactoryList)
{
    // Seven records, which the names below show as three factory and four user slots.
    const auto manager = makeManager (3, 4);
    manager->initialise (factoryPresets);

    const char* names[] = { "Default", "Wide", "Narrow", "USER001", "USER002", "USER003", "USER004" };

    for (int r = 0; r < 7; ++r)
    {
        EXPECT_EQ (manager->records[(size_t) r].name, names[r]) << r;
        // Only records read from the factory list are marked stored, and startupRecords holds the
        // same names.
        EXPECT_EQ (manager->records[(size_t) r].stored, r < 3) << r;
        EXPECT_EQ (manager->startupRecords[(size_t) r].name, names[r]) << r;
    }

    EXPECT_TRUE (manager->currentIndexChanged);
    EXPECT_TRUE (manager->namesChanged);
    EXPECT_TRUE (manager->abLinked);
    EXPECT_EQ (manager->currentPreset, 0);

    // Values on the preset itself or in its BrisvaneLabs child; defaults are the record's own values.
    EXPECT_EQ (manager->records[1].getValue (freq), 200.0);
    EXPECT_EQ (manager->records[1].getDefault (width), 180.0);
    EXPECT_EQ (manager->records[2].getValue (width), 40.0);
    // freq reads 100 while record 1 holds 200, so the manager applied the current preset, 0.
    EXPECT_EQ (manager->getParameter (freq).getValue(), 100.0);
}

TEST_F (PresetFileTest, InitialiseWithoutAFactoryListGivesGeneratedNames)
{
    const auto manager = makeManager (8, 2);
    // Unparseable text leaves the factory records unstored with generated names: record 7 becomes
    // PRST007, while user slots count from USER001.
    manager->initialise ("not xml at all");

    EXPECT_EQ (manager->records[0].name, "Default");
    EXPECT_EQ (manager->records[7].name, "PRST007");
    EXPECT_EQ (manager->records[8].name, "USER001");
    EXPECT_EQ (manager->records[9].name, "USER002");
    EXPECT_FALSE (manager->records[7].stored);
}

TEST_F (PresetFileTest, SlotNumbersMapToRecords)
{
    const auto manager = makeManager (8, 30);

    // Factory records are numbered from 1 and user records from 1000. With 8 factory records,
    // record 8 is 1000 and record 37, the last of the 30 user slots, is 1029.
    const std::pair<int, int> recordToNumber[] = { { 0, 1 }, { 7, 8 }, { 8, 1000 }, { 37, 1029 } };

    for (const auto& [record, number] : recordToNumber)
    {
        EXPECT_EQ (manager->getSlotNumber (record), number);
        EXPECT_EQ (manager->getRecordIndexForSlotNumber (number), record);
    }

    // Numbers outside both ranges map to -1, including 999 between the ranges and 1030 just past
    // the end.
    for (int number : { 0, -3, 1030, 999, 5000 })
        EXPECT_EQ (manager->getRecordIndexForSlotNumber (number), -1) << number;
}

TEST_F (PresetFileTest, LinkedStatesBothFollowTheLiveState)
{
    const auto manager = makeInitialisedManager();
    manager->getParameter (mix).setValue (true, 33.0);
    // While linked, capturing writes the live values into both A and B.
    manager->capturePresetValues();

    EXPECT_EQ (manager->stateA.getValue (mix), 33.0);
    EXPECT_EQ (manager->stateB.getValue (mix), 33.0);
    EXPECT_TRUE (manager->equalsOtherABState());

    // Unlinked, only stateA follows the live value, so stateB keeps 33 and the states differ.
    manager->abLinked = false;
    manager->getParameter (mix).setValue (true, 44.0);
    manager->capturePresetValues();

    EXPECT_EQ (manager->stateA.getValue (mix), 44.0);
    EXPECT_EQ (manager->stateB.getValue (mix), 33.0);
    EXPECT_FALSE (manager->equalsOtherABState());
}

TEST_F (PresetFileTest, PartialRecordSetsOnlyItsParametersAndKeepsOtherAttributes)
{
    const auto manager = makeInitialisedManager();
    manager->extraAttributes = { { "colour", "red" }, { "shape", "round" } };

    // A partial record sets only the values marked changed, width here, and merges its extra
    // attributes over the manager's; a full record replaces the map.
    PresetRecord record (numParameters);
    record.partial = true;

    for (int i = 0; i < numParameters; ++i)
        record.setValue (i, 1.0);

    record.setChanged (width, true);
    record.extraAttributes = { { "shape", "square" } };

    const auto before = manager->getParameter (mix).getValue();
    manager->applyPresetRecord (record);

    EXPECT_EQ (manager->getParameter (width).getValue(), 1.0);
    EXPECT_EQ (manager->getParameter (mix).getValue(), before);
    EXPECT_EQ (manager->extraAttributes, (ParamManager::AttributeMap { { "colour", "red" }, { "shape", "square" } }));

    record.partial = false;
    manager->applyPresetRecord (record);
    EXPECT_EQ (manager->extraAttributes, record.extraAttributes);
}

TEST_F (PresetFileTest, NotSetByPresetsIsSkippedOnlyWhenAPresetIsApplied)
{
    const auto manager = makeInitialisedManager();
    auto& analyserParameter = manager->getParameter (analyser);

    EXPECT_EQ (analyserParameter.getValue(), 1.0); // first application sets every parameter

    // Applying a record whose analyser is 0 leaves the parameter at 1.
    manager->records[0].setValue (analyser, 0.0);
    manager->applyPresetRecord (manager->records[0]);
    EXPECT_EQ (analyserParameter.getValue(), 1.0);

    analyserParameter.setValue (true, 0.0);
    // Revert, unlike applying a record, does set it: the live 0 goes back to 1.
    manager->revertCurrentPreset();
    EXPECT_EQ (analyserParameter.getValue(), 1.0);
}

TEST_F (PresetFileTest, RevertClearsTheStoredMarkOfUserSlotsAndTheDefaultOnly)
{
    const auto manager = makeInitialisedManager();

    // Records 0 and 4 lose the stored mark while 1 and 2 keep it. Every revert restores the
    // startup name and raises namesChanged.
    const std::pair<int, bool> cases[] = { { 0, false }, { 1, true }, { 2, true }, { 4, false } };

    for (const auto& [recordIndex, storedAfter] : cases)
    {
        manager->currentPreset = recordIndex;
        manager->records[(size_t) recordIndex].stored = true;
        manager->records[(size_t) recordIndex].name = "renamed";
        manager->namesChanged = false;

        manager->revertCurrentPreset();

        EXPECT_EQ (manager->records[(size_t) recordIndex].stored, storedAfter) << recordIndex;
        EXPECT_EQ (manager->records[(size_t) recordIndex].name, manager->startupRecords[(size_t) recordIndex].name);
        EXPECT_TRUE (manager->namesChanged);
    }
}

TEST_F (PresetFileTest, ModifiedTestSeesNamesValuesAttributesAndNaN)
{
    const auto manager = makeInitialisedManager();
    EXPECT_FALSE (manager->isCurrentPresetModified());

    manager->records[0].name = "Renamed";
    EXPECT_TRUE (manager->isCurrentPresetModified());
    manager->records[0].name = "Default";

    manager->extraAttributes["colour"] = "red";
    EXPECT_TRUE (manager->isCurrentPresetModified());
    manager->extraAttributes.clear();

    manager->getParameter (analyser).setValue (true, 0.0); // every parameter takes part
    EXPECT_TRUE (manager->isCurrentPresetModified());
    manager->getParameter (analyser).setValue (true, 1.0);
    EXPECT_FALSE (manager->isCurrentPresetModified());

    manager->capturePresetValues();
    // A NaN in stateB counts as a difference between the states.
    manager->stateB.setValue (mix, std::nan (""));
    EXPECT_FALSE (manager->equalsOtherABState());
}

TEST_F (PresetFileTest, SelectRecordCapturesAppliesAndIgnoresBadIndexes)
{
    const auto manager = makeInitialisedManager();
    manager->currentIndexChanged = false;
    manager->getParameter (mix).setValue (true, 12.0);

    // selectRecord first captures the live value 12 into the current record 0, then applies record
    // 1, whose freq is 200.
    manager->selectRecord (1);

    EXPECT_EQ (manager->records[0].getValue (mix), 12.0);
    EXPECT_EQ (manager->getParameter (freq).getValue(), 200.0);
    EXPECT_EQ (manager->currentPreset, 1);
    EXPECT_TRUE (manager->currentIndexChanged);
    EXPECT_TRUE (manager->presetChosen);

    // Indexes outside the records leave currentPreset at 1.
    for (int bad : { -1, 7, 1000 })
    {
        manager->selectRecord (bad);
        EXPECT_EQ (manager->currentPreset, 1);
    }
}
