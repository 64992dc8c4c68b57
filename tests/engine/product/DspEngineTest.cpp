/*
 * Checks DspEngine preparation, filter design and reset by reading its members directly and
 * running signals through them. Small helpers run delay lines and linear-phase filters chunk by
 * chunk, and measure the gain of coefficient sets at a frequency. For reset, a table of ResetCase
 * entries pairs a fill function with a read function for each running state. The test compares
 * each read after reset with a freshly prepared engine or with the value read before reset.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/product/DspEngine.h"
#include "engine/dsp/SideFilterDesign.h"
#include "tests/engine/dsp/FilterResponse.h"

namespace
{
/** The window of a meter, read from its output: after w frames of L = R and
    one of L = -R the correlation is (w - 2) / w.
*/
void expectMeterWindow (CorrelationMeter& meter, uint32_t w)
{
    // Mid 1 with side 0 is an L = R frame; later mid 0 with side 1 is an L = -R frame. One-frame
    // chunks keep the count exact. The meter must start empty, as it does after prepare. For w = 4
    // the expected reading is (4 - 2) / 4 = 0.5.
    MonoChunk mid {}, side {};
    mid.count = side.count = 1;
    mid.samples[0] = 1.0;

    for (uint32_t i = 0; i < w; ++i)
        meter.process (mid, side);

    mid.samples[0] = 0.0;
    side.samples[0] = 1.0;
    meter.process (mid, side);
    EXPECT_NEAR (meter.getCorrelation(), (w - 2.0) / w, 1e-12);
}

// Hands the signal to processInChunks with a lambda that runs the line on each chunk, and returns
// what that gives back.
std::vector<double> through (DelayLine& line, std::vector<double> signal)
{
    return processInChunks (std::move (signal), [&] (MonoChunk& c) { line.process (c); });
}

std::vector<double> through (LinearPhaseIirFilter& filter, std::vector<double> signal)
{
    return processInChunks (std::move (signal), [&] (MonoChunk& c) { filter.process (c); });
}

// Starts at 1, not 0, so delayed content is never mistaken for the silence a cleared line gives:
// counting (3) is {1, 2, 3}.
std::vector<double> counting (size_t length)
{
    std::vector<double> signal (length);
    for (size_t i = 0; i < length; ++i)
        signal[i] = (double) i + 1.0;
    return signal;
}

// The frequency is normalised by the rate before evaluation. For example, 20 Hz at 48000 Hz
// becomes 20 / 48000.
double gainDbAt (const FirstOrderCoefficients& c, double hz, double fs)
{
    return decibels (responseAt (c, hz / fs));
}

double gainDbAt (const BiquadCoefficients& c, double hz, double fs)
{
    return decibels (responseAt (c, hz / fs));
}

//==============================================================================
// Running states put in place and read back, one overload per building block.
void disturb (BiquadSection& s)       { s.x1 = 0.1; s.x2 = 0.2; s.y1 = 0.3; s.y2 = 0.4; }
// The values are nonzero and differ from each other, so a state that reset clears reads
// differently from one it keeps.
void disturb (FirstOrderSection& s)   { s.x1 = 0.1; s.y1 = 0.3; }
void disturb (FadeRamp& ramp)         { ramp.counter = 100; }
void disturb (double& value)          { value = 0.4; }

void disturb (StereoBiquadSection& s)
{
    // Channel 1 is offset by 1, so swapped or shared channel states would show up.
    for (int ch = 0; ch < 2; ++ch)
    {
        s.x1[ch] = 0.1 + ch;
        s.x2[ch] = 0.2 + ch;
        s.y1[ch] = 0.3 + ch;
        s.y2[ch] = 0.4 + ch;
    }
}

void disturb (SideFilterSet& set)
{
    // Every high-pass section present is disturbed, whatever count the set was designed with.
    for (int i = 0; i < set.highPass.getCount(); ++i)
        disturb (set.highPass[i]);

    disturb (set.sideAllPass);
    disturb (set.midAllPass);
}

std::vector<double> stateOf (const BiquadSection& s)       { return { s.x1, s.x2, s.y1, s.y2 }; }
std::vector<double> stateOf (const FirstOrderSection& s)   { return { s.x1, s.y1 }; }
std::vector<double> stateOf (const FadeRamp& ramp)         { return { (double) ramp.counter }; }
std::vector<double> stateOf (const double& value)          { return { value }; }

