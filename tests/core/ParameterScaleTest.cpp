/*
 * Tests how a Parameter builds its scale values: the tick interval, the default scale, and specs
 * given to setScaleSpec. A spec is either a comma list or the colon form ":min:max:step", where an
 * S suffix makes the last field a count of intervals and L forces additive steps on a logarithmic
 * axis. Specs that would give an endless or huge list are refused and leave the default scale.
 * Lists longer than maxScaleValues are cut.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/ParameterSubclasses.h"

namespace
{
    // Returns from, from+step, … up to to. The 1e-9 slack keeps an end that float rounding lands
    // just past, and the step must be positive for the loop to stop. For example, (3, 24, 3) gives
    // eight values, 3 to 24.
    std::vector<double> steps (double from, double to, double step)
    {
        std::vector<double> values;

        for (int i = 0; from + i * step <= to + 1.0e-9; ++i)
            values.push_back (from + i * step);

        return values;
    }

    // The sizes must match. Each value must lie within 1e-4 of the expected one, taken relative to
    // magnitudes above 1 and absolute below that.
    void expectValues (const std::vector<double>& actual, const std::vector<double>& expected, const char* what)
    {
        ASSERT_EQ (actual.size(), expected.size()) << what;

        for (size_t i = 0; i < actual.size(); ++i)
            EXPECT_NEAR (actual[i], expected[i], 1.0e-4 * std::max (1.0, std::abs (expected[i]))) << what << " [" << i << "]";
    }

    // Builds the default scale on p and returns it. The refused-spec test uses it as the
    // reference.
    std::vector<double> defaultScaleOf (Parameter& p)
    {
        p.buildDefaultScale();
        return p.getScaleValues();
    }
}

TEST (ParameterScale, TickIntervalIsANiceStepAsAFractionOfTheRange)
{
    struct Case { double minimum, maximum; int decimals; double expected; };

    // Expected intervals as fractions of the range: 2 of 100 gives 0.02, 0.5 of 24 gives 1/48, 2
    // of 200 gives 0.01, and 5 of 460 gives 1/92. Both values of the flag must agree.
    const Case cases[] = {
        { 0.0, 100.0, 1, 0.02 },
        { -12.0, 12.0, 1, 1.0 / 48.0 },
        { 0.0, 200.0, 1, 0.01 },
        { 40.0, 500.0, 2, 1.0 / 92.0 },
    };

    for (const auto& c : cases)
    {
        const Parameter p ("p", "", "", c.decimals, "", 0, c.minimum, c.maximum, c.minimum);
        EXPECT_NEAR (p.getTickInterval (false), c.expected, 1.0e-6) << c.minimum << ".." << c.maximum;
        EXPECT_NEAR (p.getTickInterval (true), c.expected, 1.0e-6);
    }
}

TEST (ParameterScale, DefaultScaleTakesNiceStepsOverTheRange)
{
    struct Case { double minimum, maximum, step; };

    // Steps of 10 over 0..100, 2 over -12..12 and 20 over 0..200, each including both ends.
    const Case cases[] = {
        { 0.0, 100.0, 10.0 },
        { -12.0, 12.0, 2.0 },
        { 0.0, 200.0, 20.0 },
    };

    for (const auto& c : cases)
    {
        Parameter p ("p", "", "", 1, "", 0, c.minimum, c.maximum, c.minimum);
        expectValues (defaultScaleOf (p), steps (c.minimum, c.maximum, c.step), "default scale");
    }
}

TEST (ParameterScale, ListScalesGetTheRangeEnds)
{
    struct Case { const char* spec; std::vector<double> expected; };

    // The range maximum is appended to every list, and the minimum is put in front unless the list
    // already starts with it. Out-of-range entries stay, and an empty list gives only the maximum.
    const Case cases[] = {
        { "10,20",      { 0, 10, 20, 100 } },
        { "0,20,100",   { 0, 20, 100 } },
        { "abc,20",     { 20, 100 } },            // no minimum when the first entry is invalid
        { "50,150,-5",  { 0, 50, 150, -5, 100 } }, // kept as given
        { "",           { 100 } },
    };

    for (const auto& c : cases)
    {
        Parameter p ("p", "", "", 1, "", 0, 0.0, 100.0, 0.0);
        EXPECT_TRUE (p.setScaleSpec (c.spec));
        expectValues (p.getScaleValues(), c.expected, c.spec);
    }
}

TEST (ParameterScale, RangeScalesOnALinearParameter)
{
    struct Case { const char* spec; std::vector<double> expected; };

    // Empty fields fall back to the range ends and a step of 1, and a step of 0 also becomes 1. A
    // reversed range gives no values and an equal one gives a single value. With S, 4 intervals
    // over 0..100 give steps of 25.
    const Case cases[] = {
        { ":0:100:10",  steps (0, 100, 10) },
        { ":3:24:3",    steps (3, 24, 3) },
        { ":0:100:10S", steps (0, 90, 10) },    // float accumulation passes 1 before the eleventh step
        { ":20:80:0",   steps (20, 80, 1) },
        { ":20:80",     steps (20, 80, 1) },
        { ":::",        steps (0, 100, 1) },
        { ":80:20:10",  {} },
        { ":50:50:5",   { 50 } },
        { ":0:100:25L", steps (0, 100, 25) },
        { ":0:100:4S",  steps (0, 100, 25) },
    };

    for (const auto& c : cases)
    {
        Parameter p ("p", "", "", 1, "", 0, 0.0, 100.0, 0.0);
        EXPECT_TRUE (p.setScaleSpec (c.spec)) << c.spec;
        expectValues (p.getScaleValues(), c.expected, c.spec);
    }
}

TEST (ParameterScale, PlainStepsOnALogarithmicAxisGiveEqualRatios)
{
    // On this logarithmic axis a plain step of 20 from 20 becomes a ratio of 2, giving 20, 40, …
    // 10240.
    FrequencyParameter freq ("freq", "", "Hz", 0, "", 0, 20.0, 20000.0, 1000.0);

    EXPECT_TRUE (freq.setScaleSpec (":20:20000:20"));
    std::vector<double> doublings;

    for (double f = 20.0; f <= 20000.0; f *= 2.0)
        doublings.push_back (f);

    expectValues (freq.getScaleValues(), doublings, ":20:20000:20");

    EXPECT_TRUE (freq.setScaleSpec (":100:1000:100L"));
    expectValues (freq.getScaleValues(), steps (100, 1000, 100), "plain axis forced");

    // A k suffix multiplies by 1000, and the range ends 20 and 20000 are added around the list.
    EXPECT_TRUE (freq.setScaleSpec ("1k,2.5k"));
    expectValues (freq.getScaleValues(), { 20, 1000, 2500, 20000 }, "kHz list");
}

TEST (ParameterScale, ScaleValuesReadBackAsAList)
{
    // Values are written with the parameter's one decimal, but 500 shows none, since
    // LowFrequencyParameter drops decimals there. An empty scale reads back as an empty string.
    LowFrequencyParameter freq ("freq", "", "Hz", 1, "", 0, 40.0, 500.0, 100.0);
    freq.setScaleSpec ("40,50,65");
    EXPECT_EQ (freq.getScaleValuesText(), "40.0,50.0,65.0,500");

    Parameter empty ("p", "", "", 0, "", 0, 0.0, 1.0, 0.0);
    empty.setScaleSpec (":1:0:1");
    EXPECT_EQ (empty.getScaleValuesText(), "");
}

TEST (ParameterScale, EndlessOrHugeRangesAreRefusedForTheDefaultScale)
{
    const char* linearSpecs[] = {
        ":0:100:-5",          // negative step
        ":0:100:-3S",         // negative count
        ":50:50:5S",          // count over a degenerate range
        ":0:100:0.000001",    // far too many values
        ":0:100:1e-300L",     // a step that hardly advances
        ":1e17:1e18:1L",      // a step that no longer advances the sum
        ":0:100:1e9S",
    };

    // Each refused spec returns false and leaves exactly the default scale a fresh parameter
    // builds.
    for (auto* spec : linearSpecs)
    {
        Parameter p ("p", "", "", 1, "", 0, 0.0, 100.0, 0.0);
        Parameter reference ("p", "", "", 1, "", 0, 0.0, 100.0, 0.0);

        EXPECT_FALSE (p.setScaleSpec (spec)) << spec;
        expectValues (p.getScaleValues(), defaultScaleOf (reference), spec);
    }

    const char* logarithmicSpecs[] = {
        ":20:20000:1e-9",     // the normalised step rounds to nothing
        ":20:20000:-10",
    };

    for (auto* spec : logarithmicSpecs)
    {
        FrequencyParameter p ("freq", "", "Hz", 0, "", 0, 20.0, 20000.0, 1000.0);
        FrequencyParameter reference ("freq", "", "Hz", 0, "", 0, 20.0, 20000.0, 1000.0);

        EXPECT_FALSE (p.setScaleSpec (spec)) << spec;
        expectValues (p.getScaleValues(), defaultScaleOf (reference), spec);
    }
}

TEST (ParameterScale, LongListsAreCut)
{
    juce::StringArray many;

    // The list has three times maxScaleValues entries. After the cut it is no longer than the cap
    // and still ends at the maximum 100.
    for (int i = 0; i < 3 * Parameter::maxScaleValues; ++i)
        many.add (juce::String (i % 100));

    Parameter p ("p", "", "", 0, "", 0, 0.0, 100.0, 0.0);
    p.setScaleSpec (many.joinIntoString (","));
    EXPECT_LE ((int) p.getScaleValues().size(), Parameter::maxScaleValues);
    EXPECT_EQ (p.getScaleValues().back(), 100.0);
}
