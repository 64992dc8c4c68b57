/*
 * Sets up and clears the engine's state. prepare checks the rate and derives every rate-dependent
 * length and coefficient. The linear-phase block length sets the latency, and that latency sizes
 * all latency delay lines and the bypass ramp. reset clears the running states and installs any
 * pending design first. designCutoffFilters expresses the cut-off as a fraction of sampleRate, so
 * it needs a successful prepare before it.
 */
#include "engine/product/DspEngine.h"

#include <cmath>

#include "engine/dsp/FilterDesign.h"

namespace
{
uint32_t roundHalfUp (double x)
{
    // Adds 0.5 and floors, so 2205.5 becomes 2206 and an exact 4800.0 stays 4800.
    return (uint32_t) std::floor (x + 0.5);
}

bool isUsableSampleRate (double fs)
{
    // A rate that is not a number fails both comparisons and is refused.
    return fs > DspEngine::minimumSampleRate && fs <= DspEngine::maximumSampleRate;
}

// Long enough to switch the phase mode without a click, short enough to
// leave no gap where the two paths do not line up.
constexpr double pathCrossfadeSeconds = 0.02;

void settleOn (FirstOrderSection& smoother, double target)
{
    const auto& c = smoother.coefficients;
    smoother.x1 = target;
    // Solving y = (b0 + b1) x + a1 y for a constant input x = target gives the smoother's steady
    // state, so it starts where it would have settled.
    smoother.y1 = (c.b0 + c.b1) * target / (1.0 - c.a1);
}
} // namespace

bool DspEngine::prepare (double newSampleRate)
{
    if (! isUsableSampleRate (newSampleRate))
        return false;

    const double fs = newSampleRate;
    sampleRate = fs;

    // A tenth of a second: 4800 samples at 48 kHz. It is both stages' crossfade length and the
    // linear-phase block size.
    const auto blockLength = roundHalfUp (0.1 * fs);
    minimumPhase.crossfadeLength = (int) blockLength;
    linearPhaseStage.crossfadeLength = (int) blockLength;

    linearPhaseStage.active.setBlockSize (blockLength);
    linearPhaseStage.fading.setBlockSize (blockLength);

    const auto latency = linearPhaseStage.active.getLatency();

    // All eight lines get the same latency, so the delayed paths stay aligned with the
    // linear-phase filter.
    for (auto* line : latencyDelays())
        line->setLength (latency, 0.0, fs);

    analyser.prepare (fs);

    bypassRamp.start = latency;
    // Start and length both include the latency: at 48 kHz the length is 12000 samples plus it.
    bypassRamp.length = roundHalfUp (0.25 * fs) + latency;
    bypassRamp.moveToEnd();

    for (auto* ramp : { &harmonicsRamp, &dynamicRamp })
    {
        ramp->start = 0;
        ramp->length = roundHalfUp (0.05 * fs);
        ramp->moveToEnd();
    }

    // A 20 Hz cut-off as a fraction of the rate; the width smoother reuses the same coefficients.
    mixGainSmoother.coefficients = firstOrderLowPass (20.0 / fs);
    widthGainSmoother.coefficients = mixGainSmoother.coefficients;

    pathCrossfade.length = (int) roundHalfUp (pathCrossfadeSeconds * fs);
    pathCrossfade.moveToEnd();

    removedEnergySmoother.coefficients = secondOrderLowPass (criticallyDampedAverageCutoff (0.4 * fs), 0.5);
    // The bump stage steps both energy smoothers as one pair, which relies on their shared
    // coefficients.
    lowBandEnergySmoother.coefficients = removedEnergySmoother.coefficients;

    // The envelope rises like a 10 ms and falls like a 100 ms moving average.
    envelopeAttack.coefficients = firstOrderLowPass (movingAverageCutoff (0.01 * fs));
    envelopeRelease.coefficients = firstOrderLowPass (movingAverageCutoff (0.1 * fs));

    reflectShortDelay.setLength (0, 0.015, fs);
    reflectLongDelay.setLength (0, 0.03, fs);

    // One second of samples, rounded up: 44100 at 44.1 kHz.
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
    // A design waiting for a crossfade to end goes in now: with the
    // crossfades stopped, nothing else would install it.
    minimumPhase.restart();

    auto& linear = linearPhaseStage;

    if (linear.designPending)
        linear.active.loadDesign (linear.staged);

    // With the counter at 0 and no switch awaited, the next chunk runs the active design alone.
    linear.active.reset();
    linear.crossfadeCounter = 0;
    linear.awaitingSwitch = false;
    linear.designPending = false;

    pathCrossfade.moveToEnd();

    for (auto* line : latencyDelays())
        line->clear();

    bypassRamp.moveToEnd();

    // Settled on their targets, so that mix and width do not glide in after a reset.
    settleOn (mixGainSmoother, mixGainTarget);
    settleOn (widthGainSmoother, widthGain);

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
    // The cut-off as a fraction of the rate: 1000 Hz at 48 kHz gives about 0.0208.
    const double c = newCutoffHz / sampleRate;

    bumpLowPass.coefficients = firstOrderLowPass (c);

    harmonicsInputFilter.coefficients = secondOrderLowPass (c, butterworthQ);
    harmonicsOutputFilter.coefficients = harmonicsInputFilter.coefficients;

    harmonicsSideAllPass.coefficients = butterworthAllPass (c);
    harmonicsMidAllPass.coefficients = harmonicsSideAllPass.coefficients;

    reflectLowPass.coefficients = secondOrderLowPass (c, 0.5);
    // Fixed at 30 Hz whatever the cut-off, and redesigned here because it depends on the rate.
    reflectHighPass.coefficients = criticallyDampedHighPass (30.0 / sampleRate);
}
