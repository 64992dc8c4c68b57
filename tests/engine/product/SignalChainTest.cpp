/*
 * Drives the DSP engine directly through the chain test helpers and checks each signal path with
 * measured numbers. Inputs are mostly built in mid/side form and run through runChain. An optional
 * callback gets each step's start frame, and the test uses it to flip bypass or apply new filter
 * settings at chosen frames. Levels are read as the amplitude at one frequency over a window near
 * the end. The first group checks what each feature does to mid and side, and also bypass, latency
 * and meters. The design group checks that redesigns crossfade without clicks or bursts, that
 * queued designs end in the latest one, that reset installs it, and that latency is reported
 * correctly.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/SideFilterDesign.h"
#include "tests/engine/product/ChainTestSupport.h"

namespace
{
constexpr double fs48 = 48000.0;

// The linear-phase latency is 100 ms rounded to whole samples plus half of that again. At 44100 Hz
// that gives 4410 + 2205 = 6615, and at 48000 Hz it gives 7200.
size_t latencyAt (double sampleRate)
{
    const auto n = (size_t) std::floor (0.1 * sampleRate + 0.5);
    return n + n / 2;
}

// The bypass ramp lasts 250 ms rounded: 11025 samples at 44100 Hz and 12000 at 48000 Hz.
size_t rampLengthAt (double sampleRate)
{
    return (size_t) std::floor (0.25 * sampleRate + 0.5);
}

/** Gain in dB that the chain applies to a pure side sine, measured in the steady state. */
double sideSineGainDb (const ChainSettings& settings, double frequency)
{
    DspEngine engine;
    configure (engine, settings);

    const size_t length = (size_t) settings.sampleRate;   // 1 s; measured over the last 0.2 s
    const auto input = sine (length, frequency, settings.sampleRate, 0.25);
    // With a zero mid the input is pure side, so only the side filter, mix and width act on it.
    const auto out = runChain (engine, StereoSignal::fromMidSide (constant (length, 0.0), input)).side();

    const size_t window = (size_t) (0.2 * settings.sampleRate);
    // Dividing by the 0.25 input amplitude turns the measured level straight into gain.
    return toDecibels (amplitudeAt (out, frequency, settings.sampleRate, length - window, window) / 0.25);
}
} // namespace

//==============================================================================
TEST (SignalChain, MonoInputInLinearPhaseIsDelayedByExactlyTheLatency)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        DspEngine engine;
        // The fifth ChainSettings value switches linear phase on.
        configure (engine, { rate, 120.0, 50.0, 0.0, true });
        ASSERT_EQ ((size_t) engine.getLatencySamples(), latencyAt (rate));

        // A new instance: the bypass ramp runs too, its dry path is delayed alike.
        configure (engine, { rate, 120.0, 50.0, 0.0, true }, false);

        // Long enough to cover the latency, the whole bypass ramp and 4000 more samples, so both
        // the ramp's dry path and the wet path are checked.
        const auto input = noise (latencyAt (rate) + rampLengthAt (rate) + 4000, 7);
        const auto out = runChain (engine, { input, input });
        const size_t latency = latencyAt (rate);

        for (size_t i = 0; i < out.size(); ++i)
        {
            // Mono input has no side, so the only effect is the delay, and the first latency
            // samples come out as zero.
            const double expected = i < latency ? 0.0 : input[i - latency];
            ASSERT_NEAR (out.left[i], expected, 1e-12) << "rate " << rate << " sample " << i;
            ASSERT_NEAR (out.right[i], expected, 1e-12) << "rate " << rate << " sample " << i;
        }
    }
}

TEST (SignalChain, MonoInputInMinimumPhaseKeepsItsMagnitudeSpectrum)
{
    DspEngine engine;
    // Default settings, minimum phase at 44100 Hz, which the 44100.0 in the measurement below
    // assumes.
    configure (engine, {});

    const size_t length = 1 << 15;
    std::vector<double> input (length, 0.0);
    // A unit impulse has a flat spectrum, so the magnitude of the output at each frequency is the
    // chain's mid response.
    input[0] = 1.0;
    const auto out = runChain (engine, { input, input }).mid();

    // The mid passes the side filter's all-pass only.
    for (double f : { 20.0, 60.0, 120.0, 400.0, 2000.0, 15000.0 })
        EXPECT_NEAR (toDecibels (amplitudeAt (out, f, 44100.0, 0, length) * length / 2.0), 0.0, 0.01) << f << " Hz";
}

