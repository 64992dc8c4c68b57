#include "engine/product/DspEngine.h"

#include "engine/dsp/Decibels.h"
#include "engine/dsp/SideFilterDesign.h"

double DspEngine::mixGainFor (double normalisedMix, bool atMaximum) noexcept
{
    // The mix fills the filter's stop band 80 x m dB below the dry side; at
    // its maximum the side is filtered fully.
    return atMaximum ? 0.0 : decibelsToGain (-80.0 * normalisedMix);
}

void DspEngine::applyFilterSettings (double newCutoffHz, double newSlopePercent, double newMixGain) noexcept
{
    cutoffHz = newCutoffHz;
    slopePercent = newSlopePercent;
    mixGainTarget = newMixGain;

    const int row = slopeRow (newSlopePercent);
    const double c = newCutoffHz / sampleRate;

    // A running crossfade ends first; the latest design then follows.
    if (linearPhase && designLinearPhase (row, c))
    {
        if (linearPhaseStage.crossfadeCounter == 0)
            loadLinearPhaseDesign();
        else
            linearPhaseStage.designPending = true;
    }

    if (! linearPhase && designMinimumPhase (row, c))
    {
        if (minimumPhase.crossfadeCounter == 0)
            minimumPhase.installNext();
        else
            minimumPhase.designPending = true;
    }

    curveOrder = linearPhase ? linearPhaseStage.designOrder : minimumPhase.designOrder;
    curveChanged = true;

    designCutoffFilters (newCutoffHz);
}

bool DspEngine::designMinimumPhase (int row, double c) noexcept
{
    auto& stage = minimumPhase;

    if (row == stage.designSlopeIndex && c == stage.designCutoff)
        return false;

    stage.designSlopeIndex = row;
    stage.designCutoff = c;
    stage.designOrder = designOrder (row);

    designMinimumPhaseHighPass (row, c, stage.next.highPass);
    stage.next.sideAllPass.coefficients = designMatchingAllPass (row, c);
    stage.next.midAllPass.coefficients = stage.next.sideAllPass.coefficients;
    return true;
}

bool DspEngine::designLinearPhase (int row, double c) noexcept
{
    auto& stage = linearPhaseStage;

    if (row == stage.designSlopeIndex && c == stage.designCutoff)
        return false;

    stage.designSlopeIndex = row;
    stage.designCutoff = c;
    stage.designOrder = designOrder (row);

    designLinearPhaseHighPass (row, c, stage.staged);
    return true;
}

void DspEngine::loadLinearPhaseDesign()
{
    auto& stage = linearPhaseStage;

    // The copy goes on with the old design while active waits for its next
    // block end to switch.
    stage.fading.copyFrom (stage.active);
    stage.active.loadDesign (stage.staged);

    stage.crossfadeCounter = stage.crossfadeLength;
    stage.awaitingSwitch = true;
    stage.designPending = false;
}

void DspEngine::setPhaseMode (bool linear, bool fixed) noexcept
{
    const auto outgoing = getSidePath();
    const bool wasInLatencyMode = isInLatencyMode(), wasFixed = fixedLatency;

    linearPhase = linear;
    fixedLatency = fixed;

    // The fixed-latency lines ran only with fixed latency on; in linear phase
    // the stage's own lines held the same signals.
    if (wasInLatencyMode && fixed && ! wasFixed)
    {
        fixedMidDelay = linearPhaseStage.midDelay;
        fixedSideDelay = linearPhaseStage.drySideDelay;
    }

    const auto incoming = getSidePath();

    if (incoming == outgoing)
        return;

    int hold = 0;

    if (! wasInLatencyMode)
    {
        // Nothing kept the latency paths running: they start from silence,
        // and the new path fades in once they are full.
        linearPhaseStage.active.reset();

        for (auto* line : latencyDelays())
            line->clear();

        hold = getLatencySamples();
    }

    const int row = slopeRow (slopePercent);
    const double c = cutoffHz / sampleRate;
    outgoingMinimumPhase = minimumPhase;

    if (incoming == SidePath::linear)
    {
        designLinearPhase (row, c);
        linearPhaseStage.restart();

        // Not kept running outside linear phase; the gain stands still meanwhile.
        linearPhaseStage.mixGainDelay.fill (mixGainSmoother.y1);
    }
    else
    {
        designMinimumPhase (row, c);
        minimumPhase.restart();
    }

    curveOrder = linearPhase ? linearPhaseStage.designOrder : minimumPhase.designOrder;
    curveChanged = true;
    pathCrossfade.start (outgoing, hold);
}

SidePath DspEngine::getSidePath() const noexcept
{
    if (linearPhase)
        return SidePath::linear;

    return fixedLatency ? SidePath::minimumDelayed : SidePath::minimum;
}

int DspEngine::getLatencySamples() const noexcept
{
    return isInLatencyMode() ? (int) linearPhaseStage.active.getLatency() : 0;
}
