/*
 * Unit tests for Parameter and the fallback returned by ParamList. Each test builds a parameter
 * from constructor arguments and checks its value, default, rounding, text input and change bits
 * through the public getters. The per-observer change bits are the state most tests inspect:
 * setters raise some of them, and isChangePending, testAndClearChange and clearChange read or drop
 * them. makePercent gives a 0 to 100 range with default 50, so normalised 0.7 corresponds to plain
 * 70.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/ParamList.h"
#include "core/ParameterSubclasses.h"

namespace
{
    // Builds a one-decimal percent parameter on 0 to 100 with default 50; flags pass through so a
    // test can add Inverted or other options.
    Parameter makePercent (juce::uint32 flags = 0)
    {
        // Arguments in the order used throughout: name spec, key, unit, decimals, end texts,
        // flags, minimum, maximum, default.
        return { "mix|Mix", "", "%", 1, "", flags, 0.0, 100.0, 50.0 };
    }

    // Non-finite inputs that the refusal test feeds to every setter.
    constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<double>::infinity();
}

TEST (Parameter, NameShortNameAndKeyComeFromTheNameSpec)
{
    // The name is the text before the first '|' and the short name is everything after it, and an
    // empty key falls back to the whole spec; for example "a|b|c" gives name "a", short name "b|c"
    // and key "a|b|c".
    struct Case { const char* spec; const char* key; const char* name; const char* shortName; const char* expectedKey; };

    const Case cases[] = {
        { "freq|Frequency", "",    "freq", "Frequency", "freq|Frequency" },
        { "freq",           "",    "freq", "",          "freq" },
        { "|short",         "Key", "",     "short",     "Key" },
        { "a|b|c",          "",    "a",    "b|c",       "a|b|c" },
    };

    for (const auto& c : cases)
    {
        const Parameter p (c.spec, c.key, "", 0, "", 0, 0.0, 1.0, 0.0);
        EXPECT_EQ (p.getName(), c.name) << c.spec;
        EXPECT_EQ (p.getShortName(), c.shortName) << c.spec;
        // hasShortName must agree with whether the expected short name is non-empty, so a spec
        // without a bar such as "freq" reports none.
        EXPECT_EQ (p.hasShortName(), juce::String (c.shortName).isNotEmpty()) << c.spec;
        EXPECT_EQ (p.getKey(), c.expectedKey) << c.spec;
        EXPECT_EQ (p.getTypeName(), "Parameter");
    }
}

TEST (Parameter, DefaultOutsideTheRangeClampsOnlyTheValue)
{
    // The default 12 lies above the maximum 10: the value is expected to read back clamped to 10,
    // while the default and the initial default both keep 12.
    const Parameter p ("p", "", "", 1, "", 0, 0.0, 10.0, 12.0);
    EXPECT_EQ (p.getValue(), 10.0);
    EXPECT_EQ (p.getDefault(), 12.0);
    EXPECT_EQ (p.getInitialDefault(), 12.0);
}

TEST (Parameter, EqualValueWithoutForceRaisesNothingAndWithForceRaisesAllObservers)
{
    auto p = makePercent();
    // Setting the current value 50 without force still returns true but raises no bit; the same
    // call with force raises every observer bit.
    EXPECT_TRUE (p.setValue (false, 50.0));
    EXPECT_FALSE (p.isChangePending (0xFFFFFFFF));

    EXPECT_TRUE (p.setValue (true, 50.0));
    EXPECT_TRUE (p.testAndClearChange (Parameter::ChangeAll));
    EXPECT_FALSE (p.isChangePending (0xFFFFFFFF)); // nothing above the 16 observer bits

    p.setValue (false, 70.0);
    EXPECT_EQ (p.getValue(), 70.0);
    // 70 on a 0 to 100 range maps to 70 / 100 = 0.7 normalised.
    EXPECT_FLOAT_EQ (p.getValueNormalised(), 0.7f);
    EXPECT_TRUE (p.isChangePending (Parameter::ChangeAll));
}

TEST (Parameter, ChangeBitsAreTestedAndClearedPerObserver)
{
    auto p = makePercent();
    p.setChangePending (Parameter::ChangeDsp);

    // Testing ChangeEditor when only ChangeDsp is set returns false and leaves ChangeDsp in place;
    // isChangePending is true when any bit in its mask is set.
    EXPECT_FALSE (p.testAndClearChange (Parameter::ChangeEditor));
    EXPECT_TRUE (p.isChangePending (Parameter::ChangeDsp | Parameter::ChangeHost));

    p.setChangePending (Parameter::ChangeHost);
    // clearChange drops one observer's bit and leaves the others, so the Host bit survives for the
    // test-and-clear that follows.
    p.clearChange (Parameter::ChangeDsp);
    EXPECT_FALSE (p.isChangePending (Parameter::ChangeDsp));
    EXPECT_TRUE (p.testAndClearChange (Parameter::ChangeHost));
    EXPECT_FALSE (p.isChangePending (Parameter::ChangeAll));
}

TEST (Parameter, SteppedMoveWithinTheSameStepStoresButRaisesNothing)
{
    // Boolean on 0 to 1: normalised 0.3 is stored as plain 0.3 but still reads as step 0, so no
    // bit is raised; 0.6 moves it to step 1 and raises them.
    BooleanParameter p ("bypass", "", "", 0, "Off|On", 0, 0.0, 1.0, 0.0);

    EXPECT_TRUE (p.setValueNormalised (false, Parameter::ChangeAll, 0.3f));
    EXPECT_DOUBLE_EQ (p.getValue(), 0.3f);
    EXPECT_EQ (p.getValueInt(), 0);
    EXPECT_FALSE (p.isChangePending (Parameter::ChangeAll));

    p.setValueNormalised (false, Parameter::ChangeAll, 0.6f);
    EXPECT_TRUE (p.isChangePending (Parameter::ChangeAll));
    EXPECT_TRUE (p.getValueBool());
}

TEST (Parameter, NormalisedValueBeyondOneIsStoredButReadClamped)
{
    auto p = makePercent();
    // 1.5 normalised would be 150 on this range; the reads are expected to give 100 and 1.0.
    p.setValueNormalised (true, Parameter::ChangeAll, 1.5f);
    EXPECT_EQ (p.getValue(), 100.0);
    EXPECT_EQ (p.getValueNormalised(), 1.0f);
}

TEST (Parameter, NarrowerMaskRaisesOnlyThoseBits)
{
    auto p = makePercent();
    // Even with force, only the bits in the given mask are raised.
    p.setValueNormalised (true, Parameter::ChangeDsp, 0.2f);
    EXPECT_TRUE (p.isChangePending (Parameter::ChangeDsp));
    EXPECT_FALSE (p.isChangePending (Parameter::ChangeEditor | Parameter::ChangeHost));
}

TEST (Parameter, InvertedMappingRunsFromMaximumToMinimum)
{
    // With Inverted the mapping runs backwards, so normalised 0.25 gives 100 - 0.25 × 100 = 75.
    const auto p = makePercent (Parameter::Inverted);
    EXPECT_EQ (p.toNormalised (0.0), 1.0f);
    EXPECT_EQ (p.toNormalised (100.0), 0.0f);
    EXPECT_EQ (p.toPlain (0.0f), 100.0);
    EXPECT_DOUBLE_EQ (p.toPlain (0.25f), 75.0);
}

TEST (Parameter, RoundingIsHalfUpToTheDecimals)
{
    struct Case { int decimals; juce::uint32 flags; double in, out; };

    // Half-up means ties go towards plus infinity: -3.25 becomes -3.2 and -2.5 becomes -2.0, while
    // 2.5 becomes 3.0. NoRounding returns the input untouched.
    const Case cases[] = {
        { 1, 0, -3.25, -3.2 },
        { 1, 0, 0.25, 0.3 },
        { 0, 0, -2.5, -2.0 },
        { 0, 0, 2.5, 3.0 },
        { 1, Parameter::NoRounding, -3.25, -3.25 },
    };

    for (const auto& c : cases)
    {
        const Parameter p ("p", "", "", c.decimals, "", c.flags, -10.0, 10.0, 0.0);
        EXPECT_DOUBLE_EQ (p.roundToDecimals (c.in), c.out) << c.in << " at " << c.decimals;
    }

    const Parameter noRounding ("p", "", "", 1, "", Parameter::NoRounding, -10.0, 10.0, 0.0);
    // roundToGivenDecimals also honours NoRounding, so 1.7 at zero decimals stays 1.7.
    EXPECT_EQ (noRounding.roundToGivenDecimals (0, 1.7), 1.7);
}

TEST (Parameter, SetDefaultRaisesOnlyChangeDefaultAndOnlyOnAChange)
{
    auto p = makePercent();
    // Setting the same default raises nothing; a real change raises only ChangeDefault and leaves
    // the initial default at 50.
    p.setDefault (50.0);
    EXPECT_FALSE (p.isChangePending (0xFFFFFFFF));

    p.setDefault (20.0);
    EXPECT_EQ (p.getDefault(), 20.0);
    EXPECT_EQ (p.getInitialDefault(), 50.0);
    EXPECT_TRUE (p.testAndClearChange (Parameter::ChangeDefault));
    EXPECT_FALSE (p.isChangePending (0xFFFFFFFF));
}

TEST (Parameter, SetRangeKeepsValueAndRaisesNothing)
{
    auto p = makePercent();
    // Narrowing the range stores no new value and raises no bit; the stored 50 is expected to read
    // as the new maximum 40.
    p.setRange (0.0, 40.0);
    EXPECT_EQ (p.getMaximum(), 40.0);
    EXPECT_EQ (p.getValue(), 40.0); // clamped on read
    EXPECT_FALSE (p.isChangePending (0xFFFFFFFF));
}

TEST (Parameter, NonFiniteValuesAreRefusedAndKeepTheValue)
{
    auto p = makePercent();

    // NaN and both infinities are refused by each setter. setDefault returns nothing, so its
    // refusal shows only in the default staying 50 further down.
    for (auto bad : { notANumber, inf, -inf })
    {
        EXPECT_FALSE (p.setValue (true, bad));
        EXPECT_FALSE (p.setValueNormalised (true, Parameter::ChangeAll, (float) bad));
        p.setDefault (bad);
    }

    // Texts that parse to non-finite numbers, including overflowing exponents such as 1e400, are
    // refused as well.
    for (auto text : { "nan", "NaN", "inf", "-inf", "infinity", "1e400", "-1e999" })
        EXPECT_FALSE (p.setValueFromText (text)) << text;

    EXPECT_EQ (p.getValue(), 50.0);
    EXPECT_EQ (p.getDefault(), 50.0);
    EXPECT_FLOAT_EQ (p.getValueNormalised(), 0.5f);
    EXPECT_FALSE (p.isChangePending (0xFFFFFFFF));
}

TEST (Parameter, FallbackIsNamedInvalidAndCannotBeWritten)
{
    // With two parameters, indexes -1 and 2 are both out of range, and both are expected to return
    // the same fallback object.
    const ParamList list (2);
    auto& fallback = list.getParameter (-1);

    EXPECT_EQ (&fallback, &list.getParameter (2));
    EXPECT_EQ (fallback.getName(), "invalid");
    EXPECT_EQ (fallback.getKey(), "invalid");

    EXPECT_FALSE (fallback.setValue (true, 1.0));
    EXPECT_FALSE (fallback.setValueNormalised (true, Parameter::ChangeAll, 1.0f));
    EXPECT_FALSE (fallback.setValueFromText ("1"));
    EXPECT_FALSE (fallback.setScaleSpec ("0,1"));
    // Setters without a return value are called too; the checks below expect none of them to have
    // changed anything.
    fallback.setDefault (1.0);
    fallback.setChangePending (Parameter::ChangeAll);
    fallback.setRange (5.0, 6.0);

    EXPECT_EQ (fallback.getValue(), 0.0);
    EXPECT_EQ (fallback.getValueText(), "0");
    EXPECT_EQ (fallback.getDefault(), 0.0);
    // A maximum of 1.0 shows that the fallback kept its own range despite setRange (5, 6).
    EXPECT_EQ (fallback.getMaximum(), 1.0);
    EXPECT_TRUE (fallback.getScaleValues().empty());
    EXPECT_FALSE (fallback.isChangePending (0xFFFFFFFF));
}