TEST (SignalChain, SideBelowTheCutoffFallsAsTheSlopeSays)
{
    struct Case { bool linear; double slopePercent; double expectedDb; double toleranceDb; };

    // Two octaves below the cut-off: 2 x (3 + 0.21 row) dB, within the design tolerance.
    const Case cases[] = {
        { false, 100.0, -48.16, 0.2 },   // the fourth-order Butterworth
        { true, 100.0, -48.0, 1.5 },
        { false, 50.0, -27.0, 1.5 },
        { true, 50.0, -27.0, 1.5 },
        { false, 0.0, -6.0, 1.5 },
        { true, 0.0, -6.0, 1.5 },
    };

    // At a 400 Hz cut-off the 100 Hz tone is two octaves down. Slope 100 % gives 2 × 24 = 48 dB,
    // 50 % gives 2 × 13.5 = 27 dB and 0 % gives 2 × 3 = 6 dB.
    for (const auto& c : cases)
    {
        // Three values set sample rate, cut-off and slope, and the rest keep their defaults.
        ChainSettings settings { fs48, 400.0, c.slopePercent };
        settings.linearPhase = c.linear;
        EXPECT_NEAR (sideSineGainDb (settings, 100.0), c.expectedDb, c.toleranceDb)
            << (c.linear ? "linear" : "minimum") << " phase, slope " << c.slopePercent;
    }
}

TEST (SignalChain, MixZeroLeavesTheSideAndWidthScalesIt)
{
    for (bool linear : { false, true })
    {
        // The fourth value is the gain of the unfiltered side, and 1.0 keeps it whole (mix 0), so
        // the tone below the cut-off passes at 0 dB.
        ChainSettings settings { fs48, 400.0, 100.0, 1.0 };
        settings.linearPhase = linear;
        EXPECT_NEAR (sideSineGainDb (settings, 100.0), 0.0, 0.01) << linear;

        // A width gain of 2 scales the side by 20·log10 2 ≈ 6.02 dB.
        settings.widthGain = 2.0;
        EXPECT_NEAR (sideSineGainDb (settings, 100.0), toDecibels (2.0), 0.01) << linear;
    }
}

TEST (SignalChain, HarmonicsOfThePureMidGoToTheSideAndOddOnesOfThePureSideToTheMid)
{
    // A 60 Hz tone puts its second and third harmonics at 120 and 180 Hz, and they are measured
    // over the last 9600 samples (0.2 s).
    const double f = 60.0;
    const size_t length = 48000, window = 9600;

    const auto measure = [&] (bool even, bool odd, bool pureMid)
    {
        ChainSettings settings { fs48, 500.0, 100.0, 1.0 };   // mix 0: the side is not filtered
        settings.even = even;
        settings.odd = odd;

        DspEngine engine;
        configure (engine, settings);

        const auto tone = sine (length, f, fs48, 0.01);
        const auto silence = constant (length, 0.0);
        const auto out = runChain (engine, pureMid ? StereoSignal::fromMidSide (tone, silence)
                                                   : StereoSignal::fromMidSide (silence, tone));
        const auto mid = out.mid(), side = out.side();

        struct Partials { double mid2, mid3, side2, side3; };
        return Partials { amplitudeAt (mid, 2 * f, fs48, length - window, window),
                          amplitudeAt (mid, 3 * f, fs48, length - window, window),
                          amplitudeAt (side, 2 * f, fs48, length - window, window),
                          amplitudeAt (side, 3 * f, fs48, length - window, window) };
    };

    // A partial above 1e-5 counts as generated, and one below 1e-10 counts as absent.
    const double audible = 1e-5, absent = 1e-10;

    // Even harmonics of a pure mid go to the side only, and the mid gets neither harmonic.
    const auto midEven = measure (true, false, true);
    EXPECT_GT (midEven.side2, audible);
    EXPECT_LT (midEven.mid2, absent);
    EXPECT_LT (midEven.mid3, absent);

    // Odd harmonics of a pure mid also go to the side.
    const auto midOdd = measure (false, true, true);
    EXPECT_GT (midOdd.side3, audible);
    EXPECT_LT (midOdd.mid3, absent);

    // Odd harmonics of a pure side go to the mid and none stay in the side.
    const auto sideOdd = measure (false, true, false);
    EXPECT_GT (sideOdd.mid3, audible);
    EXPECT_LT (sideOdd.mid2, absent);
    EXPECT_LT (sideOdd.side3, absent);

    // Even harmonics of a pure side stay in the side.
    const auto sideEven = measure (true, false, false);
    EXPECT_GT (sideEven.side2, audible);
    EXPECT_LT (sideEven.mid2, absent);
}

