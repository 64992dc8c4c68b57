#pragma once

#include <array>
#include <cstdint>

#include <juce_core/juce_core.h>

#include "engine/dsp/BiquadSection.h"
#include "engine/dsp/Chunks.h"
#include "engine/analysis/CorrelationMeter.h"
#include "engine/dsp/DelayLine.h"
#include "engine/dsp/FadeRamp.h"
#include "engine/analysis/FasterFFTAnalyzerProcessor.h"
#include "engine/dsp/FirstOrderSection.h"
#include "engine/dsp/PathCrossfade.h"
#include "engine/dsp/SideFilterStages.h"

/** All audio-processing state of one plug-in instance.

    Built fully bypassed and with identity filters; usable after the first
    prepare. Parameter application writes the designs, gains and switches, the
    signal chain reads and advances the rest. Not thread-safe: prepare and reset
    run only while no chunk is processed.
*/
class DspEngine
{
public:
    DspEngine() = default;

    /** Sizes and designs everything that depends on the sample rate. Preparing
        again with the same rate keeps every filter and delay-line content.

        A rate that is not a number, not above minimumSampleRate or above
        maximumSampleRate is refused: the engine keeps its last preparation and
        false is returned.
    */
    bool prepare (double newSampleRate);

    /** Clears the running states: filters, delay lines, meters and ramps. A
        design waiting for a crossfade to end is installed at once.
    */
    void reset();

    /** Recomputes the coefficients of the filters that follow the cut-off
        (their states are kept). A cut-off at or above half the sample rate
        gives identity filters.
    */
    void designCutoffFilters (double newCutoffHz) noexcept;

    //==============================================================================
    /** Runs one chunk of at most 32 stereo frames through the whole effect, in
        place. hostBypassed is the host's bypass state for the current block;
        skipAnalyser is true when nobody looks at the spectrum.
    */
    void processChunk (StereoChunk& chunk, bool hostBypassed, bool skipAnalyser) noexcept;

    /** Runs the correlation meters or stops them, for when nobody reads them.
        Meters switched on again start from an empty window, so that their
        first readings do not show the audio from before the pause.
    */
    void setMetering (bool shouldMeter) noexcept;

    //==============================================================================
    // Parameter application: runs between chunks, never during one.

    /** Applies cut-off, slope and mix gain: the side filter of the phase mode in
        use is redesigned when its slope row or cut-off changed, crossfading
        from the design before (a design that arrives during a crossfade waits
        for its end); the cut-off filters are always recomputed.
    */
    void applyFilterSettings (double newCutoffHz, double slopePercent, double newMixGain) noexcept;

    /** The mix gain of a normalised mix setting m: 10^(-4 m), exactly 0 at the
        maximum, where the side is filtered fully.
    */
    static double mixGainFor (double normalisedMix, bool atMaximum) noexcept;

    /** Sets the phase mode and the fixed latency. When the side then takes
        another path, that path gets its design for the settings last applied
        and starts from a clean state: from silence when it has to fill the
        latency first. The outgoing path fades out, the incoming one in.
    */
    void setPhaseMode (bool linear, bool fixed) noexcept;

    /** The path the side takes in the current phase mode. */
    SidePath getSidePath() const noexcept;

    /** Linear phase and fixed latency delay the whole signal. */
    bool isInLatencyMode() const noexcept    { return linearPhase || fixedLatency; }

    /** n + n/2 samples in the latency modes, otherwise 0. */
    int getLatencySamples() const noexcept;

    /** The smoothers that follow envelopes and energies need more than this. */
    static constexpr double minimumSampleRate = 100.0;
    /** The highest rate any host runs at; the analyser refuses the same rates. */
    static constexpr double maximumSampleRate = FasterFFTAnalyzerProcessor<float>::maximumSampleRate;

    bool stereoInput = true;

    MinimumPhaseStage minimumPhase;
    LinearPhaseStage linearPhaseStage;
    bool linearPhase = false;

    // A switch of path: the minimum-phase filter as it was, while it fades out.
    PathCrossfade pathCrossfade;
    MinimumPhaseStage outgoingMinimumPhase;

    DelayLine sideReferenceDelay, bypassMidDelay, bypassSideDelay, fixedMidDelay, fixedSideDelay;

    // Values last applied for freq, mix and slope.
    double cutoffHz = 10.0;
    double slopePercent = 0.0;
    double mixGainTarget = 0.0;
    double curveOrder = 0.0;
    FirstOrderSection mixGainSmoother;

    double sampleRate = 0.0;

    bool curveChanged = false;   // cut-off, slope, mix or width changed since the editor last looked
    bool fixedLatency = false;

    double widthGain = 1.0;
    FirstOrderSection widthGainSmoother;

    FasterFFTAnalyzerProcessor<float> analyser;

    bool bypassParameterOn = false;
    FadeRamp bypassRamp { 1600, 0, 0, true };

    bool evenOn = false, oddOn = false, reflectOn = false;

    StereoBiquadSection harmonicsInputFilter, harmonicsOutputFilter;
    BiquadSection harmonicsMidAllPass, harmonicsSideAllPass;

    DelayLine reflectShortDelay, reflectLongDelay;
    BiquadSection reflectLowPass, reflectHighPass;

    double energyFactor = 1.0;

    FadeRamp harmonicsRamp { 1600, 0, 0, true };
    FadeRamp dynamicRamp { 1600, 0, 0, true };

    // envelopeAttack's state is the dynamic bump's: x1 the last target, y1 the envelope.
    FirstOrderSection bumpLowPass, envelopeAttack, envelopeRelease;
    double dynamicEnvelope = 0.0;

    BiquadSection removedEnergySmoother, lowBandEnergySmoother;

    CorrelationMeter inputMeter, outputMeter;

private:
    bool metering = true;
    bool analyserFeedPaused = false;   // the next chunk the analyser gets follows a gap

    /** The delay lines that hold a signal for the latency of the latency modes. */
    std::array<DelayLine*, 8> latencyDelays() noexcept;

    // The stages of the signal chain, in the order processChunk runs them.
    void feedAnalyser (const MonoChunk& side) noexcept;
    /** Returns false when mid and side are still the input. */
    bool processFullyBypassed (MonoChunk& mid, MonoChunk& side) noexcept;
    void processHarmonics (MonoChunk& mid, MonoChunk& side) noexcept;
    void processReflections (MonoChunk& mid, const MonoChunk& side) noexcept;
    void processSideFilter (MonoChunk& mid, MonoChunk& side, MonoChunk& sideReference, const MonoChunk& mixGains) noexcept;
    void filterMinimumPhase (MinimumPhaseStage& stage, MonoChunk& mid, MonoChunk& side, const MonoChunk& mixGains) noexcept;
    void filterLinearPhase (MonoChunk& mid, MonoChunk& side, const MonoChunk& mixGains) noexcept;
    void processDynamicBump (MonoChunk& mid, const MonoChunk& side, const MonoChunk& sideReference) noexcept;

    /** Design into next or staged; false when the design key is unchanged. */
    bool designMinimumPhase (int row, double c) noexcept;
    bool designLinearPhase (int row, double c) noexcept;
    void loadLinearPhaseDesign();

    JUCE_DECLARE_NON_COPYABLE (DspEngine)
};
