#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/dsp/Decibels.h"
#include "tests/engine/product/ChainTestSupport.h"

// Switching the phase mode or the fixed latency while audio runs.

namespace
{
constexpr double fs48 = 48000.0;

struct Mode
{
    const char* name;
    bool linearPhase, fixedLatency;
};

const Mode minimum { "minimum phase", false, false };
const Mode minimumFixed { "minimum phase with fixed latency", false, true };
const Mode linear { "linear phase", true, false };
const Mode linearFixed { "linear phase with fixed latency", true, true };

ChainSettings settingsIn (const Mode& mode)
{
    ChainSettings settings { fs48, 120.0, 100.0, 0.0 };
    settings.linearPhase = mode.linearPhase;
    settings.fixedLatency = mode.fixedLatency;
    return settings;
}

void switchTo (DspEngine& engine, const Mode& mode)
{
    engine.setPhaseMode (mode.linearPhase, mode.fixedLatency);
}

/** The largest second difference that takes in a sample of [from, to): a
    step in the signal or its slope there.
*/
double largestBend (const std::vector<double>& x, size_t from, size_t to)
{
    double largest = 0.0;
    for (size_t i = from; i < to; ++i)
        largest = std::max (largest, std::abs (x[i + 1] - 2.0 * x[i] + x[i - 1]));
    return largest;
}

double largestMagnitude (const std::vector<double>& x, size_t from, size_t to)
{
    double largest = 0.0;
    for (size_t i = from; i < to; ++i)
        largest = std::max (largest, std::abs (x[i]));
    return largest;
}
} // namespace

//==============================================================================
TEST (PhaseSwitch, NoSwitchPlaysOldAudioAgain)
{
    // Noise up to the first switch, silence after it: whatever the last
    // switch brings out was held somewhere since the first.
    struct Sequence { const char* name; std::vector<Mode> modes; bool bypassed; };
    const Sequence sequences[] = {
        { "linear, minimum, linear", { linear, minimum, linear }, false },
        { "fixed latency on, off, on", { minimumFixed, minimum, minimumFixed }, false },
        { "linear, minimum, linear while bypassed", { linear, minimum, linear }, true },
    };

    const size_t step = 48000, length = 4 * step;
    auto left = noise (length, 51), right = noise (length, 52);
    std::fill (left.begin() + (std::ptrdiff_t) step, left.end(), 0.0);
    std::fill (right.begin() + (std::ptrdiff_t) step, right.end(), 0.0);

    for (const auto& sequence : sequences)
    {
        DspEngine engine;
        configure (engine, settingsIn (sequence.modes[0]));
        engine.bypassParameterOn = sequence.bypassed;

        const auto out = runChain (engine, { left, right }, false, [&] (size_t start)
        {
            if (start % step == 0 && start > 0 && start / step < sequence.modes.size())
                switchTo (engine, sequence.modes[start / step]);
        });

        const size_t lastSwitch = step * (sequence.modes.size() - 1);
        EXPECT_LT (largestMagnitude (out.left, lastSwitch, length), 1e-6) << sequence.name;
        EXPECT_LT (largestMagnitude (out.right, lastSwitch, length), 1e-6) << sequence.name;
    }
}

TEST (PhaseSwitch, TheSideBassIsFilteredThroughoutASwitch)
{
    // The first switch to linear phase, from minimum phase and from minimum
    // phase with fixed latency, and the way back.
    struct Case { Mode from, to; };
    const Case cases[] = { { minimum, linear }, { minimumFixed, linearFixed }, { linear, minimum }, { linearFixed, minimumFixed } };

    const size_t switchAt = 96000, length = switchAt + 48000;
    const auto input = StereoSignal::fromMidSide (sine (length, 200.0, fs48, 0.25), sine (length, 30.0, fs48, 0.25));

    for (const auto& c : cases)
    {
        DspEngine engine;
        configure (engine, settingsIn (c.from));

        const auto out = runChain (engine, input, false, [&] (size_t start)
        {
            if (start == switchAt)
                switchTo (engine, c.to);
        }).side();

        // 30 Hz is two octaves below the cut-off, at 24 dB/oct: 48 dB down, and
        // twice that in linear phase. A filter started afresh lets a little
        // more through for a moment.
        EXPECT_LT (largestMagnitude (out, switchAt, length), 0.25 * decibelsToGain (-30.0)) << c.from.name << " to " << c.to.name;
    }
}

TEST (PhaseSwitch, ChangesGiveNoClickAndEndAsIfTheNewSettingHadAlwaysBeenOn)
{
    struct Case
    {
        const char* name;
        Mode from, to;
        double widthFrom, widthTo;
        bool bypassed = false;
    };

    const Case cases[] = {
        { "width up by 12 dB", minimum, minimum, 1.0, 3.981071705534973 },
        { "width down by 12 dB in linear phase", linear, linear, 3.981071705534973, 1.0 },
        { "to linear phase", minimum, linear, 1.0, 1.0 },
        { "to minimum phase", linear, minimum, 1.0, 1.0 },
        { "fixed latency on", minimum, minimumFixed, 1.0, 1.0 },
        { "fixed latency off", minimumFixed, minimum, 1.0, 1.0 },
        { "to linear phase with fixed latency", minimumFixed, linearFixed, 1.0, 1.0 },
        { "to minimum phase with fixed latency", linearFixed, minimumFixed, 1.0, 1.0 },
        { "to minimum phase and fixed latency on", linear, minimumFixed, 1.0, 1.0 },
        { "to linear phase while bypassed", minimum, linear, 1.0, 1.0, true },
        { "to minimum phase while bypassed", linear, minimum, 1.0, 1.0, true },
    };

    // The change comes at a block end of the linear-phase filter (4800
    // samples), where an engine that starts its filter there lines up with one
    // that ran from the start.
    const size_t changeAt = 96000, length = changeAt + 2 * 48000, settled = length - 24000;
    // Tones that are not at a zero crossing at the change.
    const auto input = StereoSignal::fromMidSide (sine (length, 113.7, fs48, 0.3), sine (length, 261.3, fs48, 0.3));

    for (const auto& c : cases)
    {
        auto settings = settingsIn (c.from);
        settings.widthGain = c.widthFrom;
        DspEngine changed;
        configure (changed, settings);
        changed.bypassParameterOn = c.bypassed;

        const auto out = runChain (changed, input, false, [&] (size_t start)
        {
            if (start == changeAt)
            {
                switchTo (changed, c.to);
                changed.widthGain = c.widthTo;
            }
        }).left;

        settings = settingsIn (c.to);
        settings.widthGain = c.widthTo;
        DspEngine always;
        configure (always, settings);
        always.bypassParameterOn = c.bypassed;
        const auto expected = runChain (always, input).left;

        const double steadyBend = std::max (largestBend (out, changeAt - 24000, changeAt - 1), largestBend (out, settled, length - 1));
        EXPECT_LT (largestBend (out, changeAt - 1, length - 1), 1.5 * steadyBend) << c.name;

        double largestDifference = 0.0;
        for (size_t i = settled; i < length; ++i)
            largestDifference = std::max (largestDifference, std::abs (out[i] - expected[i]));

        EXPECT_LT (largestDifference, 1e-9) << c.name;
    }
}