TEST (SignalChain, ReflectionsAddTheFilteredSideToTheMidAtFifteenAndThirtyMilliseconds)
{
    ChainSettings settings { 44100.0, 300.0, 100.0, 0.0, true };   // linear phase: the mid is only delayed
    const size_t length = 8192;
    const auto side = noise (length, 3);
    const auto input = StereoSignal::fromMidSide (constant (length, 0.0), side);

    // The two engines differ only in reflect, so the difference of their mids isolates what the
    // reflections add.
    DspEngine plain, reflecting;
    configure (plain, settings);
    settings.reflect = true;
    configure (reflecting, settings);

    const auto added = [&]
    {
        const auto with = runChain (reflecting, input).mid(), without = runChain (plain, input).mid();
        std::vector<double> d (length);
        for (size_t i = 0; i < length; ++i)
            d[i] = with[i] - without[i];
        return d;
    }();

    // The band the reflections carry, filtered as the engine filters it.
    BiquadSection lowPass, highPass;
    lowPass.coefficients = reflecting.reflectLowPass.coefficients;
    highPass.coefficients = reflecting.reflectHighPass.coefficients;
    std::vector<double> band (length);
    for (size_t i = 0; i < length; ++i)
        band[i] = highPass.process (lowPass.process (side[i]));

    // −15 dB is about 0.178. At 44100 Hz the delays are 15 ms (661.5 rounded to 662 samples) and
    // 30 ms (1323 samples).
    const double gain = std::pow (10.0, -15.0 / 20.0);
    const size_t latency = latencyAt (44100.0), shortDelay = 662, longDelay = 1323;

    for (size_t i = 0; i < length; ++i)
    {
        const auto delayed = [&] (size_t by) { return i >= latency + by ? band[i - latency - by] : 0.0; };
        // The 30 ms reflection is added and the 15 ms one subtracted, each also delayed by the
        // latency, and the sum is zero before it starts.
        ASSERT_NEAR (added[i], gain * delayed (longDelay) - gain * delayed (shortDelay), 1e-12) << i;
    }
}

TEST (SignalChain, DynamicBumpIsSilentForMonoAndNeverAboveSixDecibels)
{
    const size_t length = 48000;

    // Mono: nothing was removed from the side, so the bump adds exactly nothing.
    {
        const auto input = noise (length, 11);
        ChainSettings settings { fs48, 200.0, 100.0 };
        DspEngine plain, dynamic;
        configure (plain, settings);
        settings.dynamic = true;
        configure (dynamic, settings);

        const auto a = runChain (plain, { input, input }), b = runChain (dynamic, { input, input });
        // Mono gives a zero side, so nothing is removed: the output matches bit for bit and the
        // envelope stays at zero.
        EXPECT_EQ (a.left, b.left);
        EXPECT_EQ (dynamic.dynamicEnvelope, 0.0);
    }

    // A loud low side that the filter removes lifts a quiet low mid by up to 6 dB.
    {
        ChainSettings settings { fs48, 400.0, 100.0 };
        settings.dynamic = true;
        DspEngine engine;
        configure (engine, settings);

        // Both signals are at 50 Hz, far below the 400 Hz cut-off, so almost all of the loud 0.5
        // side is removed while the mid is only 0.01.
        const auto out = runChain (engine, StereoSignal::fromMidSide (sine (length, 50.0, fs48, 0.01),
                                                                      sine (length, 50.0, fs48, 0.5))).mid();
        const double lift = toDecibels (amplitudeAt (out, 50.0, fs48, length - 9600, 9600) / 0.01);
        EXPECT_GT (lift, 5.0);
        EXPECT_LE (lift, 6.0 + 0.01);
        // The envelope is the extra gain above unity, at most 10^(6/20) − 1 ≈ 0.995, and it must
        // exceed 0.9 here.
        EXPECT_LE (engine.dynamicEnvelope, std::pow (10.0, 6.0 / 20.0) - 1.0 + 1e-12);
        EXPECT_GT (engine.dynamicEnvelope, 0.9);
    }
}

