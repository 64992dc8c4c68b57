#include "engine/product/DspEngine.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

#include "engine/dsp/Decibels.h"
#include "engine/dsp/SectionLanes.h"
#include "engine/dsp/SineCosine.h"

namespace
{
// Reflections return the removed side 15 dB down; the dynamic bump lifts the
// mid's low band by at most 6 dB.
const double reflectionGain = decibelsToGain (-15.0);
const double maximumBumpGain = decibelsToGain (6.0);

// Below this the low band counts as silent, so the bump cannot divide by zero.
constexpr double minimumLowBandPower = 1e-6;

// The harmonics shaper: 256 x the signal in radians, scaled back by 1/256, so
// that small signals pass almost linearly and loud ones fold over.
constexpr double shaperDrive = 256.0;

void splitIntoMidSide (const StereoChunk& chunk, MonoChunk& mid, MonoChunk& side) noexcept
{
    mid.count = side.count = chunk.count;

    for (int i = 0; i < chunk.count; ++i)
    {
        const double left = chunk.samples[2 * i];
        const double right = chunk.samples[2 * i + 1];
        mid.samples[i] = (left + right) * 0.5;
        side.samples[i] = (left - right) * 0.5;
    }
}

void writeLeftRight (const MonoChunk& mid, const MonoChunk& side, StereoChunk& chunk) noexcept
{
    for (int i = 0; i < chunk.count; ++i)
    {
        chunk.samples[2 * i] = mid.samples[i] + side.samples[i];
        chunk.samples[2 * i + 1] = mid.samples[i] - side.samples[i];
    }
}

/** The weights of the outgoing design during a design crossfade: c / length
    with c the counter before each sample; the counter runs down to 0.
*/
MonoChunk crossfadeWeights (int& counter, int length, int count) noexcept
{
    MonoChunk weights;
    weights.count = count;

    for (int i = 0; i < count; ++i)
    {
        weights.samples[i] = double (counter) / double (length);
        counter = std::max (counter - 1, 0);
    }

    return weights;
}

/** target = w x outgoing + (1 - w) x target, per sample. */
void crossfade (MonoChunk& target, const MonoChunk& outgoing, const MonoChunk& weights) noexcept
{
    for (int i = 0; i < target.count; ++i)
    {
        const double w = weights.samples[i];
        target.samples[i] = w * outgoing.samples[i] + (1.0 - w) * target.samples[i];
    }
}

/** Runs a minimum-phase design over the side, in place, and puts the all-passed
    side into allPassedSide and the all-passed mid into mid.
*/
void processSideFilterSet (SideFilterSet& set, MonoChunk& side, MonoChunk& allPassedSide, MonoChunk& mid) noexcept
{
    allPassedSide.count = side.count;
    const SectionLanes::SideFilterSignals signals { side.samples, mid.samples, side.samples, allPassedSide.samples, mid.samples };
    SectionLanes::runSideFilter (&set.highPass[0], set.highPass.getCount(), set.sideAllPass, set.midAllPass, signals, side.count);
}

/** Two sections in series, in one pass. */
void processInSeries (BiquadSection& first, BiquadSection& second, MonoChunk& signal) noexcept
{
    auto one = first, two = second;

    for (int i = 0; i < signal.count; ++i)
        signal.samples[i] = two.process (one.process (signal.samples[i]));

    first = one;
    second = two;
}

/** Runs a gain smoother towards its target. Once a step changes nothing, no
    further step will, and the rest of the chunk is filled.
*/
void smoothTowards (FirstOrderSection& smoother, double target, MonoChunk& gains) noexcept
{
    for (int i = 0; i < gains.count; ++i)
    {
        const double lastInput = smoother.x1, lastOutput = smoother.y1;
        gains.samples[i] = smoother.process (target);

        if (lastInput == target && gains.samples[i] == lastOutput)
        {
            std::fill (gains.samples + i + 1, gains.samples + gains.count, lastOutput);
            return;
        }
    }
}

/** Whether a smoother has arrived at its target: a step would change nothing. */
bool standsOn (const FirstOrderSection& smoother, double target) noexcept
{
    auto next = smoother;
    return smoother.x1 == target && next.process (target) == smoother.y1;
}

/** target = incoming weight x target + outgoing weight x outgoing, per sample. */
void blend (MonoChunk& target, const MonoChunk& incomingWeights, const MonoChunk& outgoing, const MonoChunk& outgoingWeights) noexcept
{
    for (int i = 0; i < target.count; ++i)
        target.samples[i] = incomingWeights.samples[i] * target.samples[i] + outgoingWeights.samples[i] * outgoing.samples[i];
}

void applyGains (MonoChunk& signal, const MonoChunk& gains) noexcept
{
    for (int i = 0; i < signal.count; ++i)
        signal.samples[i] *= gains.samples[i];
}

/** The mix law: side = g x dry + (1 - g) x filtered, per sample. */
void mixSide (MonoChunk& side, const MonoChunk& drySide, const MonoChunk& gains) noexcept
{
    for (int i = 0; i < side.count; ++i)
    {
        const double g = gains.samples[i];
        side.samples[i] = g * drySide.samples[i] + (1.0 - g) * side.samples[i];
    }
}
} // namespace

