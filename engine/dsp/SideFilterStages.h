#pragma once

#include "engine/dsp/BiquadCascade.h"
#include "engine/dsp/DelayLine.h"
#include "engine/dsp/LinearPhaseIirFilter.h"

/** The ways the side is filtered: the minimum-phase filter on the signal as
    it comes or, with fixed latency, on the signal delayed by the latency; or
    the linear-phase filter.
*/
enum class SidePath { minimum, minimumDelayed, linear };

/** Whether a path delays the whole signal by the latency. */
inline bool isDelayed (SidePath path) noexcept { return path != SidePath::minimum; }

/** One minimum-phase design of the difference-channel filter: the high-pass on
    the side and the all-passes that give the dry side and the mid the same
    phase above the cut-off.
*/
struct SideFilterSet
{
    BiquadCascade highPass;
    BiquadSection sideAllPass;
    BiquadSection midAllPass;
};

/** The minimum-phase side filter: the design in use, the one being faded out
    and the one waiting for the running crossfade to end.
*/
struct MinimumPhaseStage
{
    SideFilterSet current, previous, next;
    bool designPending = false;
    int crossfadeCounter = 0;
    int crossfadeLength = 0;

    // The design key: a redesign happens only when one of them changes.
    int designSlopeIndex = 0;
    double designCutoff = 0.0;   // cut-off / sample rate
    double designOrder = 0.0;

    /** Crossfades from the design in use to the newest one. The outgoing
        design keeps its states, so that it fades out smoothly; the incoming
        one starts from cleared states, since another design's history does
        not fit it: sections with a large internal gain would ring out from
        it many times louder than the signal.
    */
    void installNext() noexcept
    {
        previous = current;
        startNextDesign();
        crossfadeCounter = crossfadeLength;
    }

    /** Starts the newest design from cleared states, with no crossfade. */
    void restart() noexcept
    {
        startNextDesign();
        crossfadeCounter = 0;
    }

private:
    // next always holds the newest design.
    void startNextDesign() noexcept
    {
        current.highPass.copyCoefficientsFrom (next.highPass);
        current.sideAllPass.coefficients = next.sideAllPass.coefficients;
        current.midAllPass.coefficients = next.midAllPass.coefficients;
        current.highPass.clear();
        current.sideAllPass.clear();
        current.midAllPass.clear();
        designPending = false;
    }
};

/** The linear-phase side filter: the filter in use, a copy holding the
    previous design while a new one fades in, the design waiting for that
    crossfade to end, and the delays that keep the mid and the dry side aligned
    with the filter's latency.
*/
struct LinearPhaseStage
{
    LinearPhaseIirFilter active, fading;
    BiquadCascade staged;
    bool designPending = false;
    int crossfadeCounter = 0;
    int crossfadeLength = 0;
    bool awaitingSwitch = false;   // the crossfade waits for active's next block end

    int designSlopeIndex = 0;
    double designCutoff = 0.0;
    double designOrder = 0.0;

    DelayLine midDelay, drySideDelay, mixGainDelay;

    /** Gives active the newest design (staged always holds it), with no
        crossfade: active installs it when it resumes filtering or is reset.
    */
    void restart() noexcept
    {
        active.loadDesign (staged);
        crossfadeCounter = 0;
        awaitingSwitch = false;
        designPending = false;
    }

    /** Keeps the stage's history current while it does not filter, so that the
        output buffers hold recent input when filtering resumes.
    */
    void feedWithoutFiltering (const MonoChunk& side, const MonoChunk& mid) noexcept
    {
        active.feedWithoutFiltering (side);
        midDelay.feed (mid);
        drySideDelay.feed (side);
    }
};