TEST (SignalChain, BypassRampFromANewInstanceAndAfterSwitching)
{
    // A pure side DC is removed completely by the side filter, so the output
    // side is the dry weight of the ramp times the input.
    const double rate = 44100.0, level = 0.5;
    const size_t latency = latencyAt (rate), ramp = rampLengthAt (rate);
    const size_t switchOn = 32 * 1000, switchOff = 32 * 2000, length = 32 * 3000;

    DspEngine engine;
    // A new instance starts fully dry, as the first case of expectedDryWeight shows.
    configure (engine, { rate, 120.0, 100.0 }, false);

    const auto input = StereoSignal::fromMidSide (constant (length, 0.0), constant (length, level));
    const auto out = runChain (engine, input, false, [&] (size_t start)
    {
        // Sets the bypass parameter from each step's start frame: on from 32000 and off again from
        // 64000.
        engine.bypassParameterOn = start >= switchOn && start < switchOff;
    });
    const auto side = out.side();

    // Expected dry share of the output. After switching off, it holds at 1 for the latency and
    // then falls linearly over the ramp; after switching on, it rises linearly with no hold. At
    // 44100 Hz, 5512 samples into the fall gives 1 − 5512/11025 ≈ 0.5.
    const auto expectedDryWeight = [&] (size_t i) -> double
    {
        if (i < switchOn)                          // switched off at 0
            return i <= latency ? 1.0 : std::max (0.0, 1.0 - double (i - latency) / ramp);
        if (i < switchOff)                         // on: fades to dry, then stays dry
            return std::min (1.0, double (i - switchOn) / ramp);
        const size_t k = i - switchOff;            // off again, from fully bypassed
        return k <= latency ? 1.0 : std::max (0.0, 1.0 - double (k - latency) / ramp);
    };

    for (size_t i = 0; i < length; ++i)
        ASSERT_NEAR (side[i], level * expectedDryWeight (i), 1e-9) << i;

    // Fully bypassed in minimum phase, the input comes out bit for bit.
    EXPECT_EQ (out.left[switchOff - 1], input.left[switchOff - 1]);
}

TEST (SignalChain, FullyBypassedOutputIsTheInputItselfOrDelayedInTheLatencyModes)
{
    const size_t length = 20000;
    // Two different noises give left and right independent content, so any channel swap or mixing
    // would show.
    const auto input = StereoSignal { noise (length, 1), noise (length, 2) };

    for (bool linear : { false, true })
    {
        ChainSettings settings;
        settings.linearPhase = linear;
        DspEngine engine;
        configure (engine, settings, false);
        // Bypass is on from the first sample, so the new instance's dry start never ramps away.
        engine.bypassParameterOn = true;

        const auto out = runChain (engine, input);
        const size_t delay = linear ? latencyAt (44100.0) : 0;

        if (! linear)
        {
            EXPECT_EQ (out.left, input.left);
            EXPECT_EQ (out.right, input.right);
            continue;
        }

        // The first delay samples are not checked; after them the output is the input shifted by
        // the latency, within 1e-15.
        for (size_t i = delay; i < length; ++i)
        {
            ASSERT_NEAR (out.left[i], input.left[i - delay], 1e-15);
            ASSERT_NEAR (out.right[i], input.right[i - delay], 1e-15);
        }
    }
}

TEST (SignalChain, HostBypassActsLikeTheBypassParameter)
{
    const size_t length = 4096;
    const auto input = StereoSignal { noise (length, 4), noise (length, 5) };

    DspEngine engine;
    configure (engine, {}, false);
    // The third runChain argument passes host bypass: the input must come out unchanged and
    // bypassRamp.off must read true.
    const auto out = runChain (engine, input, true);

    EXPECT_EQ (out.left, input.left);
    EXPECT_TRUE (engine.bypassRamp.off);
}