//==============================================================================
void DspEngine::processChunk (StereoChunk& chunk, bool hostBypassed, bool skipAnalyser) noexcept
{
    MonoChunk mid, side;
    splitIntoMidSide (chunk, mid, side);

    if (skipAnalyser)
        analyserFeedPaused = true;
    else
        feedAnalyser (side);

    const bool bypassed = bypassParameterOn || hostBypassed;
    bypassRamp.off = bypassed;

    if (metering)
        inputMeter.process (mid, side);

    if (bypassed && bypassRamp.counter == 0)
    {
        // Left alone, the chunk still holds the input itself, which keeps a
        // bypassed instance bit-transparent.
        if (processFullyBypassed (mid, side))
            writeLeftRight (mid, side, chunk);

        return;
    }

    // The dry signal is heard only while the bypass ramp runs; in the latency
    // modes its delay lines keep running meanwhile, for the next bypass.
    const bool rampRuns = ! bypassRamp.isFullyOn();
    MonoChunk dryMid, drySide;

    if (rampRuns)
    {
        dryMid = mid;
        drySide = side;
    }
    else if (isInLatencyMode())
    {
        bypassMidDelay.feed (mid);
        bypassSideDelay.feed (side);
    }

    processHarmonics (mid, side);

    if (reflectOn)
        processReflections (mid, side);

    MonoChunk mixGains;
    mixGains.count = chunk.count;
    smoothTowards (mixGainSmoother, mixGainTarget, mixGains);

    // The side before filtering: the dynamic bump compares with it, the
    // latency modes delay it, a switch of path fades it.
    const bool bumpRuns = ! dynamicRamp.off || dynamicRamp.counter != 0;
    MonoChunk sideReference;

    if (bumpRuns || isInLatencyMode() || pathCrossfade.isRunning())
        sideReference = side;

    processSideFilter (mid, side, sideReference, mixGains);

    if (bumpRuns)
        processDynamicBump (mid, side, sideReference);

    if (rampRuns && isInLatencyMode())
    {
        bypassMidDelay.process (dryMid);
        bypassSideDelay.process (drySide);
    }

    if (! standsOn (widthGainSmoother, widthGain))
    {
        MonoChunk widthGains;
        widthGains.count = chunk.count;
        smoothTowards (widthGainSmoother, widthGain, widthGains);
        applyGains (side, widthGains);
    }
    else if (widthGain != 1.0)
    {
        for (int i = 0; i < side.count; ++i)
            side.samples[i] *= widthGainSmoother.y1;
    }

    if (metering)
        outputMeter.process (mid, side);

    bypassRamp.process (dryMid, drySide, mid, side);
    writeLeftRight (mid, side, chunk);
}

void DspEngine::setMetering (bool shouldMeter) noexcept
{
    if (shouldMeter && ! metering)
    {
        inputMeter.clear();
        outputMeter.clear();
    }

    metering = shouldMeter;
}

//==============================================================================
void DspEngine::feedAnalyser (const MonoChunk& side) noexcept
{
    float samples[maxChunkFrames];

    for (int i = 0; i < side.count; ++i)
        samples[i] = (float) side.samples[i];

    // A chunk that does not fit waits for the next one to carry the gap.
    if (analyser.thread.pushChunk (samples, side.count, analyserFeedPaused))
        analyserFeedPaused = false;
}

