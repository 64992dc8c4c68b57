/*
 * Tests how the controller applies, inverts, undoes and redoes UndoStep entries, and how
 * describeUndoStep words them, on the fixture product. Some tests push a step into the
 * controller's history and call undo or redo. Others build a bare step with makeStep and pass it
 * straight to applyStep or makeInverseStep. Each then checks the manager's live parameters, A/B
 * states and extra attributes. Descriptions are written from the step an undo would apply, so they
 * say what undoing restores ("back to", "Restore", "Revert").
 */
#include "tests/core/PresetTestSupport.h"

#include "core/UndoStepDescription.h"

using namespace TestProduct;

namespace
{
    struct UndoStepTest : public ControllerFixture
    {
        // Binds the fixture's controller so tests only pass the step.
        juce::String describe (const UndoStep& step) { return describeUndoStep (*controller, step); }
    };

    // Only kind is set and every other field keeps its default. The description cases rely on this
    // for the unlinked copy wording.
    UndoStep makeStep (int kind)
    {
        UndoStep step;
        step.kind = kind;
        return step;
    }
}

TEST_F (UndoStepTest, UndoThenRedoOfAParameterChange)
{
    // The step stores the value to return to and is pushed before the change, so undo applies
    // before. Redo then leaves a step holding before again.
    const auto before = parameter (mix).getValueNormalised();
    controller->getHistory().pushParameterChange (mix, before);
    parameter (mix).setValueNormalised (true, Parameter::ChangeAll, 0.25f);

    ASSERT_TRUE (controller->undo());
    EXPECT_EQ (parameter (mix).getValueNormalised(), before);
    EXPECT_TRUE (controller->historyChanged);

    ASSERT_TRUE (controller->redo());
    EXPECT_EQ (parameter (mix).getValueNormalised(), 0.25f);
    // After redo, the newest undoable step holds the pre-change value, so a further undo would
    // restore it.
    EXPECT_EQ (controller->getHistory().getStepBeforePosition()->normalisedValue, before);

    // Nothing is left to redo, so redo reports false rather than repeating the step.
    EXPECT_FALSE (controller->redo());
}

TEST_F (UndoStepTest, UndoOfAnABSwitchCapturesThenLoadsThePreviousState)
{
    // Unlinked A/B setup: A holds value 11 and default 12, B is active, and the live width is 99.
    manager().abLinked = false;
    manager().stateA.setValue (width, 11.0);
    manager().stateA.setDefault (width, 12.0);
    manager().activeState = 1;
    parameter (width).setValue (true, 99.0);

    auto step = makeStep (UndoStep::abSwitch);
    step.abSelection = 0;
    controller->getHistory().push (step);

    // Undoing a switch to A loads A's value and default into the live parameter and sets
    // activeState to 0. The step it leaves at position describes the way back to B.
    ASSERT_TRUE (controller->undo());
    EXPECT_EQ (manager().stateB.getValue (width), 99.0); // the live state went into B first
    EXPECT_EQ (parameter (width).getValue(), 11.0);
    EXPECT_EQ (parameter (width).getDefault(), 12.0);
    EXPECT_EQ (manager().activeState, 0);
    EXPECT_EQ (describe (*controller->getHistory().getStepAtPosition()), "Restore A/B back to B");
}

TEST_F (UndoStepTest, UndoOfACopyMadeWhileLinkedOnlyRelinks)
{
    manager().abLinked = false;
    // Linked copies produce the "Revert ... to initial state" wording.
    auto step = makeStep (UndoStep::copyAToB);
    step.abLinked = true;
    EXPECT_EQ (describe (step), "Revert A>B to initial state");

    const auto bBefore = manager().stateB.getValue (width);
    // Applying it only restores the link. B's width is compared with its earlier value to show
    // nothing was copied.
    controller->applyStep (step);

    EXPECT_TRUE (manager().abLinked);
    EXPECT_EQ (manager().stateB.getValue (width), bBefore);
}

TEST_F (UndoStepTest, UndoOfACopyRestoresTheOverwrittenState)
{
    manager().abLinked = false;
    manager().activeState = 0;

    auto copyToB = makeStep (UndoStep::copyAToB);
    copyToB.values.assign (numParameters, 3.0);
    copyToB.attributes = { { "colour", "blue" } };

    // The inverse of an unlinked copy carries one value per parameter and abLinked false.
    const auto inverse = controller->makeInverseStep (copyToB);
    EXPECT_FALSE (inverse.abLinked);
    EXPECT_EQ ((int) inverse.values.size(), numParameters);

    controller->applyStep (copyToB); // A active: the inactive B takes the values
    EXPECT_EQ (manager().stateB.getValue (width), 3.0);
    EXPECT_EQ (manager().stateB.extraAttributes, copyToB.attributes);
    // With A active, a copy into B must not touch the live width.
    EXPECT_NE (parameter (width).getValue(), 3.0);

    // Values 4.0 and green differ from the first step's 3.0 and blue, so each write can be told
    // apart.
    auto copyToA = makeStep (UndoStep::copyBToA);
    copyToA.values.assign (numParameters, 4.0);
    copyToA.attributes = { { "colour", "green" } };
    controller->applyStep (copyToA); // A active: the live state takes them

    EXPECT_EQ (parameter (width).getValue(), 4.0);
    EXPECT_EQ (manager().extraAttributes.at ("colour"), "green");
    EXPECT_EQ (describe (copyToA), "Restore overwritten values by copy B>A operation");
}