TEST (SignalChain, FixedLatencyDelaysTheMinimumPhaseOutputWithEveryFeatureOn)
{
    ChainSettings settings { 44100.0, 200.0, 70.0, 0.01 };
    settings.widthGain = 1.5;
    // Width, a small unfiltered-side gain and every optional feature are on, so the delayed output
    // is checked against the full chain.
    settings.dynamic = settings.reflect = settings.even = settings.odd = true;

    const size_t latency = latencyAt (44100.0), length = latency + 8000;
    const StereoSignal input { noise (length, 21), noise (length, 22) };

    DspEngine minimum, fixed;
    configure (minimum, settings);
    settings.fixedLatency = true;
    configure (fixed, settings);

    // Both engines get the same input; the fixed-latency run must equal the minimum-phase run
    // shifted by the latency, with zeros before it.
    const auto direct = runChain (minimum, input), delayed = runChain (fixed, input);

    for (size_t i = 0; i < length; ++i)
    {
        const double expectedLeft = i < latency ? 0.0 : direct.left[i - latency];
        const double expectedRight = i < latency ? 0.0 : direct.right[i - latency];
        ASSERT_NEAR (delayed.left[i], expectedLeft, 1e-9) << i;
        ASSERT_NEAR (delayed.right[i], expectedRight, 1e-9) << i;
    }
}

TEST (SignalChain, MetersReadTheInputAndTheOutput)
{
    const size_t length = 44100 + 64;
    const auto tone = sine (length, 1000.0, 44100.0, 0.5);

    DspEngine engine;
    configure (engine, {});
    runChain (engine, { tone, tone });
    // Identical channels correlate at +1 on both meters.
    EXPECT_NEAR (engine.inputMeter.getCorrelation(), 1.0, 1e-9);
    EXPECT_NEAR (engine.outputMeter.getCorrelation(), 1.0, 1e-9);

    // An opposite-phase input is removed below the cut-off only: 1 kHz stays.
    auto inverted = tone;
    for (auto& s : inverted)
        s = -s;
    runChain (engine, { tone, inverted });
    EXPECT_NEAR (engine.inputMeter.getCorrelation(), -1.0, 1e-9);
    EXPECT_LT (engine.outputMeter.getCorrelation(), -0.99);
}

TEST (SignalChain, TheAnalyserForgetsWhatCameBeforeAPauseInItsFeed)
{
    DspEngine engine;
    configure (engine, { 48000.0 });
    const auto tone = sine (30016, 1000.0, 48000.0, 0.5);

    // Chunks of a side signal, fed to the analyser or not.
    const auto run = [&] (const std::vector<double>& side, bool fed)
    {
        // Each step fills a whole chunk, so a signal's length must be a whole number of
        // maxChunkFrames. Left carries the side and right its negative.
        for (size_t start = 0; start < side.size(); start += maxChunkFrames)
        {
            StereoChunk chunk {};
            chunk.count = maxChunkFrames;

            for (int i = 0; i < chunk.count; ++i)
            {
                chunk.samples[2 * i] = side[start + (size_t) i];
                chunk.samples[2 * i + 1] = -side[start + (size_t) i];
            }

            // The third argument is set when the chunk is kept from the analyser, which is the
            // pause in its feed.
            engine.processChunk (chunk, false, ! fed);
        }
    };

    // A tone, a pause in the feed, then silence until a frame comes: the
    // frame holds nothing of the tone. The request waits until the analyser
    // has taken in the tone and sleeps.
    run (tone, true);
    run (tone, false);

    // Waits up to about 10 s, 1 ms at a time, for the analyser thread to sleep, so it has taken in
    // the tone before a frame is requested.
    for (int tries = 0; ! engine.analyser.thread.isAsleep() && tries < 10000; ++tries)
        juce::Thread::sleep (1);

    engine.analyser.frameRequested = true;

    // Silence is fed until a frame has been produced, up to a million chunks.
    for (int chunks = 0; engine.analyser.frameCounter.load() == 0 && chunks < 1000000; ++chunks)
        run (constant (maxChunkFrames, 0.0), true);

    // The spectrum is read under its mutex so the analyser thread cannot change it during the
    // check.
    const std::lock_guard<PriorityInheritanceMutex> lock (engine.analyser.spectrumMutex);
    ASSERT_GT (engine.analyser.entryCount, 0u);
    // The largest of the first 4 × entryCount values must be exactly zero, so nothing of the tone
    // survives the pause.
    EXPECT_EQ (*std::max_element (engine.analyser.entryValues.begin(), engine.analyser.entryValues.begin() + 4 * engine.analyser.entryCount,
                                  [] (double a, double b) { return std::abs (a) < std::abs (b); }), 0.0);
}