bool DspEngine::processFullyBypassed (MonoChunk& mid, MonoChunk& side) noexcept
{
    if (metering)
        outputMeter.process (mid, side);

    if (fixedLatency)
    {
        fixedMidDelay.feed (mid);
        fixedSideDelay.feed (side);
    }

    const bool delayed = isInLatencyMode();

    // Keep every latency path running, so that un-bypassing finds recent input
    // in them.
    if (delayed)
    {
        sideReferenceDelay.feed (side);
        linearPhaseStage.feedWithoutFiltering (side, mid);
    }

    // The output is the input delayed by the reported latency; a switch of
    // the latency fades from one delay to the other.
    const bool switchingDelay = pathCrossfade.isRunning() && isDelayed (pathCrossfade.outgoing) != delayed;
    MonoChunk outgoingWeights, incomingWeights;

    if (pathCrossfade.isRunning())
        pathCrossfade.nextWeights (mid.count, outgoingWeights, incomingWeights);

    if (! delayed && ! switchingDelay)
        return false;

    MonoChunk otherMid = mid, otherSide = side;   // the input in the other alignment
    bypassMidDelay.process (delayed ? mid : otherMid);
    bypassSideDelay.process (delayed ? side : otherSide);

    if (switchingDelay)
    {
        blend (mid, incomingWeights, otherMid, outgoingWeights);
        blend (side, incomingWeights, otherSide, outgoingWeights);
    }

    return true;
}

void DspEngine::processHarmonics (MonoChunk& mid, MonoChunk& side) noexcept
{
    harmonicsRamp.off = ! (evenOn || oddOn);

    if (harmonicsRamp.off && harmonicsRamp.counter == 0)
        return;

    // The unprocessed input is heard only while the ramp runs.
    const bool rampRuns = ! harmonicsRamp.isFullyOn();
    MonoChunk dryMid, drySide;

    if (rampRuns)
    {
        dryMid = mid;
        drySide = side;
    }

    const int count = mid.count;

    // Both channels through the input low-pass, and mid and side through
    // their all-passes, in one pass: the recursions overlap.
    double phases[2 * maxChunkFrames], sines[2 * maxChunkFrames], cosines[2 * maxChunkFrames];
    {
        BiquadSection left = harmonicsInputFilter.channel (0), right = harmonicsInputFilter.channel (1);
        const SectionLanes::HarmonicsInputSignals signals { mid.samples, side.samples, phases, mid.samples, side.samples, shaperDrive };
        SectionLanes::runHarmonicsInput (left, right, harmonicsMidAllPass, harmonicsSideAllPass, signals, count);
        harmonicsInputFilter.takeChannelState (0, left);
        harmonicsInputFilter.takeChannelState (1, right);
    }

    sinesAndCosines (phases, sines, cosines, 2 * count);

    // The right channel's partials are negated: a signal present alike in left
    // and right then puts all its partials into the side, a pure side signal
    // its odd partials into the mid. They pass the output low-pass, take the
    // energy factor (a factor of 1 changes nothing) and join the all-passed
    // mid and side.
    const double evenGain = evenOn ? 1.0 : 0.0, oddGain = oddOn ? 1.0 : 0.0;
    const bool scaled = energyFactor != 1.0;
    auto lowPass = harmonicsOutputFilter.toPair();

    for (int i = 0; i < count; ++i)
    {
        const double* c = cosines + 2 * i;
        const double* s = sines + 2 * i;
        const DoublePair shaped { evenGain * (1.0 - c[0]) / shaperDrive + oddGain * s[0] / shaperDrive,
                                  evenGain * (c[1] - 1.0) / shaperDrive - oddGain * s[1] / shaperDrive };
        DoublePair partials = lowPass.step (shaped);

        if (scaled)
            partials *= energyFactor;

        mid.samples[i] += (partials[0] + partials[1]) * 0.5;
        side.samples[i] += (partials[0] - partials[1]) * 0.5;
    }

    harmonicsOutputFilter.takeState (lowPass);

    if (rampRuns)
        harmonicsRamp.process (dryMid, drySide, mid, side);
}

void DspEngine::processReflections (MonoChunk& mid, const MonoChunk& side) noexcept
{
    MonoChunk band = side;
    processInSeries (reflectLowPass, reflectHighPass, band);

    MonoChunk shortReflection, longReflection;
    reflectShortDelay.process (band, shortReflection);
    reflectLongDelay.process (band, longReflection);

    for (int i = 0; i < mid.count; ++i)
    {
        mid.samples[i] += reflectionGain * longReflection.samples[i];
        mid.samples[i] -= reflectionGain * shortReflection.samples[i];
    }
}