std::vector<double> stateOf (const StereoBiquadSection& s)
{
    return { s.x1[0], s.x2[0], s.y1[0], s.y2[0], s.x1[1], s.x2[1], s.y1[1], s.y2[1] };
}

// The flattened order is the high-pass sections, then the side all-pass, then the mid all-pass.
// Each comparison reads with this same function, so the order only needs to be stable.
std::vector<double> stateOf (const SideFilterSet& set)
{
    std::vector<double> state;
    for (int i = 0; i < set.highPass.getCount(); ++i)
        for (double v : stateOf (set.highPass[i]))
            state.push_back (v);

    for (const auto* allPass : { &set.sideAllPass, &set.midAllPass })
        for (double v : stateOf (*allPass))
            state.push_back (v);

    return state;
}

/** One running state of the engine and what reset does with it. */
struct ResetCase
{
    const char* name;
    // True when reset must leave the state exactly as fill put it; false when it must read as in a
    // freshly prepared engine.
    bool kept;
    std::function<void (DspEngine&)> fill;
    // Returns a vector so that kept and cleared states of any shape compare with a single
    // EXPECT_EQ.
    std::function<std::vector<double> (DspEngine&)> read;
};

/** A case for a member whose state is set and read directly. */
template <typename Member>
ResetCase stateCase (const char* name, bool kept, Member member)
{
    // The member accessor is captured by value in both lambdas, so the case outlives the table
    // entry that built it.
    return { name, kept, [member] (DspEngine& e) { disturb (member (e)); },
             [member] (DspEngine& e) { return stateOf (member (e)); } };
}

/** A meter holds private sums: it is filled with L = R and read, on a copy,
    after a few frames of L = -R, which give -1 only from an empty window.
*/
ResetCase meterCase (const char* name, CorrelationMeter& (*meter) (DspEngine&))
{
    // Every frame of each full chunk carries the same mid and side values, so the window fills
    // with a single kind of frame.
    const auto feed = [] (CorrelationMeter& m, double midValue, double sideValue, int chunks)
    {
        MonoChunk mid {}, side {};
        mid.count = side.count = maxChunkFrames;
        std::fill_n (mid.samples, maxChunkFrames, midValue);
        std::fill_n (side.samples, maxChunkFrames, sideValue);
        for (int i = 0; i < chunks; ++i)
            m.process (mid, side);
    };

    // Ten full chunks of L = R. A meter's sums are always cleared by reset, so kept is false.
    return { name, false, [=] (DspEngine& e) { feed (meter (e), 1.0, 0.0, 10); },
             [=] (DspEngine& e)
             {
                 // The copy keeps the extra frames out of the engine's meter, so the same engine
                 // can be read again after reset.
                 auto copy = meter (e);
                 feed (copy, 0.0, 1.0, 1);
                 return std::vector<double> { copy.getCorrelation() };
             } };
}
} // namespace