TEST_F (UndoStepTest, AttributeStepsRestoreAndRemoveKeys)
{
    manager().extraAttributes = { { "colour", "red" } };

    auto step = makeStep (UndoStep::attributeChange);
    step.attributes = { { "colour", "blue" }, { "shape", "" } };

    // The inverse takes the manager's current value for keys it has (colour: red). It takes an
    // empty string for keys it lacks (shape), and that empty string reads as "remove" in
    // descriptions.
    const auto inverse = controller->makeInverseStep (step);
    EXPECT_EQ (inverse.attributes, (std::map<juce::String, juce::String> { { "colour", "red" }, { "shape", "" } }));

    controller->applyStep (step);
    EXPECT_EQ (manager().extraAttributes.at ("colour"), "blue");
}

TEST_F (UndoStepTest, GroupStepRestoresEveryParameterItHolds)
{
    auto step = makeStep (UndoStep::parameterGroup);
    // Index 99 names no parameter. The two valid entries must still be set, and
    // Parameter::fallback must read 0.0 afterwards.
    step.parameterValues = { { mix, 0.1f }, { width, 0.2f }, { 99, 0.5f } };

    controller->applyStep (step);

    EXPECT_EQ (parameter (mix).getValueNormalised(), 0.1f);
    EXPECT_EQ (parameter (width).getValueNormalised(), 0.2f);
    EXPECT_EQ (Parameter::fallback.getValue(), 0.0);
}

TEST_F (UndoStepTest, Descriptions)
{
    auto parameterStep = makeStep (UndoStep::parameterChange);
    // Descriptions show the parameter's display text and unit. Normalised 0.0 on freq is expected
    // as "40.0 Hz", and 0.5 on width as "100".
    parameterStep.parameterIndex = freq;
    parameterStep.normalisedValue = 0.0f;

    auto unitless = makeStep (UndoStep::parameterChange);
    unitless.parameterIndex = width;
    unitless.normalisedValue = 0.5f;

    auto preset = makeStep (UndoStep::presetChange);
    preset.presetIndex = 2;

    auto revert = makeStep (UndoStep::presetRevert);
    revert.presetName = "Wide";

    auto switchToA = makeStep (UndoStep::abSwitch);
    auto copyB = makeStep (UndoStep::copyAToB);
    auto copyA = makeStep (UndoStep::copyBToA);
    // A linked copy gets the "Revert ... to initial state" text. The unlinked copyB gets "Restore
    // overwritten values".
    copyA.abLinked = true;

    auto rename = makeStep (UndoStep::presetRename);
    rename.presetName = "Old";

    auto group = makeStep (UndoStep::parameterGroup);
    // Width is written first, but the expected text lists Mix first: group entries are described
    // in index order.
    group.parameterValues = { { width, 1.0f }, { mix, 0.5f } };

    const std::pair<UndoStep, juce::String> cases[] =
    {
        { parameterStep, "Change \"Frequency\" parameter value back to 40.0 Hz" },
        { unitless, "Change \"width\" parameter value back to 100" },
        { preset, "Change the current preset back to \"Narrow\"" },
        { revert, "Restore \"Wide\" preset values" },
        { switchToA, "Restore A/B back to A" },
        { copyB, "Restore overwritten values by copy A>B operation" },
        { copyA, "Revert B>A to initial state" },
        { rename, "Restore the preset name back to \"Old\"" },
        { group, "Change \"Mix\" to 50.0 % and \"width\" to 200" },
        { makeStep (UndoStep::none), "" },
        { makeStep (42), "" },
    };

    // Kind none and an unknown kind such as 42 both describe as an empty string. The kind is
    // streamed to name the failing case.
    for (const auto& [step, expected] : cases)
        EXPECT_EQ (describe (step), expected) << step.kind;
}

TEST_F (UndoStepTest, LongDescriptionsAreCutOff)
{
    auto group = makeStep (UndoStep::parameterGroup);

    // Gives every parameter index an entry, so the text runs past what is shown.
    for (int i = 0; i < numParameters; ++i)
        group.parameterValues[i] = 0.0f;

    // The expected text lists six entries and ends with " <...>" to mark that more were cut.
    const juce::String sixEntries = "Change \"Frequency\" to 40.0 Hz and \"Mix\" to 0.0 % and \"Bypass\" to Off"
                                    " and \"width\" to 0 and \"analyser\" to 0 and \"secret\" to 0 <...>";
    EXPECT_EQ (describe (group), sixEntries);

    group.parameterValues[numParameters] = 0.0f; // a seventh: still six shown
    EXPECT_EQ (describe (group), sixEntries);

    auto attributes = makeStep (UndoStep::attributeChange);
    const juce::String fortyCharacters ("0123456789012345678901234567890123456789");
    // A 40-character value is shown as its first 32 characters plus "...", and a 31-character one
    // in full. An empty value becomes "remove". Only the first clause is capitalised.
    const juce::String thirtyOne = fortyCharacters.substring (0, 31);

    attributes.attributes = { { "a", fortyCharacters }, { "b", thirtyOne }, { "c", "" } };
    EXPECT_EQ (describe (attributes),
               "Set \"a\" parameter value back to \"" + fortyCharacters.substring (0, 32) + "...\""
               " and set \"b\" parameter value back to \"" + thirtyOne + "\""
               " and remove \"c\" parameter value");

    attributes.attributes = { { "a", "" } };
    EXPECT_EQ (describe (attributes), "Remove \"a\" parameter value");

    for (const char* key : { "b", "c", "d", "e", "f", "g", "h" })
        attributes.attributes[key] = "x";

    // With the eight keys a..h, the text ends after the entry for g with " <...>", so h is not
    // shown.
    EXPECT_TRUE (describe (attributes).endsWith ("and set \"g\" parameter value back to \"x\" <...>"));
}