void DspEngine::processSideFilter (MonoChunk& mid, MonoChunk& side, MonoChunk& sideReference,
                                   const MonoChunk& mixGains) noexcept
{
    // While a switch fades, the outgoing path runs too, on copies of the
    // input. The delay lines that both paths use advance once.
    const auto incoming = getSidePath();
    const bool twoPaths = pathCrossfade.outgoingSounds();
    const auto outgoing = pathCrossfade.outgoing;
    const auto runs = [&] (SidePath path) { return incoming == path || (twoPaths && outgoing == path); };

    struct Signals { MonoChunk mid, side, reference; };
    Signals outgoingSignals;

    if (twoPaths)
        outgoingSignals = { mid, side, sideReference };

    const auto signalsOf = [&] (SidePath path, auto&& use)
    {
        if (path == incoming)
            use (mid, side, sideReference);
        else
            use (outgoingSignals.mid, outgoingSignals.side, outgoingSignals.reference);
    };

    const auto minimumStageOf = [&] (SidePath path) -> MinimumPhaseStage&
    {
        return path == incoming ? minimumPhase : outgoingMinimumPhase;
    };

    if (runs (SidePath::linear))
    {
        signalsOf (SidePath::linear, [&] (MonoChunk& m, MonoChunk& s, MonoChunk& reference)
        {
            // Kept current for a later switch to minimum phase.
            if (fixedLatency && ! runs (SidePath::minimumDelayed))
            {
                fixedMidDelay.feed (m);
                fixedSideDelay.feed (s);
            }

            sideReferenceDelay.process (reference);
            filterLinearPhase (m, s, mixGains);
        });
    }

    if (runs (SidePath::minimumDelayed))
    {
        signalsOf (SidePath::minimumDelayed, [&] (MonoChunk& m, MonoChunk& s, MonoChunk& reference)
        {
            if (runs (SidePath::linear))
            {
                // The linear path delayed the same reference already.
                reference = incoming == SidePath::linear ? sideReference : outgoingSignals.reference;
            }
            else
            {
                // The linear-phase stage keeps its history for a later switch of mode.
                linearPhaseStage.feedWithoutFiltering (s, m);
                sideReferenceDelay.process (reference);
            }

            fixedMidDelay.process (m);
            fixedSideDelay.process (s);
            filterMinimumPhase (minimumStageOf (SidePath::minimumDelayed), m, s, mixGains);
        });
    }

    if (runs (SidePath::minimum))
    {
        signalsOf (SidePath::minimum, [&] (MonoChunk& m, MonoChunk& s, MonoChunk&)
        {
            filterMinimumPhase (minimumStageOf (SidePath::minimum), m, s, mixGains);
        });
    }

    if (! pathCrossfade.isRunning())
        return;

    MonoChunk outgoingWeights, incomingWeights;
    pathCrossfade.nextWeights (mid.count, outgoingWeights, incomingWeights);

    if (twoPaths)
    {
        blend (mid, incomingWeights, outgoingSignals.mid, outgoingWeights);
        blend (side, incomingWeights, outgoingSignals.side, outgoingWeights);
        blend (sideReference, incomingWeights, outgoingSignals.reference, outgoingWeights);
    }
    else
    {
        applyGains (mid, incomingWeights);
        applyGains (side, incomingWeights);
        applyGains (sideReference, incomingWeights);
    }
}

void DspEngine::filterMinimumPhase (MinimumPhaseStage& stage, MonoChunk& mid, MonoChunk& side,
                                    const MonoChunk& mixGains) noexcept
{
    MonoChunk allPassedSide;

    if (stage.crossfadeCounter == 0)
    {
        processSideFilterSet (stage.current, side, allPassedSide, mid);
    }
    else
    {
        MonoChunk outgoingSide = side, outgoingAllPassed, outgoingMid = mid;
        processSideFilterSet (stage.previous, outgoingSide, outgoingAllPassed, outgoingMid);
        processSideFilterSet (stage.current, side, allPassedSide, mid);

        const auto weights = crossfadeWeights (stage.crossfadeCounter, stage.crossfadeLength, side.count);
        crossfade (side, outgoingSide, weights);
        crossfade (allPassedSide, outgoingAllPassed, weights);
        crossfade (mid, outgoingMid, weights);

        if (stage.crossfadeCounter == 0 && stage.designPending)
            stage.installNext();
    }

    mixSide (side, allPassedSide, mixGains);
}