//==============================================================================
TEST (SignalChainDesign, ARedesignCrossfadesWithoutAClick)
{
    // The largest second difference reveals a step in the signal or its slope.
    const auto largestBend = [] (const std::vector<double>& x, size_t from)
    {
        double largest = 0.0;
        // Starts at from + 2 so that both earlier samples of each difference lie inside the
        // measured range.
        for (size_t i = from + 2; i < x.size(); ++i)
            largest = std::max (largest, std::abs (x[i] - 2.0 * x[i - 1] + x[i - 2]));
        return largest;
    };

    const size_t length = 48000;
    const auto input = StereoSignal::fromMidSide (sine (length, 300.0, fs48, 0.3), sine (length, 250.0, fs48, 0.3));
    // The input's own largest bend sets the scale, and a click would stand out above it.
    const double inputBend = largestBend (input.left, 0);

    // Redesigns at and between the linear-phase filter's block ends (4800 samples).
    for (bool linear : { false, true })
    {
        // 9600 lies on a block end, 9632 and 14368 lie 32 samples after and before one, and 11200
        // and 12832 lie between ends.
        for (size_t redesignAt : { 9600, 9632, 11200, 12832, 14368 })
        {
            ChainSettings settings { fs48, 100.0, 100.0 };
            settings.linearPhase = linear;
            DspEngine engine;
            configure (engine, settings);

            const auto out = runChain (engine, input, false, [&] (size_t start)
            {
                if (start == redesignAt)
                    engine.applyFilterSettings (400.0, 100.0, 0.0);
            });

            // Measured once the output has started (50 ms after the latency).
            const size_t settled = (linear ? latencyAt (fs48) : 0) + 2400;
            EXPECT_LT (largestBend (out.left, settled), 1.5 * inputBend) << (linear ? "linear" : "minimum") << " phase, at " << redesignAt;
        }
    }
}

TEST (SignalChainDesign, ASlopeChangeSendsNoBurstThroughTheSide)
{
    // The incoming design must not start from the outgoing one's states.
    struct Case { double fromHz, fromSlope, toHz, toSlope; };
    const Case cases[] = { { 120.0, 0.0, 120.0, 50.0 }, { 372.0, 12.0, 120.0, 66.0 }, { 500.0, 10.0, 120.0, 50.0 } };

    // The change comes 1 s plus 544 samples in, and the side is pure noise with zero mid.
    const size_t changeAt = 48000 + 32 * 17, length = 2 * 48000;
    const auto input = StereoSignal::fromMidSide (constant (length, 0.0), noise (length, 4));

    for (const auto& c : cases)
    {
        DspEngine engine;
        configure (engine, { fs48, c.fromHz, c.fromSlope });

        const auto out = runChain (engine, input, false, [&] (size_t start)
        {
            if (start == changeAt)
                engine.applyFilterSettings (c.toHz, c.toSlope, 0.0);
        }).side();

        // Gives the largest absolute side sample in the range [from, to).
        const auto loudest = [&] (size_t from, size_t to)
        {
            return std::abs (*std::max_element (out.begin() + (std::ptrdiff_t) from, out.begin() + (std::ptrdiff_t) to,
                                                [] (double a, double b) { return std::abs (a) < std::abs (b); }));
        };

        // The steady level is the louder of the half second before the change (old design) and the
        // last half second (new design).
        const double steady = std::max (loudest (24000, changeAt), loudest (length - 24000, length));
        // After the change, no sample may exceed the steady level by more than 20 %.
        EXPECT_LT (loudest (changeAt, length), 1.2 * steady) << c.fromSlope << " % at " << c.fromHz << " Hz to "
                                                             << c.toSlope << " % at " << c.toHz << " Hz";
    }
}

