/*
 * Checks each Parameter subclass's type name, its conversions between values and text in both
 * directions, its processing value, and its normalised mapping. Value texts are given to the
 * constructors as a pipe-separated string, and most cases are tables of inputs and expected
 * outputs.
 */
#include <gtest/gtest.h>

#include "core/ParameterSubclasses.h"

TEST (BooleanParameter, ShowsItsTwoTextsAndKeepsTheUnitRange)
{
    // "Off|On" names the values 0 and 1, and 0.5 already shows as On. setRange leaves the 0..1
    // range, and a value of 0.5 processes as 1 and true.
    BooleanParameter p ("bypass", "Bypass", "", 0, "Off|On", 0, 0.0, 1.0, 0.0);

    EXPECT_EQ (p.getTypeName(), "BooleanParameter");
    EXPECT_EQ (p.getNumSteps(), 2);
    EXPECT_EQ (p.valueToText (0.49), "Off");
    EXPECT_EQ (p.valueToText (0.5), "On");

    p.setRange (5.0, 10.0);
    EXPECT_EQ (p.getMinimum(), 0.0);
    EXPECT_EQ (p.getMaximum(), 1.0);

    p.setValue (true, 0.5);
    EXPECT_EQ (p.getProcessingValue(), 1.0);
    EXPECT_TRUE (p.getValueBool());
}

TEST (DecibelParameter, ProcessesTheGainOfTheRoundedLevel)
{
    // The gain is 10^(dB/20) of the level rounded to one decimal. So 0.04 dB rounds to 0 and gives
    // 1.0, -12 dB gives 0.251189, and +12 dB gives 3.981072.
    DecibelParameter p ("width", "", "dB", 1, "", 0, -12.0, 12.0, 0.0);
    EXPECT_EQ (p.getTypeName(), "DecibelParameter");
    EXPECT_FALSE (p.isLinearScale());

    struct Case { double db, gain; };

    for (const auto& c : { Case { 0.04, 1.0 }, Case { -12.0, 0.251189 }, Case { 12.0, 3.981072 } })
    {
        p.setValue (true, c.db);
        EXPECT_NEAR (p.getProcessingValue(), c.gain, 1.0e-6) << c.db;
    }

    EXPECT_EQ (p.valueToText (-3.25), "-3.2");
}

TEST (DiscreteParameter, TextsNameTheSteps)
{
    // The range 0..11 gives 12 steps, but only the first three have texts. Other steps and values
    // outside the range show an empty text, and 1.4 rounds to step 1.
    DiscreteParameter p ("smoothing", "", "", 0, 11, 0, "Raw|1/12 oct|1/3 oct");

    EXPECT_EQ (p.getTypeName(), "DiscreteParameter");
    EXPECT_EQ (p.getNumSteps(), 12);

    struct Case { double value; const char* text; };

    for (const auto& c : { Case { 0.0, "Raw" }, Case { 1.4, "1/12 oct" }, Case { 2.0, "1/3 oct" },
                           Case { 11.6, "" }, Case { -0.6, "" }, Case { 5.0, "" } })
        EXPECT_EQ (p.valueToText (c.value), c.text) << c.value;

    // The processing value is not rounded to a step: 1.6 stays 1.6.
    p.setValue (true, 1.6);
    EXPECT_EQ (p.getProcessingValue(), 1.6);
}

TEST (DiscreteParameter, ParsingPrefersValueTextsOverTheNumberTheySpell)
{
    const DiscreteParameter smoothing ("smoothing", "", "", 0, 11, 0, "Raw|1/12 oct|1/3 oct");
    const DiscreteParameter sizes ("size", "", "", 0, 11, 0, "2|5|10|15|20|25|50|75|100|125|150|200");
    const DiscreteParameter plain ("count", "", "", 1, 200, 100, "");

    struct Case { const DiscreteParameter& p; const char* text; bool ok; double value; };

    // A value text matches ignoring case and wins over a number. So "5" in sizes means index 1,
    // while "3" names no text and is read as 3. A failed parse sets out to the default, 0 or 100.
    const Case cases[] = {
        { smoothing, "1/3 oct", true,  2.0 },
        { smoothing, "RAW",     true,  0.0 },
        { smoothing, "oct",     false, 0.0 },
        { sizes,     "5",       true,  1.0 },
        { sizes,     "3",       true,  3.0 },
        { plain,     "150",     true,  150.0 },
        { plain,     "1,5",     true,  1.0 },   // no comma conversion here
        { plain,     "nan",     false, 100.0 },
    };

    for (const auto& c : cases)
    {
        double out = -1.0;
        EXPECT_EQ (c.p.textToValue (c.text, out), c.ok) << c.text;
        EXPECT_EQ (out, c.value) << c.text;
    }

    EXPECT_EQ (plain.valueToText (150.4), "150");
}

