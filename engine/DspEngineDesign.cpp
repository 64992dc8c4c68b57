#include "engine/DspEngine.h"

#include "engine/Decibels.h"
#include "engine/SideFilterDesign.h"

double DspEngine::mixGainFor (double normalisedMix, bool atMaximum) noexcept
{
    // The mix fills the filter's stop band 80 x m dB below the dry side; at
    // its maximum the side is filtered fully.
    return atMaximum ? 0.0 : decibelsToGain (-80.0 * normalisedMix);
}

void DspEngine::applyFilterSettings (double newCutoffHz, double slopePercent, double newMixGain) noexcept
{
    cutoffHz = newCutoffHz;
    mixGainTarget = newMixGain;

    const int row = slopeRow (slopePercent);
    const double c = newCutoffHz / sampleRate;

    if (linearPhase)
        designLinearPhase (row, c);
    else
        designMinimumPhase (row, c);

    curveOrder = linearPhase ? linearPhaseStage.designOrder : minimumPhase.designOrder;
    curveChanged = true;

    designCutoffFilters (newCutoffHz);
}

void DspEngine::designMinimumPhase (int row, double c) noexcept
{
    auto& stage = minimumPhase;

    if (row == stage.designSlopeIndex && c == stage.designCutoff)
        return;

    stage.designSlopeIndex = row;
    stage.designCutoff = c;
    stage.designOrder = designOrder (row);

    designMinimumPhaseHighPass (row, c, stage.next.highPass);
    stage.next.sideAllPass.coefficients = designMatchingAllPass (row, c);
    stage.next.midAllPass.coefficients = stage.next.sideAllPass.coefficients;

    // A running crossfade ends first; the latest design then follows.
    if (stage.crossfadeCounter == 0)
        installMinimumPhaseDesign();
    else
        stage.designPending = true;
}

void DspEngine::designLinearPhase (int row, double c) noexcept
{
    auto& stage = linearPhaseStage;

    if (row == stage.designSlopeIndex && c == stage.designCutoff)
        return;

    stage.designSlopeIndex = row;
    stage.designCutoff = c;
    stage.designOrder = designOrder (row);

    designLinearPhaseHighPass (row, c, stage.staged);

    if (stage.crossfadeCounter == 0)
        loadLinearPhaseDesign();
    else
        stage.designPending = true;
}

void DspEngine::installMinimumPhaseDesign() noexcept
{
    auto& stage = minimumPhase;

    // The outgoing design keeps its states, so that it fades out smoothly;
    // the incoming one continues from the states the current design had.
    stage.previous = stage.current;

    stage.current.highPass.copyCoefficientsFrom (stage.next.highPass);
    stage.current.sideAllPass.coefficients = stage.next.sideAllPass.coefficients;
    stage.current.midAllPass.coefficients = stage.next.midAllPass.coefficients;

    stage.crossfadeCounter = stage.crossfadeLength;
    stage.designPending = false;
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
    linearPhase = linear;
    fixedLatency = fixed;
}

int DspEngine::getLatencySamples() const noexcept
{
    return isInLatencyMode() ? (int) linearPhaseStage.active.getLatency() : 0;
}
