#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/product/ChainTestSupport.h"

// In linear phase with the mix at 0 the side filter's output is not heard:
// everything after the harmonics reaches the output through delay lines only,
// so what the chain does at a switch can be compared sample by sample.

namespace
{
constexpr double fs48 = 48000.0;

ChainSettings linearPhaseSettings (double cutoffHz, double mixGain)
{
    ChainSettings settings { fs48, cutoffHz, 100.0, mixGain };
    settings.linearPhase = true;
    return settings;
}

std::vector<double> delayedBy (const std::vector<double>& signal, size_t delay)
{
    std::vector<double> delayed (signal.size(), 0.0);
    std::copy (signal.begin(), signal.end() - (std::ptrdiff_t) delay, delayed.begin() + (std::ptrdiff_t) delay);
    return delayed;
}

/** The largest second difference from a sample on: a step in the signal or its slope. */
double largestBend (const std::vector<double>& x, size_t from)
{
    double largest = 0.0;
    for (size_t i = from + 2; i < x.size(); ++i)
        largest = std::max (largest, std::abs (x[i] - 2.0 * x[i - 1] + x[i - 2]));
    return largest;
}
} // namespace

//==============================================================================
TEST (LinearPhaseChain, AfterTheBypassFadeTheOutputIsThatOfANeverBypassedInstance)
{
    // While fully bypassed the linear-phase filter must keep taking the input,
    // or it resumes with its blocks shifted against the signal: the bypass
    // lengths are not whole blocks (4800 samples) beyond the fade to dry.
    struct Case { const char* name; bool newInstance; size_t bypassFrom, bypassTo; };
    const Case cases[] = {
        { "new instance", true, 0, 32 * 500 },
        { "bypassed while running", false, 32 * 300, 32 * 1530 },
    };

    const auto settings = linearPhaseSettings (60.0, 0.0);

    for (const auto& c : cases)
    {
        DspEngine bypassed, neverBypassed;
        configure (bypassed, settings, ! c.newInstance);
        configure (neverBypassed, settings);

        const size_t fadeEnd = c.bypassTo + bypassed.bypassRamp.length + 1;
        const size_t length = fadeEnd + 20000;
        const StereoSignal input { noise (length, 31), noise (length, 32) };

        const auto out = runChain (bypassed, input, false, [&] (size_t start)
        {
            bypassed.bypassParameterOn = start >= c.bypassFrom && start < c.bypassTo;
        });
        const auto expected = runChain (neverBypassed, input);

        for (size_t i = fadeEnd; i < length; ++i)
        {
            ASSERT_NEAR (out.left[i], expected.left[i], 1e-9) << c.name << ", sample " << i;
            ASSERT_NEAR (out.right[i], expected.right[i], 1e-9) << c.name << ", sample " << i;
        }
    }
}

TEST (LinearPhaseChain, AMixChangeReachesTheOutputExactlyAfterTheLatency)
{
    const size_t changeAt = 32 * 400, length = 32 * 1000;
    const auto input = StereoSignal::fromMidSide (noise (length, 41), noise (length, 42));

    DspEngine changed, unchanged;
    configure (changed, linearPhaseSettings (400.0, 0.0));
    configure (unchanged, linearPhaseSettings (400.0, 0.0));
    const size_t latency = (size_t) changed.getLatencySamples();

    const auto out = runChain (changed, input, false, [&] (size_t start)
    {
        if (start == changeAt)
            changed.applyFilterSettings (400.0, 100.0, 1.0);   // mix 0: the dry side
    }).side();
    const auto before = runChain (unchanged, input).side();

    for (size_t i = 0; i < changeAt + latency; ++i)
        ASSERT_EQ (out[i], before[i]) << i;

    // From the latency on, the side turns smoothly towards its dry value.
    EXPECT_NE (out[changeAt + latency], before[changeAt + latency]);
    const auto drySide = delayedBy (input.side(), latency);
    EXPECT_NEAR (out.back(), drySide.back(), 1e-9);
}

