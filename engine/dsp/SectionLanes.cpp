// The four-lane types are used only inside the AVX2 runs, which inline
// everything they call: no wide vector crosses a call compiled without AVX.
#pragma GCC diagnostic ignored "-Wpsabi"

#include "engine/dsp/SectionLanes.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include <juce_core/juce_core.h>

namespace SectionLanes
{
namespace
{
using Pair = DoublePair;
typedef long long PairIndex __attribute__ ((vector_size (16)));

/** Takes the state of one lane of a pair from another pair. */
template <int lane>
void takeState (SectionPair& pair, const SectionPair& other) noexcept
{
    constexpr PairIndex mask { lane == 0 ? 2 : 0, lane == 1 ? 3 : 1 };
    pair.x1 = __builtin_shuffle (pair.x1, other.x1, mask);
    pair.x2 = __builtin_shuffle (pair.x2, other.x2, mask);
    pair.y1 = __builtin_shuffle (pair.y1, other.y1, mask);
    pair.y2 = __builtin_shuffle (pair.y2, other.y2, mask);
}

/** The three sections of the high-pass cascade run 0, 1 and 2 follower
    lags behind its input, each in a lane of its own: a section fed by
    another runs that many samples behind it, which gives its input time to
    arrive. Sections beyond the count stay identity lanes, so the third lane
    always gives the output, a whole cascade delay after its input. The pairs
    have a fourth lane to spare: it runs level with the first and takes an
    input of its own.

    Every lane steps in every step of a run, so that no choice sits on the
    recursions. A lane has samples of a run over n samples only in the steps
    from its lag to n - 1 plus its lag: its state is set back to where it was
    before its first one, and kept as it was after its last one.
*/

/** The cascade's lanes in two SSE2 registers: [0, 1] and [2, 3]. */
struct PairCascadeLanes
{
    static constexpr int followerLag = 2;
    static constexpr int cascadeDelay = 2 * followerLag;

    SectionPair low, high;
    SectionPair lowStart, highStart;    // as they were before the run
    SectionPair lowEnd, highEnd;        // as each lane stood after its last sample
    Pair lowOut {}, highOut {};
    BiquadSection* targets[4];

    /** The first count sections in the cascade's lanes, spare (may be null) in the spare lane. */
    PairCascadeLanes (BiquadSection* sections, int count, BiquadSection* spare = nullptr) noexcept
        : targets { count > 0 ? sections : nullptr, count > 1 ? sections + 1 : nullptr,
                    count > 2 ? sections + 2 : nullptr, spare }
    {
        low = lowStart = lowEnd = SectionPair (targets[0], targets[1]);
        high = highStart = highEnd = SectionPair (targets[2], targets[3]);
    }

    /** Steps the lanes with in for the first section and spareIn for the spare lane. */
    void step (double in, double spareIn = 0.0) noexcept
    {
        // Shuffles, not element accesses, which would take the outputs, on
        // which the recursions wait, through memory.
        const Pair lowIn = __builtin_shuffle (Pair { in }, low.y2, PairIndex { 0, 2 });
        const Pair highIn = __builtin_shuffle (low.y2, Pair { spareIn }, PairIndex { 1, 2 });
        lowOut = low.step (lowIn);
        highOut = high.step (highIn);
    }

    /** The last section's output of this step: its sample lies a delay back. */
    double output() const noexcept      { return highOut[0]; }
    double spareOutput() const noexcept { return highOut[1]; }

    /** Sets the lane that runs lag samples behind back to its state before
        the run, before its first sample.
    */
    template <int lag>
    void restart() noexcept
    {
        if constexpr (lag == followerLag)
            takeState<1> (low, lowStart);
        else
            takeState<0> (high, highStart);
    }

    /** Keeps the state of the lanes that run lag samples behind, after their last sample. */
    template <int lag>
    void keep() noexcept
    {
        if constexpr (lag == 0)
        {
            takeState<0> (lowEnd, low);
            takeState<1> (highEnd, high);
        }
        else if constexpr (lag == followerLag)
        {
            takeState<1> (lowEnd, low);
        }
        else
        {
            takeState<0> (highEnd, high);
        }
    }

    /** Stores the kept states into the sections they came from. */
    void store() const noexcept
    {
        lowEnd.store (targets[0], targets[1]);
        highEnd.store (targets[2], targets[3]);
    }
};

typedef double Quad __attribute__ ((vector_size (32)));
typedef long long QuadIndex __attribute__ ((vector_size (32)));

/** Four sections in the lanes of one AVX register. */
using SectionQuad = SideBySideSections<Quad, 4>;

/** Takes the states of the lanes set in mask from other. */
template <int mask>
void takeLanes (SectionQuad& quad, const SectionQuad& other) noexcept
{
    constexpr QuadIndex index { mask & 1 ? 4 : 0, mask & 2 ? 5 : 1, mask & 4 ? 6 : 2, mask & 8 ? 7 : 3 };
    quad.x1 = __builtin_shuffle (quad.x1, other.x1, index);
    quad.x2 = __builtin_shuffle (quad.x2, other.x2, index);
    quad.y1 = __builtin_shuffle (quad.y1, other.y1, index);
    quad.y2 = __builtin_shuffle (quad.y2, other.y2, index);
}

/** The cascade's lanes in one AVX register, the fourth idle: half the
    operations per step. With all lanes in one register, a follower's input
    would wait for its leader's output, three additions later than its own
    feedback: it takes one more sample of lag.
*/
struct QuadCascadeLanes
{
    static constexpr int followerLag = 3;
    static constexpr int cascadeDelay = 2 * followerLag;