TEST (DspEngine, PreparationSizesEverythingForTheRate)
{
    // At 44100 Hz: the block is fs / 10 = 4410, the latency is 1.5 blocks = 6615, the bypass fade
    // is 0.4 s = 17640, and the ramps are 50 ms = 2205. The reflections are 15 ms (661.5, rounded
    // to 662) and 30 ms = 1323, and the meter window is one second.
    struct Case { double fs; uint32_t block, latency, bypassLength, rampLength, shortReflection, longReflection, meterWindow; int frame; };
    const Case cases[] = { { 44100.0, 4410, 6615, 17640, 2205, 662, 1323, 44100, 23040 },
                           { 48000.0, 4800, 7200, 19200, 2400, 720, 1440, 48000, 24000 } };

    for (const auto& expected : cases)
    {
        SCOPED_TRACE (expected.fs);
        DspEngine engine;
        // ASSERT rather than EXPECT, because none of the sizes below mean anything if preparation
        // was refused.
        ASSERT_TRUE (engine.prepare (expected.fs));

        EXPECT_EQ (engine.sampleRate, expected.fs);
        EXPECT_EQ (engine.linearPhaseStage.active.getBlockSize(), expected.block);
        EXPECT_EQ (engine.linearPhaseStage.fading.getBlockSize(), expected.block);
        EXPECT_EQ (engine.linearPhaseStage.active.getLatency(), expected.latency);
        // Both crossfades last exactly one block of the linear-phase filter.
        EXPECT_EQ (engine.minimumPhase.crossfadeLength, (int) expected.block);
        EXPECT_EQ (engine.linearPhaseStage.crossfadeLength, (int) expected.block);

        // Every one of these lines is as long as the latency, so the paths they delay stay
        // sample-aligned with the filtered side.
        for (const auto* line : { &engine.linearPhaseStage.midDelay, &engine.linearPhaseStage.drySideDelay,
                                  &engine.linearPhaseStage.mixGainDelay, &engine.sideReferenceDelay, &engine.bypassMidDelay,
                                  &engine.bypassSideDelay, &engine.fixedMidDelay, &engine.fixedSideDelay })
            EXPECT_EQ (line->getLength(), expected.latency);

        EXPECT_EQ (engine.bypassRamp.start, expected.latency);
        EXPECT_EQ (engine.bypassRamp.length, expected.bypassLength);
        EXPECT_EQ (engine.bypassRamp.counter, 0u);   // a new engine is fully bypassed

        for (const auto* ramp : { &engine.harmonicsRamp, &engine.dynamicRamp })
        {
            EXPECT_EQ (ramp->start, 0u);
            EXPECT_EQ (ramp->length, expected.rampLength);
            EXPECT_EQ (ramp->counter, 0u);
        }

        EXPECT_EQ (engine.reflectShortDelay.getLength(), expected.shortReflection);
        EXPECT_EQ (engine.reflectLongDelay.getLength(), expected.longReflection);
        // Both meters are measured through their output, as their window is not read directly.
        expectMeterWindow (engine.inputMeter, expected.meterWindow);
        expectMeterWindow (engine.outputMeter, expected.meterWindow);
        EXPECT_EQ (engine.analyser.getFrameSize(), expected.frame);
    }
}

TEST (DspEngine, PreparationDesignsTheSmoothers)
{
    const double fs = 48000.0;
    DspEngine engine;
    engine.prepare (fs);

    // -3.0103 dB is a power ratio of one half, so the mix-gain smoother's cut-off is 20 Hz.
    EXPECT_NEAR (gainDbAt (engine.mixGainSmoother.coefficients, 20.0, fs), -3.0103, 1e-3);

    // The envelope follows like a 10 ms rise and a 100 ms fall of a moving
    // average, the energies like a 400 ms average: each -3 dB at that average's.
    const std::pair<const FirstOrderSection*, double> envelopes[] = { { &engine.envelopeAttack, 480.0 }, { &engine.envelopeRelease, 4800.0 } };
    // At 48000 Hz, n = 480 is 10 ms and n = 4800 is 100 ms. movingAverageCutoff returns a
    // normalised frequency, so it is multiplied by fs.
    for (const auto& [section, n] : envelopes)
        EXPECT_NEAR (gainDbAt (section->coefficients, movingAverageCutoff (n) * fs, fs), -3.0103, 1e-3);

    // 0.4 * fs is 19200 samples. These smoothers get a looser 1e-2 dB tolerance than the
    // envelopes.
    for (const auto* smoother : { &engine.removedEnergySmoother, &engine.lowBandEnergySmoother })
        EXPECT_NEAR (gainDbAt (smoother->coefficients, movingAverageCutoff (0.4 * fs) * fs, fs), -3.0103, 1e-2);
}

TEST (DspEngine, RampsJumpToTheirEndStates)
{
    DspEngine engine;
    // Set before prepare, so prepare must jump these ramps to their end (counter = length). The
    // harmonics ramp stays off and its counter stays at 0.
    engine.bypassRamp.off = false;
    engine.dynamicRamp.off = false;
    engine.prepare (44100.0);

    EXPECT_EQ (engine.bypassRamp.counter, engine.bypassRamp.length);
    EXPECT_EQ (engine.dynamicRamp.counter, engine.dynamicRamp.length);
    EXPECT_EQ (engine.harmonicsRamp.counter, 0u);
}