TEST (FrequencyParameter, TextsInHertzAndKilohertz)
{
    FrequencyParameter p ("freq", "", "Hz", 0, "", 0, 20.0, 20000.0, 1000.0);
    EXPECT_EQ (p.getTypeName(), "FrequencyParameter");

    struct Case { double value; const char* text; const char* textWithUnit; double processing; };

    // Up to 1500 the text stays in Hz. 2501 and above are rounded to 0.1 kHz, so 3456 becomes 3500
    // and 3.5 kHz. The processing value follows the rounded text.
    const Case cases[] = {
        { 160.0,   "160",   "160 Hz",   160.0 },
        { 1500.0,  "1500",  "1500 Hz",  1500.0 },
        { 2501.0,  "2500",  "2.5 kHz",  2500.0 },
        { 3456.0,  "3500",  "3.5 kHz",  3500.0 },
        { 12345.0, "12300", "12.3 kHz", 12300.0 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (p.valueToText (c.value), c.text);
        EXPECT_EQ (p.valueToTextWithUnit (c.value), c.textWithUnit);
        p.setValue (true, c.value);
        EXPECT_DOUBLE_EQ (p.getProcessingValue(), c.processing);
    }

    // "Off|Max" replaces the texts at the range minimum and maximum.
    const FrequencyParameter withEnds ("hp", "", "Hz", 0, "Off|Max", 0, 20.0, 20000.0, 20.0);
    EXPECT_EQ (withEnds.valueToTextWithUnit (20.0), "Off");
    EXPECT_EQ (withEnds.valueToTextWithUnit (20000.0), "Max");
}

TEST (FrequencyParameter, ParsingReadsKilohertz)
{
    const FrequencyParameter p ("freq", "", "Hz", 0, "Off", 0, 20.0, 20000.0, 1000.0);

    struct Case { const char* text; bool withUnit; bool ok; double value; };

    // A k suffix and a comma decimal are both read. Text with unit below the range is taken as kHz
    // unless it still stays below, as 0.01 does, giving 10 Hz. Values above the range are kept,
    // "off" gives the minimum, and a failure sets the default of 1000.
    const Case cases[] = {
        { "1.5k",     false, true,  1500.0 },
        { "1,5 kHz",  false, true,  1500.0 },
        { "1.5",      false, true,  1.5 },
        { "1.5",      true,  true,  1500.0 },   // below the range, read as kHz
        { "0.01",     true,  true,  0.01 },     // 10 Hz is still below the range
        { "30000",    true,  true,  30000.0 },  // not clamped
        { "off",      false, true,  20.0 },
        { "1e308k",   false, false, 1000.0 },   // overflows to infinity
        { "inf",      true,  false, 1000.0 },
    };

    for (const auto& c : cases)
    {
        double out = -1.0;
        const auto ok = c.withUnit ? p.textWithUnitToValue (c.text, out) : p.textToValue (c.text, out);
        EXPECT_EQ (ok, c.ok) << c.text;
        EXPECT_DOUBLE_EQ (out, c.value) << c.text;
    }
}

TEST (FrequencyParameter, MapsLogarithmically)
{
    const FrequencyParameter p ("freq", "", "Hz", 1, "", Parameter::Inverted, 40.0, 500.0, 100.0);

    // The mapping is geometric. 0.5 maps to √(40·500) ≈ 141.42, and 160 maps to
    // ln(160/40)/ln(500/40) = 1.386/2.526 ≈ 0.5489.
    EXPECT_NEAR (p.toPlain (0.5f), 141.42, 0.01);
    EXPECT_NEAR (p.toNormalised (160.0), 0.5489f, 1.0e-4);
    EXPECT_EQ (p.toPlain (0.0f), 40.0);   // the inverted flag does not apply here
    EXPECT_EQ (p.toPlain (1.0f), 500.0);
    EXPECT_FLOAT_EQ (p.getValueNormalised(), p.toNormalised (100.0));
}

TEST (LowFrequencyParameter, DecimalsGrowAsTheValueShrinks)
{
    // Decimals grow below 1 Hz: two for 0.5 and three for 0.05. 500 shows none, but 499.96 shows
    // "500.0", so the decimals follow the value before rounding.
    LowFrequencyParameter p ("freq", "", "Hz", 1, "", 0, 0.01, 500.0, 100.0);
    EXPECT_EQ (p.getTypeName(), "FrequencyParameter");

    struct Case { double value; const char* text; const char* textWithUnit; };

    const Case cases[] = {
        { 160.0,  "160.0", "160.0 Hz" },
        { 40.0,   "40.0",  "40.0 Hz" },
        { 500.0,  "500",   "500 Hz" },
        { 499.96, "500.0", "500.0 Hz" },
        { 0.5,    "0.50",  "0.50 Hz" },
        { 0.05,   "0.050", "0.050 Hz" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (p.valueToText (c.value), c.text);
        EXPECT_EQ (p.valueToTextWithUnit (c.value), c.textWithUnit);
    }

    p.setValue (true, 123.456);
    EXPECT_EQ (p.getProcessingValue(), 123.456);
}

TEST (LowFrequencyParameter, TypedTextsAreClampedButTextsWithUnitAreNot)
{
    // Plain text is clamped to 40..500, while text with unit keeps 1000 and 30. The normalised
    // form of "1k" is still clamped to 1.0.
    const LowFrequencyParameter p ("freq", "", "Hz", 1, "", 0, 40.0, 500.0, 100.0);

    struct Case { const char* text; bool withUnit; double value; };

    for (const auto& c : { Case { "1k", false, 500.0 }, Case { "30", false, 40.0 },
                           Case { "1k", true, 1000.0 }, Case { "30", true, 30.0 } })
    {
        double out = 0.0;
        EXPECT_TRUE (c.withUnit ? p.textWithUnitToValue (c.text, out) : p.textToValue (c.text, out)) << c.text;
        EXPECT_EQ (out, c.value) << c.text;
    }

    float normalised = 0.5f;
    EXPECT_TRUE (p.textWithUnitToNormalised ("1k", normalised));
    EXPECT_EQ (normalised, 1.0f);
}