    BiquadSection* targets[4];
    SectionQuad lanes, start, end;
    Quad y3 {};     // the outputs of three steps back, the followers' inputs
    Quad out {};

    QuadCascadeLanes (BiquadSection* sections, int count) noexcept
        : targets { count > 0 ? sections : nullptr, count > 1 ? sections + 1 : nullptr,
                    count > 2 ? sections + 2 : nullptr, nullptr },
          lanes (targets), start (lanes), end (lanes)
    {
    }

    void step (double in) noexcept
    {
        const Quad x = __builtin_shuffle (y3, Quad { in, in, in, 0.0 }, QuadIndex { 4, 0, 1, 7 });
        y3 = lanes.y2;
        out = lanes.step (x);
    }

    double output() const noexcept { return out[2]; }

    template <int lag>
    void restart() noexcept
    {
        takeLanes<lag == followerLag ? 0b0010 : 0b0100> (lanes, start);
    }

    template <int lag>
    void keep() noexcept
    {
        takeLanes<lag == 0 ? 0b0001 : lag == followerLag ? 0b0010 : 0b0100> (end, lanes);
    }

    void store() const noexcept
    {
        end.store (targets);
    }
};

/** Calls f with std::integral_constant<int, k>, for each k in order. */
template <typename Function, int... k>
void forEachStep (Function&& f, std::integer_sequence<int, k...>) noexcept
{
    (f (std::integral_constant<int, k>()), ...);
}

/** Runs the n + cascadeDelay steps of a run over n samples, run.step<edge> (i, n),
    where edge tells whether the step lies where the pipeline fills or drains.
*/
template <typename Run>
void runSteps (Run& run, int n) noexcept
{
    if (n <= 0)
        return;

    auto& cascade = run.cascade;
    constexpr int followerLag = decltype (run.cascade)::followerLag;
    constexpr int edgeSteps = decltype (run.cascade)::cascadeDelay + 1;

    if (n > edgeSteps)
    {
        // The common case, where filling and draining lie apart: the lanes
        // start and stop at steps known in advance.
        forEachStep ([&] (auto step)
        {
            constexpr int i = decltype (step)::value;

            if constexpr (i == followerLag)
                cascade.template restart<followerLag>();

            if constexpr (i == 2 * followerLag)
                cascade.template restart<2 * followerLag>();

            run.template step<true> (i, n);
        }, std::make_integer_sequence<int, edgeSteps>());

        for (int i = edgeSteps; i < n - 1; ++i)
            run.template step<false> (i, n);

        forEachStep ([&] (auto step)
        {
            constexpr int sinceLast = decltype (step)::value;
            run.template step<true> (n - 1 + sinceLast, n);

            if constexpr (sinceLast == 0 || sinceLast == followerLag || sinceLast == 2 * followerLag)
                cascade.template keep<sinceLast>();
        }, std::make_integer_sequence<int, edgeSteps>());
    }
    else
    {
        for (int i = 0; i < n + 2 * followerLag; ++i)
        {
            if (i == followerLag)
                cascade.template restart<followerLag>();

            if (i == 2 * followerLag)
                cascade.template restart<2 * followerLag>();

            run.template step<true> (i, n);

            if (i == n - 1)
                cascade.template keep<0>();

            if (i == n - 1 + followerLag)
                cascade.template keep<followerLag>();

            if (i == n - 1 + 2 * followerLag)
                cascade.template keep<2 * followerLag>();
        }
    }

    cascade.store();
}

/** Whether step i of a run over n samples gives the output of a cascade
    that runs cascadeDelay samples behind.
*/
template <bool edge, int cascadeDelay>
bool cascadeOutputs (int i, int n) noexcept
{
    return ! edge || (i >= cascadeDelay && i - cascadeDelay < n);
}

/** A cascade over samples in steps of stride, in place. */
template <typename Lanes>
struct CascadeRun
{
    Lanes cascade;
    double* samples;
    int stride;

    template <bool edge>
    void step (int i, int n) noexcept
    {
        constexpr int delay = Lanes::cascadeDelay;
        cascade.step (edge && i >= n ? 0.0 : samples[i * stride]);

        if (cascadeOutputs<edge, delay> (i, n))
            samples[(i - delay) * stride] = cascade.output();
    }
};

/** The side filter: the cascade with the side all-pass in its spare lane,
    and the mid all-pass beside them on its own.
*/
struct SideFilterRun
{
    PairCascadeLanes cascade;
    BiquadSection midAllPass;   // a copy, so that its state stays in registers
    const SideFilterSignals& signals;