TEST (DspEngine, PreparingAgainWithTheSameRateKeepsEveryContent)
{
    DspEngine engine, reference;
    engine.prepare (48000.0);
    // The reference is prepared only once and gets identical input, so any difference after the
    // second prepare comes from re-preparing.
    reference.prepare (48000.0);

    BiquadCascade sections;
    designLinearPhaseHighPass (30, 100.0 / 48000.0, sections);
    for (auto* e : { &engine, &reference })
    {
        e->linearPhaseStage.active.loadDesign (sections);
        through (e->linearPhaseStage.active, counting (10000));
        through (e->fixedMidDelay, counting (1000));
    }

    engine.prepare (48000.0);

    // 20000 samples run well past one block, so the output still depends on the history fed in
    // before the second prepare.
    EXPECT_EQ (through (engine.linearPhaseStage.active, counting (20000)), through (reference.linearPhaseStage.active, counting (20000)));
    // Zero input flushes the line, so the comparison reads the content it held.
    EXPECT_EQ (through (engine.fixedMidDelay, std::vector<double> (8000)), through (reference.fixedMidDelay, std::vector<double> (8000)));
}

TEST (DspEngine, ChangingTheRateCarriesTheNewestDelayContentOver)
{
    DspEngine engine;
    engine.prepare (44100.0);
    // 6615 samples exactly fill the line, whose length at 44100 Hz equals the latency.
    through (engine.bypassMidDelay, counting (6615));

    engine.prepare (48000.0);
    const auto out = through (engine.bypassMidDelay, std::vector<double> (7200));
    // At 48000 Hz the line holds 7200 samples: 7200 - 6615 = 585 zeros come first, then the old
    // samples in their order.
    EXPECT_TRUE (std::all_of (out.begin(), out.begin() + 585, [] (double x) { return x == 0.0; }));
    EXPECT_EQ (std::vector<double> (out.begin() + 585, out.end()), counting (6615));
}

TEST (DspEngine, UnusableRatesKeepTheLastPreparation)
{
    DspEngine engine;
    ASSERT_TRUE (engine.prepare (48000.0));
    engine.designCutoffFilters (120.0);
    const auto designed = engine.reflectLowPass.coefficients;

    // Nonpositive, NaN, infinite, vanishingly small, too low and too high rates. Each must be
    // refused, leaving every size and smoother designed for 48000 Hz.
    for (double fs : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       1e-300, 50.0, 100.0, 1e7 })
    {
        SCOPED_TRACE (fs);
        EXPECT_FALSE (engine.prepare (fs));
        EXPECT_EQ (engine.sampleRate, 48000.0);
        EXPECT_EQ (engine.linearPhaseStage.active.getBlockSize(), 4800u);
        EXPECT_EQ (engine.bypassMidDelay.getLength(), 7200u);
        EXPECT_NEAR (gainDbAt (engine.mixGainSmoother.coefficients, 20.0, 48000.0), -3.0103, 1e-3);

        // The cut-off design must still use the kept 48000 Hz rate, so its coefficients match the
        // ones designed before.
        engine.designCutoffFilters (120.0);
        EXPECT_EQ (engine.reflectLowPass.coefficients.a1, designed.a1);
    }

    // 100 Hz is refused and 101 Hz accepted, so the lowest usable rate lies between them.
    EXPECT_TRUE (engine.prepare (101.0));   // the lowest rates still give finite smoothers
    const auto& energy = engine.removedEnergySmoother.coefficients;
    const auto& envelope = engine.envelopeAttack.coefficients;
    for (double v : { energy.b0, energy.b1, energy.b2, energy.a1, energy.a2, envelope.b0, envelope.b1, envelope.a1 })
        EXPECT_TRUE (std::isfinite (v));
}

TEST (DspEngine, AnEngineNeverPreparedDesignsIdentityCutoffFilters)
{
    DspEngine engine;
    // With no accepted rate, the cut-off design below still has to give an identity bump filter
    // and finite coefficients.
    EXPECT_FALSE (engine.prepare (0.0));
    engine.designCutoffFilters (100.0);

    EXPECT_EQ (engine.bumpLowPass.coefficients.b0, 1.0);
    for (const auto& c : { engine.harmonicsInputFilter.coefficients, engine.harmonicsMidAllPass.coefficients,
                           engine.reflectLowPass.coefficients, engine.reflectHighPass.coefficients })
        for (double v : { c.b0, c.b1, c.b2, c.a1, c.a2 })
            EXPECT_TRUE (std::isfinite (v));
}