TEST (SignalChainDesign, DesignsArrivingDuringACrossfadeEndInTheLatestOne)
{
    DspEngine engine;
    configure (engine, { fs48, 100.0, 100.0 });

    engine.applyFilterSettings (200.0, 100.0, 0.0);   // starts a crossfade
    engine.applyFilterSettings (300.0, 100.0, 0.0);   // waits
    engine.applyFilterSettings (400.0, 50.0, 0.0);    // replaces the waiting one
    // The replaced design remains the one pending.
    EXPECT_TRUE (engine.minimumPhase.designPending);

    const auto silence = constant (4800, 0.0);
    // 4800 silent samples, 100 ms at 48 kHz, finish the first crossfade.
    runChain (engine, { silence, silence });           // the first crossfade ends, the next starts
    EXPECT_FALSE (engine.minimumPhase.designPending);
    // The counter reads 4800 once the crossfade to the latest design has started.
    EXPECT_EQ (engine.minimumPhase.crossfadeCounter, 4800);

    BiquadCascade expected;
    // The reference is designed for slope 50 % at 400 / 48000 of the sample rate, and each
    // section's b0 must match it exactly.
    designMinimumPhaseHighPass (slopeRow (50.0), 400.0 / fs48, expected);
    for (int i = 0; i < expected.getCount(); ++i)
        EXPECT_EQ (engine.minimumPhase.current.highPass[i].coefficients.b0, expected[i].coefficients.b0);
}

TEST (SignalChainDesign, ResetInstallsAWaitingDesign)
{
    for (bool linear : { false, true })
    {
        ChainSettings settings { fs48, 100.0, 100.0 };
        settings.linearPhase = linear;
        DspEngine engine;
        configure (engine, settings);

        engine.applyFilterSettings (200.0, 100.0, 0.0);
        engine.applyFilterSettings (400.0, 100.0, 0.0);
        // With two designs queued, reset has to install the latest one directly rather than leave
        // it waiting for crossfades.
        engine.reset();

        // Filtered with the latest design: a side sine at 100 Hz is 48 dB down.
        const size_t length = 48000;
        const auto out = runChain (engine, StereoSignal::fromMidSide (constant (length, 0.0), sine (length, 100.0, fs48, 0.25))).side();
        // At 400 Hz and slope 100 %, a 100 Hz side tone two octaves below falls 2 × 24 = 48 dB.
        EXPECT_NEAR (toDecibels (amplitudeAt (out, 100.0, fs48, length - 9600, 9600) / 0.25), -48.0, 1.5) << linear;
    }
}

TEST (SignalChainDesign, CurveParametersFollowTheAppliedSettings)
{
    DspEngine engine;
    // The fourth value 0.0 is the unfiltered-side gain, so the mix gain target reads 0.
    configure (engine, { 44100.0, 120.0, 50.0, 0.0 });

    // Applying settings sets curveChanged and stores the cut-off and the curve order, which is
    // 2.25 for slope 50 %.
    EXPECT_TRUE (engine.curveChanged);
    EXPECT_EQ (engine.cutoffHz, 120.0);
    EXPECT_EQ (engine.curveOrder, 2.25);
    EXPECT_EQ (engine.mixGainTarget, 0.0);

    // With the second flag false, mixGainFor maps 0 to 1 and 0.5 to 0.01; with it true, 1 maps to
    // 0.
    EXPECT_EQ (DspEngine::mixGainFor (1.0, true), 0.0);
    EXPECT_NEAR (DspEngine::mixGainFor (0.5, false), 0.01, 1e-15);
    EXPECT_EQ (DspEngine::mixGainFor (0.0, false), 1.0);
}

TEST (SignalChainDesign, LatencyIsReportedInTheLatencyModesOnly)
{
    struct Case { bool linear, fixed; int latency44, latency48; };
    // Latency is zero only when linear phase and fixed latency are both off. Otherwise it is 150
    // ms: 6615 samples at 44100 Hz and 7200 at 48000 Hz.
    const Case cases[] = { { false, false, 0, 0 }, { true, false, 6615, 7200 }, { false, true, 6615, 7200 }, { true, true, 6615, 7200 } };

    for (const auto& c : cases)
    {
        DspEngine engine;
        engine.prepare (44100.0);
        engine.setPhaseMode (c.linear, c.fixed);
        EXPECT_EQ (engine.getLatencySamples(), c.latency44);
        // Preparing again recomputes the latency for the new rate and keeps the phase mode set
        // earlier.
        engine.prepare (48000.0);
        EXPECT_EQ (engine.getLatencySamples(), c.latency48);
    }
}