    template <bool edge>
    void step (int i, int n) noexcept
    {
        constexpr int delay = PairCascadeLanes::cascadeDelay;
        const bool inside = ! edge || i < n;
        const double side = inside ? signals.side[i] : 0.0;
        cascade.step (side, side);

        if (cascadeOutputs<edge, delay> (i, n))
            signals.highPassedSide[i - delay] = cascade.output();

        if (inside)
        {
            signals.allPassedSide[i] = cascade.spareOutput();
            signals.allPassedMid[i] = midAllPass.process (signals.mid[i]);
        }
    }
};

/** The harmonics' input stage with its four sections in two pairs. */
void runHarmonicsInputInPairs (BiquadSection* const* sections, const HarmonicsInputSignals& signals, int count) noexcept
{
    SectionPair lowPass (sections[0], sections[1]), allPasses (sections[2], sections[3]);

    for (int i = 0; i < count; ++i)
    {
        const double m = signals.mid[i], s = signals.side[i];
        const Pair leftRight = lowPass.step (Pair { m + s, m - s });
        const Pair midSide = allPasses.step (Pair { m, s });
        signals.phases[2 * i] = signals.drive * leftRight[0];
        signals.phases[2 * i + 1] = signals.drive * leftRight[1];
        signals.allPassedMid[i] = midSide[0];
        signals.allPassedSide[i] = midSide[1];
    }

    lowPass.store (sections[0], sections[1]);
    allPasses.store (sections[2], sections[3]);
}

/** The same with all four in one register. */
__attribute__ ((target ("avx2"), flatten))
void runHarmonicsInputAvx2 (BiquadSection* const* sections, const HarmonicsInputSignals& signals, int count) noexcept
{
    SectionQuad quad (sections);

    for (int i = 0; i < count; ++i)
    {
        const double m = signals.mid[i], s = signals.side[i];
        const Quad y = quad.step (Quad { m + s, m - s, m, s });
        signals.phases[2 * i] = signals.drive * y[0];
        signals.phases[2 * i + 1] = signals.drive * y[1];
        signals.allPassedMid[i] = y[2];
        signals.allPassedSide[i] = y[3];
    }

    quad.store (sections);
}

template <typename Lanes>
void runCascadeIn (BiquadSection* sections, int count, double* first, std::ptrdiff_t length, int stride) noexcept
{
    // A backward pass could be longer than an int counts; it goes in pieces.
    constexpr std::ptrdiff_t piece = 1 << 20;

    for (std::ptrdiff_t done = 0; done < length; done += piece)
    {
        CascadeRun<Lanes> run { Lanes (sections, count), first + done * stride, stride };
        runSteps (run, (int) std::min (piece, length - done));
    }
}

// Everything a wide run calls is inlined into it, so that all of it is
// compiled for AVX2.
__attribute__ ((target ("avx2"), flatten))
void runCascadeAvx2 (BiquadSection* sections, int count, double* first, std::ptrdiff_t length, int stride) noexcept
{
    runCascadeIn<QuadCascadeLanes> (sections, count, first, length, stride);
}
} // namespace

void runCascade (BiquadSection* sections, int count, double* first, std::ptrdiff_t length, int stride,
                 InstructionSet instructions) noexcept
{
    jassert (count >= 0 && count <= 3 && (stride == 1 || stride == -1));

    if (instructions == InstructionSet::avx2)
        runCascadeAvx2 (sections, count, first, length, stride);
    else
        runCascadeIn<PairCascadeLanes> (sections, count, first, length, stride);
}

void runSideFilter (BiquadSection* highPass, int highPassCount, BiquadSection& sideAllPass, BiquadSection& midAllPass,
                    const SideFilterSignals& signals, int count) noexcept
{
    jassert (highPassCount >= 0 && highPassCount <= 3);

    // In pairs on every instruction set: with the two all-passes beside the
    // cascade, four lanes to a register measured slower.
    SideFilterRun run { PairCascadeLanes (highPass, highPassCount, &sideAllPass), midAllPass, signals };
    runSteps (run, count);
    midAllPass = run.midAllPass;
}

void runHarmonicsInput (BiquadSection& lowPassLeft, BiquadSection& lowPassRight, BiquadSection& midAllPass,
                        BiquadSection& sideAllPass, const HarmonicsInputSignals& signals, int count,
                        InstructionSet instructions) noexcept
{
    BiquadSection* const sections[] = { &lowPassLeft, &lowPassRight, &midAllPass, &sideAllPass };

    if (instructions == InstructionSet::avx2)
        runHarmonicsInputAvx2 (sections, signals, count);
    else
        runHarmonicsInputInPairs (sections, signals, count);
}
} // namespace SectionLanes