TEST (LinearPhaseChain, SwitchingHarmonicsFadesOverFiftyMilliseconds)
{
    struct Case { const char* name; bool onBefore, onAfter; };
    const Case cases[] = { { "switched on", false, true }, { "switched off", true, false } };

    const size_t switchAt = 32 * 400, length = 32 * 1000;
    const auto input = StereoSignal::fromMidSide (sine (length, 100.0, fs48, 0.3), sine (length, 150.0, fs48, 0.2));

    for (const auto& c : cases)
    {
        // The output sounds as the engine at the state before the switch, or,
        // from the end of the fade, as one that switched there at once.
        const auto run = [&] (bool fades, bool switches)
        {
            auto settings = linearPhaseSettings (500.0, 1.0);
            settings.even = settings.odd = c.onBefore;
            DspEngine engine;
            configure (engine, settings);

            return runChain (engine, input, false, [&] (size_t start)
            {
                if (start != switchAt || ! switches)
                    return;

                engine.evenOn = engine.oddOn = c.onAfter;

                if (! fades)
                {
                    engine.harmonicsRamp.off = ! c.onAfter;
                    engine.harmonicsRamp.moveToEnd();
                }
            }).left;
        };

        const auto out = run (true, true), before = run (true, false), after = run (false, true);

        DspEngine prepared;
        configure (prepared, linearPhaseSettings (500.0, 1.0));
        const size_t latency = (size_t) prepared.getLatencySamples();
        const size_t fadeStart = switchAt + latency, fadeEnd = fadeStart + prepared.harmonicsRamp.length;
        ASSERT_EQ (prepared.harmonicsRamp.length, 2400u);

        for (size_t i = 0; i < fadeStart; ++i)
            ASSERT_NEAR (out[i], before[i], 1e-12) << c.name << ", sample " << i;

        for (size_t i = fadeEnd; i < length; ++i)
            ASSERT_NEAR (out[i], after[i], 1e-12) << c.name << ", sample " << i;

        EXPECT_GT (std::abs (out[fadeEnd - 1] - after[fadeEnd - 1]), 1e-9) << c.name << ": the fade ended early";

        const double steadyBend = std::max (largestBend (before, latency), largestBend (after, fadeEnd));
        EXPECT_LT (largestBend (out, latency), 1.5 * steadyBend) << c.name << ": a click";
    }
}

TEST (LinearPhaseChain, DynamicBumpComparesTheSideWithItsDelayedReference)
{
    // With the mix at 0 the side filter removes nothing, so the bump must stay
    // silent however the side changes, here from silence to loud. (The smoothed
    // mix gain settles a rounding error away from 1, hence the tolerance.)
    const size_t length = 32 * 1000, sideFrom = 32 * 100;
    auto side = sine (length, 50.0, fs48, 0.5);
    std::fill (side.begin(), side.begin() + (std::ptrdiff_t) sideFrom, 0.0);
    const auto input = StereoSignal::fromMidSide (sine (length, 50.0, fs48, 0.01), side);

    auto settings = linearPhaseSettings (400.0, 1.0);
    DspEngine plain, dynamic;
    configure (plain, settings);
    settings.dynamic = true;
    configure (dynamic, settings);

    const auto out = runChain (dynamic, input), expected = runChain (plain, input);

    for (size_t i = 0; i < length; ++i)
    {
        ASSERT_NEAR (out.left[i], expected.left[i], 1e-9) << i;
        ASSERT_NEAR (out.right[i], expected.right[i], 1e-9) << i;
    }

    EXPECT_LT (dynamic.dynamicEnvelope, 1e-9);
}

TEST (LinearPhaseChain, ResumingLeavesNoOffsetOnTheSide)
{
    // Slopes whose sections have near-DC poles and a large low-frequency gain:
    // started from a history that does not fit them, they ring out for tens
    // of seconds as an offset on the side.
    const size_t resumeAt = 32 * 3050, length = resumeAt + 6 * 48000;
    auto side = sine (length, 30.0, fs48, 0.25);
    const auto high = sine (length, 1000.0, fs48, 0.25);
    std::transform (side.begin(), side.end(), high.begin(), side.begin(), std::plus<>());
    const double peak = *std::max_element (side.begin(), side.end());
    const auto input = StereoSignal::fromMidSide (constant (length, 0.0), side);

    struct Sequence { const char* name; bool fixedLatency; std::function<void (DspEngine&, size_t)> beforeChunk; };
    const Sequence sequences[] = {
        { "bypassed for two seconds", false,
          [&] (DspEngine& e, size_t start) { e.bypassParameterOn = start < resumeAt; } },
        { "minimum phase with fixed latency for two seconds", true,
          [&] (DspEngine& e, size_t start)
          {
              if (start == 24000 || start == resumeAt)
                  e.setPhaseMode (start == resumeAt, true);
          } },
    };

    for (const auto& sequence : sequences)
    {
        for (int row = 43; row <= 54; ++row)
        {
            auto settings = linearPhaseSettings (120.0, 0.0);
            settings.slopePercent = row;   // one row per percent
            settings.fixedLatency = sequence.fixedLatency;
            DspEngine engine;
            configure (engine, settings);

            const auto out = runChain (engine, input, false, [&] (size_t start) { sequence.beforeChunk (engine, start); }).side();

            double mean = 0.0;
            for (size_t i = resumeAt + 3 * 48000; i < length; ++i)
                mean += out[i];
            mean /= 3 * 48000;

            const auto loudest = std::abs (*std::max_element (out.begin() + (std::ptrdiff_t) resumeAt, out.end(),
                                                              [] (double a, double b) { return std::abs (a) < std::abs (b); }));

            EXPECT_LT (std::abs (mean), 1e-6) << sequence.name << ", row " << row;
            EXPECT_LT (loudest, 1.02 * peak) << sequence.name << ", row " << row;
        }
    }
}