TEST (DspEngine, CutoffFiltersFollowTheCutoffAndKeepTheirStates)
{
    const double fs = 44100.0, cutoff = 150.0;
    DspEngine engine;
    engine.prepare (fs);
    // States are set before the design, to show that designing only replaces coefficients.
    engine.reflectLowPass.y1 = 0.25;
    engine.harmonicsInputFilter.y1[1] = 0.5;

    engine.designCutoffFilters (cutoff);

    EXPECT_NEAR (gainDbAt (engine.bumpLowPass.coefficients, cutoff, fs), -3.0103, 1e-3);
    EXPECT_NEAR (gainDbAt (engine.harmonicsInputFilter.coefficients, cutoff, fs), -3.0103, 1e-3);
    EXPECT_NEAR (gainDbAt (engine.harmonicsOutputFilter.coefficients, cutoff, fs), -3.0103, 1e-3);
    // An all-pass section turns its phase through plus or minus pi at its cut-off; the absolute
    // value accepts either sign.
    EXPECT_NEAR (std::abs (std::arg (responseAt (engine.harmonicsMidAllPass.coefficients, cutoff / fs))), testPi, 1e-9);
    EXPECT_NEAR (std::abs (std::arg (responseAt (engine.harmonicsSideAllPass.coefficients, cutoff / fs))), testPi, 1e-9);
    // -6.0206 dB is an amplitude of one half. The reflection high-pass sits at 30 Hz whatever the
    // cut-off.
    EXPECT_NEAR (gainDbAt (engine.reflectLowPass.coefficients, cutoff, fs), -6.0206, 1e-3);
    EXPECT_NEAR (gainDbAt (engine.reflectHighPass.coefficients, 30.0, fs), -6.0206, 1e-3);

    EXPECT_EQ (engine.reflectLowPass.y1, 0.25);
    EXPECT_EQ (engine.harmonicsInputFilter.y1[1], 0.5);

    // A cut-off at Nyquist turns these filters into identities or into sections with zeroed terms.
    engine.designCutoffFilters (fs / 2.0);
    EXPECT_EQ (engine.bumpLowPass.coefficients.b0, 1.0);
    EXPECT_EQ (engine.harmonicsInputFilter.coefficients.a1, 0.0);
    EXPECT_EQ (engine.harmonicsMidAllPass.coefficients.b0, 1.0);
    EXPECT_EQ (engine.reflectLowPass.coefficients.b1, 0.0);
}

TEST (DspEngine, ResetClearsTheRunningStates)
{
    DspEngine engine;
    engine.prepare (48000.0);
    // Each line sets a state that reset must change, except the loaded design, which reset must
    // keep running.
    engine.mixGainTarget = 0.01;
    engine.bypassRamp.off = false;
    through (engine.bypassSideDelay, counting (100));
    through (engine.reflectLongDelay, counting (100));
    engine.minimumPhase.crossfadeCounter = 17;
    engine.linearPhaseStage.awaitingSwitch = true;
    engine.envelopeAttack.y1 = 0.3;
    engine.removedEnergySmoother.y1 = 0.3;
    engine.linearPhaseStage.active.loadDesign (BiquadCascade (2));

    engine.reset();

    // 7200 zeros out of the 7200-sample line show that reset emptied its content; the long
    // reflection line is 1440 samples at 48000 Hz.
    EXPECT_EQ (through (engine.bypassSideDelay, std::vector<double> (7200)), std::vector<double> (7200));
    EXPECT_EQ (through (engine.reflectLongDelay, std::vector<double> (1440)), std::vector<double> (1440));
    EXPECT_EQ (engine.minimumPhase.crossfadeCounter, 0);
    EXPECT_FALSE (engine.linearPhaseStage.awaitingSwitch);
    // The two-section design loaded before reset still runs afterwards.
    EXPECT_EQ (engine.linearPhaseStage.active.getRunningSections().getCount(), 2);
    EXPECT_EQ (engine.bypassRamp.counter, engine.bypassRamp.length);
    EXPECT_EQ (engine.envelopeAttack.y1, 0.0);
    EXPECT_EQ (engine.removedEnergySmoother.y1, 0.0);

    // The mix gain stands at its target from the first sample.
    for (int i = 0; i < 100; ++i)
        ASSERT_NEAR (engine.mixGainSmoother.process (engine.mixGainTarget), 0.01, 1e-15) << i;
}

