/*
 * Sizes the engine for a sample rate and clears its running state. prepare derives every
 * rate-dependent length and coefficient, and reset installs waiting designs and zeroes filters,
 * delays, ramps and meters. designCutoffFilters recomputes the filters that follow the cutoff. The
 * eight latency delay lines all take the linear-phase stage's latency, so every path lines up with
 * it.
 */
#include "engine/DspEngine.h"

#include <cmath>

#include "engine/FilterDesign.h"

namespace
{
uint32_t roundHalfUp (double x)
{
    return (uint32_t) std::floor (x + 0.5);
}

bool isUsableSampleRate (double fs)
{
    return fs > DspEngine::minimumSampleRate && fs <= DspEngine::maximumSampleRate;
}
} // namespace

// A rate outside the range returns false and leaves every setting as it was.
bool DspEngine::prepare (double newSampleRate)
{
    if (! isUsableSampleRate (newSampleRate))
        return false;

    const double fs = newSampleRate;
    sampleRate = fs;

    // 100 ms, or 4410 samples at 44.1 kHz, serves as the crossfade length of both stages and as
    // the linear-phase block size.
    const auto blockLength = roundHalfUp (0.1 * fs);
    minimumPhase.crossfadeLength = (int) blockLength;
    linearPhaseStage.crossfadeLength = (int) blockLength;

    linearPhaseStage.active.setBlockSize (blockLength);
    linearPhaseStage.fading.setBlockSize (blockLength);

    // Read after setBlockSize, since the latency follows the block size.
    const auto latency = linearPhaseStage.active.getLatency();

    for (auto* line : latencyDelays())
        line->setLength (latency, 0.0, fs);

    analyser.prepare (fs);

    // At 48 kHz with latency L, the bypass ramp runs from L to L + 12000.
    bypassRamp.start = latency;
    bypassRamp.length = roundHalfUp (0.25 * fs) + latency;
    bypassRamp.moveToEnd();

    for (auto* ramp : { &harmonicsRamp, &dynamicRamp })
    {
        ramp->start = 0;
        ramp->length = roundHalfUp (0.05 * fs);
        ramp->moveToEnd();
    }

    mixGainSmoother.coefficients = firstOrderLowPass (20.0 / fs);

    removedEnergySmoother.coefficients = secondOrderLowPass (criticallyDampedAverageCutoff (0.4 * fs), 0.5);
    lowBandEnergySmoother.coefficients = removedEnergySmoother.coefficients;

    // The envelope rises like a 10 ms and falls like a 100 ms moving average.
    envelopeAttack.coefficients = firstOrderLowPass (movingAverageCutoff (0.01 * fs));
    envelopeRelease.coefficients = firstOrderLowPass (movingAverageCutoff (0.1 * fs));

    // At 48 kHz these hold 720 and 1440 samples.
    reflectShortDelay.setLength (0, 0.015, fs);
    reflectLongDelay.setLength (0, 0.03, fs);

    // One second, which is a 44100-sample window at 44.1 kHz.
    const auto meterWindow = (uint32_t) std::ceil (fs);
    inputMeter.setWindow (meterWindow);
    outputMeter.setWindow (meterWindow);

    return true;
}

std::array<DelayLine*, 8> DspEngine::latencyDelays() noexcept
{
    return { &linearPhaseStage.midDelay, &linearPhaseStage.drySideDelay, &linearPhaseStage.mixGainDelay,
             &sideReferenceDelay, &bypassMidDelay, &bypassSideDelay, &fixedMidDelay, &fixedSideDelay };
}

void DspEngine::reset()
{
    // A design waiting for a crossfade to end is installed now: with the
    // crossfades stopped, nothing else would install it.
    if (minimumPhase.designPending)
        installMinimumPhaseDesign();

    // Loaded straight into active, unlike loadLinearPhaseDesign, so no fading copy and no pending
    // switch are left behind.
    if (linearPhaseStage.designPending)
    {
        linearPhaseStage.active.loadDesign (linearPhaseStage.staged);
        linearPhaseStage.designPending = false;
    }

    auto& current = minimumPhase.current;
    current.highPass.clear();
    current.sideAllPass.clear();
    current.midAllPass.clear();
    // Zeroed after the install above, which starts a crossfade, so reset ends with none running.
    minimumPhase.crossfadeCounter = 0;

    linearPhaseStage.active.reset();
    linearPhaseStage.crossfadeCounter = 0;
    linearPhaseStage.awaitingSwitch = false;

    for (auto* line : latencyDelays())
        line->clear();

    bypassRamp.moveToEnd();

    // Settled on the target, so the mix does not glide in after a reset.
    const auto& smoothing = mixGainSmoother.coefficients;
    mixGainSmoother.x1 = mixGainTarget;
    mixGainSmoother.y1 = (smoothing.b0 + smoothing.b1) * mixGainTarget / (1.0 - smoothing.a1);

    dynamicRamp.moveToEnd();

    removedEnergySmoother.clear();
    lowBandEnergySmoother.clear();
    harmonicsMidAllPass.clear();
    harmonicsSideAllPass.clear();
    harmonicsInputFilter.clear();
    harmonicsOutputFilter.clear();
    envelopeAttack.clear();
    envelopeRelease.clear();

    reflectShortDelay.clear();
    reflectLongDelay.clear();
    reflectLowPass.clear();
    reflectHighPass.clear();

    inputMeter.clear();
    outputMeter.clear();
}

void DspEngine::designCutoffFilters (double newCutoffHz) noexcept
{
    // Divides by the rate that a successful prepare stored: 120 Hz at 48 kHz gives c = 0.0025.
    const double c = newCutoffHz / sampleRate;

    bumpLowPass.coefficients = firstOrderLowPass (c);

    harmonicsInputFilter.coefficients = secondOrderLowPass (c, butterworthQ);
    harmonicsOutputFilter.coefficients = harmonicsInputFilter.coefficients;

    harmonicsSideAllPass.coefficients = butterworthAllPass (c);
    harmonicsMidAllPass.coefficients = harmonicsSideAllPass.coefficients;

    reflectLowPass.coefficients = secondOrderLowPass (c, 0.5);
    // The reflect high-pass stays at 30 Hz whatever the cutoff.
    reflectHighPass.coefficients = criticallyDampedHighPass (30.0 / sampleRate);
}