void DspEngine::filterLinearPhase (MonoChunk& mid, MonoChunk& side, const MonoChunk& mixGains) noexcept
{
    auto& stage = linearPhaseStage;

    // The dry side and the gains, aligned with the filter's latency.
    MonoChunk drySide, delayedGains;
    stage.drySideDelay.process (side, drySide);
    stage.mixGainDelay.process (mixGains, delayedGains);

    if (stage.crossfadeCounter == 0)
    {
        stage.active.process (side);
    }
    else
    {
        MonoChunk outgoing = side;
        const bool switched = stage.active.process (side);
        stage.fading.process (outgoing);

        if (stage.awaitingSwitch && ! switched)
        {
            // The new design is not in place before active's next block end:
            // the old design alone sounds meanwhile.
            side = outgoing;
        }
        else
        {
            stage.awaitingSwitch = false;
            const auto weights = crossfadeWeights (stage.crossfadeCounter, stage.crossfadeLength, side.count);
            crossfade (side, outgoing, weights);

            if (stage.crossfadeCounter == 0 && stage.designPending)
                loadLinearPhaseDesign();
        }
    }

    stage.midDelay.process (mid);
    mixSide (side, drySide, delayedGains);
}

void DspEngine::processDynamicBump (MonoChunk& mid, const MonoChunk& side, const MonoChunk& sideReference) noexcept
{
    const int count = mid.count;

    // Per sample: the energy the side filter removed (a factor of 1 changes
    // nothing) against the energy of the mid's low band. The two energy
    // smoothers share their coefficients and step side by side.
    double lowBand[maxChunkFrames + 1], removed[maxChunkFrames + 1], lowBandPower[maxChunkFrames + 1];
    {
        auto lowPass = bumpLowPass;
        SectionPair smoothers (&removedEnergySmoother, &lowBandEnergySmoother);

        for (int i = 0; i < count; ++i)
        {
            const double removedPower = sideReference.samples[i] * sideReference.samples[i] - side.samples[i] * side.samples[i];
            lowBand[i] = lowPass.process (mid.samples[i]);
            const DoublePair energies = smoothers.step (DoublePair { removedPower, lowBand[i] * lowBand[i] });
            removed[i] = energies[0];
            lowBandPower[i] = energies[1];
        }

        bumpLowPass = lowPass;
        smoothers.store (&removedEnergySmoother, &lowBandEnergySmoother);

        // The pairs below may reach one past the end.
        removed[count] = lowBandPower[count] = 0.0;
    }

    // The extra gain each would need, two samples at a time: written so that
    // a value that is not a number takes the safe side.
    double targets[maxChunkFrames + 1];

    for (int i = 0; i < count; i += 2)
    {
        const DoublePair removedPair { removed[i] * energyFactor, removed[i + 1] * energyFactor };
        const DoublePair power { lowBandPower[i], lowBandPower[i + 1] };
        const DoublePair floored = power >= minimumLowBandPower ? power : minimumLowBandPower;
        const DoublePair gained = removedPair >= 0.0 ? removedPair : 0.0;
        DoublePair gain = (DoublePair) _mm_sqrt_pd ((gained + floored) / floored);
        gain = gain <= maximumBumpGain ? gain : maximumBumpGain;
        gain = gain < 1.0 ? 1.0 : gain;
        const DoublePair target = gain - 1.0;
        targets[i] = target[0];
        targets[i + 1] = target[1];
    }

    // Rises like a 10 ms average, falls like a 100 ms one. Both steps are
    // formed before the choice, which keeps the choice off the recursion.
    const auto& attack = envelopeAttack.coefficients;
    const auto& release = envelopeRelease.coefficients;
    double envelope = envelopeAttack.y1;
    double lastTarget = envelopeAttack.x1;

    MonoChunk bump;
    bump.count = count;

    for (int i = 0; i < count; ++i)
    {
        const double target = targets[i];
        const double rising = envelope * attack.a1 + (lastTarget * attack.b1 + target * attack.b0);
        const double falling = envelope * release.a1 + (lastTarget * release.b1 + target * release.b0);
        envelope = envelope < target ? rising : falling;
        lastTarget = target;
        bump.samples[i] = lowBand[i] * envelope;
    }

    envelopeAttack.y1 = envelope;
    envelopeAttack.x1 = lastTarget;

    if (count > 0)
        dynamicEnvelope = envelope;

    // The bump fades in and out as a ramp whose dry signal is silence.
    if (! dynamicRamp.isFullyOn())
    {
        const MonoChunk silence { {}, count };
        MonoChunk unused = silence;
        dynamicRamp.process (silence, silence, bump, unused);
    }

    for (int i = 0; i < count; ++i)
        mid.samples[i] += bump.samples[i];
}
