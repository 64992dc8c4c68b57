/*
 * Tests for turning parameter values into display text and back: half-up rounding, end texts that
 * replace the range ends, unit suffixes, tolerant number parsing and independence from the C
 * numeric locale. Formatting checks go through expectTexts, which compares valueToText and
 * valueToTextWithUnit for a list of values. Parsing checks call textToValue, textToNormalised and
 * setValueFromText directly and inspect the written output and the change bits.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/NumberText.h"
#include "core/Parameter.h"

namespace
{
    // One row: the value to format, the expected bare text and the expected text with its unit.
    struct FormatCase { double value; const char* text; const char* textWithUnit; };

    // Failures report the parameter name and the value, so the failing row in a list can be found.
    void expectTexts (const Parameter& p, std::initializer_list<FormatCase> cases)
    {
        for (const auto& c : cases)
        {
            EXPECT_EQ (p.valueToText (c.value), c.text) << p.getName() << " " << c.value;
            EXPECT_EQ (p.valueToTextWithUnit (c.value), c.textWithUnit) << p.getName() << " " << c.value;
        }
    }
}

TEST (ParameterText, NumbersAreRoundedHalfUpAndKeepTrailingZeros)
{
    // One decimal with half-up rounding: 33.35 becomes 33.4 and 0.25 becomes 0.3, and trailing
    // zeros stay, as in 100.0.
    expectTexts (Parameter ("percent", "", "%", 1, "", 0, 0.0, 100.0, 50.0), {
        { 100.0, "100.0", "100.0 %" },
        { 33.35, "33.4",  "33.4 %" },
        { 0.25,  "0.3",   "0.3 %" },
        { 0.0,   "0.0",   "0.0 %" },
    });

    // Pre-rounding -0.04 to one decimal gives 0.0 before printing, so no minus sign appears,
    // unlike the NoRounding case below.
    expectTexts (Parameter ("gain", "", "dB", 1, "", 0, -12.0, 12.0, 0.0), {
        { -3.25, "-3.2", "-3.2 dB" },
        { 0.0,   "0.0",  "0.0 dB" },
        { -0.04, "0.0",  "0.0 dB" },
    });

    // With zero decimals, 2.5 rounds to 3 and -2.5 rounds to -2, towards plus infinity on ties.
    expectTexts (Parameter ("whole", "", "", 0, "", 0, -10.0, 10.0, 0.0), {
        { 2.5,  "3",  "3" },
        { -2.5, "-2", "-2" },
    });

    // without pre-rounding only the printf rounding applies
    expectTexts (Parameter ("raw", "", "", 1, "", Parameter::NoRounding, -10.0, 10.0, 0.0), {
        { -0.04, "-0.0", "-0.0" },
    });
}

TEST (ParameterText, EndTextsReplaceNumbersAndCarryNoUnit)
{
    // Two end texts name the minimum and the maximum. Values at or beyond an end, such as -1, show
    // the end text without the unit, while 0.6 shows the number 1 with the unit.
    expectTexts (Parameter ("switch", "", "x", 0, "Off|On", 0, 0.0, 1.0, 0.0), {
        { 0.0,  "Off", "Off" },
        { -1.0, "Off", "Off" },
        { 1.0,  "On",  "On" },
        { 0.6,  "1",   "1 x" },
    });

    // With three end texts the middle one appears at the range centre 0.0 and keeps the unit
    // ("Centre u"), while the end texts at the ends drop it.
    expectTexts (Parameter ("pan", "", "u", 1, "Left|Centre|Right", 0, -1.0, 1.0, 0.0), {
        { 0.0,  "Centre", "Centre u" },
        { 0.5,  "0.5",    "0.5 u" },
        { -1.0, "Left",   "Left" },
    });

    // A single end text applies only at the minimum: -60 shows "Off", while 0 shows the number
    // with the unit.
    expectTexts (Parameter ("floor", "", "dB", 0, "Off", 0, -60.0, 0.0, 0.0), {
        { -60.0, "Off", "Off" },
        { 0.0,   "0",   "0 dB" },
    });
}

TEST (ParameterText, ParsingReadsNumbersThenEndTexts)
{
    const Parameter percent ("percent", "", "%", 1, "", 0, 0.0, 100.0, 50.0);
    const Parameter switchParam ("switch", "", "", 0, "Off|On", 0, 0.0, 1.0, 0.0);
    const Parameter pan ("pan", "", "", 1, "Left|Centre|Right", 0, -1.0, 1.0, 0.5);

    // On failure the expected output equals the parameter's current value (50 for percent, 0 for
    // switchParam), so textToValue must write out even when it returns false.
    struct Case { const Parameter& p; const char* text; bool ok; double value; };

    // Parsing accepts a comma as the decimal sign, leading spaces, a plus sign and trailing text
    // after the number, and it neither rounds nor clamps. End texts match ignoring case but only
    // as the whole text, so "on please" fails.
    const Case cases[] = {
        { percent,     "33,35",      true,  33.35 },  // not rounded
        { percent,     "12,5 dB",    true,  12.5 },
        { percent,     "  7.5xyz",   true,  7.5 },
        { percent,     "+4",         true,  4.0 },
        { percent,     "150",        true,  150.0 },  // not clamped
        { percent,     "abc",        false, 50.0 },   // the current value
        { percent,     "",           false, 50.0 },
        { percent,     "nan",        false, 50.0 },
        { percent,     "inf",        false, 50.0 },
        { percent,     "1e999",      false, 50.0 },
        { switchParam, "on",         true,  1.0 },
        { switchParam, "ON",         true,  1.0 },
        { switchParam, "1",          true,  1.0 },
        { switchParam, "off",        true,  0.0 },
        { switchParam, "on please",  false, 0.0 },    // end texts match whole
        { pan,         "centre",     true,  0.0 },
    };

    for (const auto& c : cases)
    {
        // -999 lies outside every range here, so a passing row shows that out was overwritten.
        double out = -999.0;
        EXPECT_EQ (c.p.textToValue (c.text, out), c.ok) << c.text;
        EXPECT_DOUBLE_EQ (out, c.value) << c.text;
    }
}

TEST (ParameterText, NormalisedParsingClampsToTheRangeAndAlwaysWritesOut)
{
    const Parameter percent ("percent", "", "%", 1, "", 0, 0.0, 100.0, 40.0);
    float out = -1.0f;

    // The normalised readers clamp: 150 on 0 to 100 gives 1.0 and -20 gives 0.0, and unreadable
    // text writes the current 40 as 0.4.
    EXPECT_TRUE (percent.textToNormalised ("150", out));
    EXPECT_EQ (out, 1.0f);
    EXPECT_TRUE (percent.textWithUnitToNormalised ("-20 %", out));
    EXPECT_EQ (out, 0.0f);
    EXPECT_FALSE (percent.textToNormalised ("?", out));
    EXPECT_FLOAT_EQ (out, 0.4f);
}

TEST (ParameterText, SetValueFromTextForcesAChangeOnlyWhenTheTextReads)
{
    Parameter percent ("percent", "", "%", 1, "", 0, 0.0, 100.0, 50.0);

    // Unreadable text changes nothing and raises no bit, while readable text raises the bits even
    // when it equals the current 50.
    EXPECT_FALSE (percent.setValueFromText ("loud"));
    EXPECT_FALSE (percent.isChangePending (Parameter::ChangeAll));

    EXPECT_TRUE (percent.setValueFromText ("50"));
    EXPECT_TRUE (percent.isChangePending (Parameter::ChangeAll));

    // "12,5 %" reads with a comma as the decimal sign and a unit suffix; the value is compared
    // with a tolerance.
    EXPECT_TRUE (percent.setValueFromText ("12,5 %"));
    EXPECT_NEAR (percent.getValue(), 12.5, 1.0e-5);
    EXPECT_EQ (percent.getValueText(), "12.5");
    EXPECT_EQ (percent.getValueTextWithUnit(), "12.5 %");
    EXPECT_EQ (percent.normalisedToTextWithUnit (1.0f), "100.0 %");
}

TEST (ParameterText, NumberTextsDoNotDependOnTheCLocale)
{
    // Passing nullptr only queries the locale. The name is copied into a string because a later
    // setlocale call may overwrite the returned buffer.
    const auto* previous = std::setlocale (LC_NUMERIC, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";

    for (auto* name : { "de_DE.UTF-8", "fr_FR.UTF-8", "C" })
    {
        // Locales that are not installed are skipped rather than failing the test.
        if (std::setlocale (LC_NUMERIC, name) == nullptr)
            continue;

        double v = 0.0;
        // In a locale whose decimal sign is a comma, both calls are still expected to use a point.
        EXPECT_TRUE (NumberText::scanLeadingNumber ("1.5", v));
        EXPECT_EQ (v, 1.5) << name;
        EXPECT_EQ (NumberText::formatFixed (1.25, 2), "1.25") << name;
    }

    // Restores the saved locale so that later tests run under the earlier setting.
    std::setlocale (LC_NUMERIC, saved.c_str());
}
