/*
 * Tests EditUndoRecorder::record, which folds parameter edits into the undo history. Edits close
 * in time extend the newest edit step rather than adding a new one. record returns true only when
 * it adds a step.
 */
#include <gtest/gtest.h>

#include "core/EditUndoRecorder.h"

namespace
{
struct EditUndoRecorderTest : public ::testing::Test
{
    UndoHistory history { 256, 4 };

    // previous is the normalised value before this edit; now is a millisecond count.
    bool edit (int index, float previous, juce::uint32 now)
    {
        return EditUndoRecorder::record (history, index, previous, now);
    }
};
} // namespace

TEST_F (EditUndoRecorderTest, OneParameterWithinASecondStaysOneStep)
{
    EXPECT_TRUE (edit (1, 0.1f, 1000));
    EXPECT_FALSE (edit (1, 0.2f, 1030));
    EXPECT_FALSE (edit (1, 0.3f, 1230));
    // From 1230 to 2229 is 999 ms, still under a second since the last edit, so the step goes on
    // and takes the new timestamp.
    EXPECT_FALSE (edit (1, 0.4f, 2229));

    ASSERT_EQ (history.getNumUndoable(), 1);
    const auto* step = history.getStepBeforePosition();
    EXPECT_EQ (step->kind, UndoStep::parameterChange);
    EXPECT_EQ (step->normalisedValue, 0.1f) << "undo must restore the value before the first edit";
    EXPECT_EQ (step->timestamp, 2229u);

    EXPECT_TRUE (edit (1, 0.5f, 3229)) << "a pause of a second starts a new step";
    EXPECT_EQ (history.getNumUndoable(), 2);
}

TEST_F (EditUndoRecorderTest, DifferentParametersMergeOnlyWithinTheBurstWindow)
{
    EXPECT_TRUE (edit (0, 0.25f, 5000));
    // 49 ms after the first edit, another parameter joins and the step becomes a group holding
    // both values from before the edits.
    EXPECT_FALSE (edit (2, 0.75f, 5049));

    ASSERT_EQ (history.getNumUndoable(), 1);
    const auto* group = history.getStepBeforePosition();
    EXPECT_EQ (group->kind, UndoStep::parameterGroup);
    EXPECT_EQ (group->parameterValues, (std::map<juce::int32, float> { { 0, 0.25f }, { 2, 0.75f } }));
    EXPECT_EQ (group->parameterIndex, 0);
    EXPECT_EQ (group->normalisedValue, 0.0f);

    EXPECT_FALSE (edit (2, 0.9f, 5300)) << "the group covers parameter 2, so it goes on";
    EXPECT_EQ (group->parameterValues.at (2), 0.75f);

    // Only 200 ms after the last edit, yet too late for a parameter the group does not cover.
    EXPECT_TRUE (edit (3, 0.5f, 5500)) << "another parameter after the burst window is a new step";
    EXPECT_EQ (history.getNumUndoable(), 2);
}

TEST_F (EditUndoRecorderTest, OnlyEditStepsAbsorbEdits)
{
    history.pushPresetChange (0);
    // The preset step is dated 10 ms before the edit, so only its kind keeps the edit out.
    history.getStepBeforePosition()->timestamp = 100;

    EXPECT_TRUE (edit (1, 0.5f, 110));
    EXPECT_EQ (history.getNumUndoable(), 2);
}

TEST_F (EditUndoRecorderTest, ElapsedTimeSurvivesTheCounterWrapping)
{
    EXPECT_TRUE (edit (1, 0.1f, 0xFFFFFFF0u));
    // As unsigned 32-bit numbers, 0x10 minus 0xFFFFFFF0 is 0x20, or 32 ms, shorter than the 49 ms
    // gap that grouped in the test before.
    EXPECT_FALSE (edit (2, 0.2f, 0x10u));
    EXPECT_EQ (history.getStepBeforePosition()->kind, UndoStep::parameterGroup);
}