TEST (DspEngine, ResetClearsOrKeepsEachRunningState)
{
    // Named so that each table row reads as cleared or kept rather than as a bare bool.
    constexpr bool cleared = false, kept = true;
    using E = DspEngine;

    const ResetCase cases[] = {
        stateCase ("current", cleared, [] (E& e) -> auto& { return e.minimumPhase.current; }),
        stateCase ("harmonicsInputFilter", cleared, [] (E& e) -> auto& { return e.harmonicsInputFilter; }),
        stateCase ("harmonicsOutputFilter", cleared, [] (E& e) -> auto& { return e.harmonicsOutputFilter; }),
        stateCase ("harmonicsMidAllPass", cleared, [] (E& e) -> auto& { return e.harmonicsMidAllPass; }),
        stateCase ("harmonicsSideAllPass", cleared, [] (E& e) -> auto& { return e.harmonicsSideAllPass; }),
        stateCase ("reflectLowPass", cleared, [] (E& e) -> auto& { return e.reflectLowPass; }),
        stateCase ("reflectHighPass", cleared, [] (E& e) -> auto& { return e.reflectHighPass; }),
        stateCase ("envelopeRelease", cleared, [] (E& e) -> auto& { return e.envelopeRelease; }),
        stateCase ("lowBandEnergySmoother", cleared, [] (E& e) -> auto& { return e.lowBandEnergySmoother; }),
        meterCase ("inputMeter", [] (E& e) -> auto& { return e.inputMeter; }),
        meterCase ("outputMeter", [] (E& e) -> auto& { return e.outputMeter; }),

        // These carry a fade or a reading across the reset.
        stateCase ("previous", kept, [] (E& e) -> auto& { return e.minimumPhase.previous; }),
        stateCase ("bumpLowPass", kept, [] (E& e) -> auto& { return e.bumpLowPass; }),
        stateCase ("harmonicsRamp", kept, [] (E& e) -> auto& { return e.harmonicsRamp; }),
        stateCase ("dynamicEnvelope", kept, [] (E& e) -> auto& { return e.dynamicEnvelope; }),
        { "fading", kept, [] (E& e) { through (e.linearPhaseStage.fading, counting (7200)); },
          [] (E& e)
          {
              // Read on a copy: the filter's output still to come holds what it was fed.
              LinearPhaseIirFilter copy;
              // Read through a copy, so that flushing the filter with zeros leaves the engine's
              // own filter as it was.
              copy.copyFrom (e.linearPhaseStage.fading);
              return through (copy, std::vector<double> (7200));
          } },
    };

    // A single prepared engine gives the reference reading for every cleared state.
    DspEngine fresh;
    fresh.prepare (48000.0);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DspEngine engine;
        engine.prepare (48000.0);
        c.fill (engine);
        const auto before = c.read (engine);
        // Guards each case: if fill changed nothing, the check after reset would prove nothing.
        ASSERT_NE (before, c.read (fresh));

        engine.reset();

        // A cleared state must read as in the fresh engine; a kept one must read exactly as before
        // the reset.
        EXPECT_EQ (c.read (engine), c.kept ? before : c.read (fresh));
    }
}

TEST (DspEngine, FeedingTheLinearPhaseStageKeepsItsHistoryCurrent)
{
    DspEngine engine;
    engine.prepare (44100.0);
    auto& stage = engine.linearPhaseStage;

    const auto mid = counting (6615);
    std::vector<double> side (mid.size());
    // The side is the negated mid, so swapped mid and side histories would not pass.
    std::transform (mid.begin(), mid.end(), side.begin(), [] (double x) { return -x; });

    for (size_t start = 0; start < mid.size(); start += maxChunkFrames)
    {
        MonoChunk midChunk {}, sideChunk {};
        // The final chunk holds whatever is left, which may be fewer than maxChunkFrames frames.
        midChunk.count = sideChunk.count = (int) std::min ((size_t) maxChunkFrames, mid.size() - start);
        std::copy_n (mid.begin() + (long) start, midChunk.count, midChunk.samples);
        std::copy_n (side.begin() + (long) start, sideChunk.count, sideChunk.samples);
        // The side chunk is passed first and the mid chunk second.
        stage.feedWithoutFiltering (sideChunk, midChunk);
    }

    // 6615 is the latency at 44100 Hz, which is each line's length, so zero input pushes out
    // exactly the samples that were fed in.
    EXPECT_EQ (through (stage.midDelay, std::vector<double> (6615)), mid);
    EXPECT_EQ (through (stage.drySideDelay, std::vector<double> (6615)), side);

    // The (identity) filter's output continues with the fed side, delayed by its latency.
    EXPECT_EQ (through (stage.active, std::vector<double> (6615)), side);
}
