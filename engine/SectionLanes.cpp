#include "engine/SectionLanes.h"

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

/** A section fed by another runs this many samples behind it. */
constexpr int followerLag = 2;

/** The three sections of the high-pass cascade run 0, 2 and 4 samples
    behind its input, in lanes [0, 1] [2, 3]; sections beyond the count stay
    identity lanes, so lane 2 always gives the output, a whole delay after its
    input. Lane 3 is spare: it runs level with the first and takes an input
    of its own.

    Every lane steps in every step of a run, so that no choice sits on the
    recursions. A lane has samples of a run over n samples only in the steps
    from its lag to n - 1 plus its lag: its state is set back to where it was
    before its first one, and kept as it was after its last one.
*/
constexpr int cascadeDelay = 2 * followerLag;

struct CascadeLanes
{
    SectionPair low, high;              // lanes [0, 1] and [2, 3]
    SectionPair lowStart, highStart;    // as they were before the run
    SectionPair lowEnd, highEnd;        // as each lane stood after its last sample
    Pair lowOut {}, highOut {};
    BiquadSection* targets[4];

    /** The first count sections in the cascade's lanes, spare (may be null) in the spare lane. */
    CascadeLanes (BiquadSection* sections, int count, BiquadSection* spare) noexcept
        : targets { count > 0 ? sections : nullptr, count > 1 ? sections + 1 : nullptr,
                    count > 2 ? sections + 2 : nullptr, spare }
    {
        low = lowStart = lowEnd = SectionPair (targets[0], targets[1]);
        high = highStart = highEnd = SectionPair (targets[2], targets[3]);
    }

    /** Steps the lanes with in for the first section and spareIn for the spare lane. */
    void step (double in, double spareIn) noexcept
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
    constexpr int edgeSteps = cascadeDelay + 1;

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
        for (int i = 0; i < n + cascadeDelay; ++i)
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

/** Whether step i of a run over n samples gives the cascade's output. */
template <bool edge>
bool cascadeOutputs (int i, int n) noexcept
{
    return ! edge || (i >= cascadeDelay && i - cascadeDelay < n);
}

/** A cascade over samples in steps of stride, in place. */
struct CascadeRun
{
    CascadeLanes cascade;
    double* samples;
    int stride;

    template <bool edge>
    void step (int i, int n) noexcept
    {
        cascade.step (edge && i >= n ? 0.0 : samples[i * stride], 0.0);

        if (cascadeOutputs<edge> (i, n))
            samples[(i - cascadeDelay) * stride] = cascade.output();
    }
};

/** The side filter: the cascade with the side all-pass in its spare lane,
    and the mid all-pass beside them on its own.
*/
struct SideFilterRun
{
    CascadeLanes cascade;
    BiquadSection midAllPass;   // a copy, so that its state stays in registers
    const SideFilterSignals& signals;

    template <bool edge>
    void step (int i, int n) noexcept
    {
        const bool inside = ! edge || i < n;
        const double side = inside ? signals.side[i] : 0.0;
        cascade.step (side, side);

        if (cascadeOutputs<edge> (i, n))
            signals.highPassedSide[i - cascadeDelay] = cascade.output();

        if (inside)
        {
            signals.allPassedSide[i] = cascade.spareOutput();
            signals.allPassedMid[i] = midAllPass.process (signals.mid[i]);
        }
    }
};
} // namespace

void runCascade (BiquadSection* sections, int count, double* first, std::ptrdiff_t length, int stride) noexcept
{
    jassert (count >= 0 && count <= 3 && (stride == 1 || stride == -1));

    // A backward pass could be longer than an int counts; it goes in pieces.
    constexpr std::ptrdiff_t piece = 1 << 20;

    for (std::ptrdiff_t done = 0; done < length; done += piece)
    {
        CascadeRun run { CascadeLanes (sections, count, nullptr), first + done * stride, stride };
        runSteps (run, (int) std::min (piece, length - done));
    }
}

void runSideFilter (BiquadSection* highPass, int highPassCount, BiquadSection& sideAllPass, BiquadSection& midAllPass,
                    const SideFilterSignals& signals, int count) noexcept
{
    jassert (highPassCount >= 0 && highPassCount <= 3);

    SideFilterRun run { CascadeLanes (highPass, highPassCount, &sideAllPass), midAllPass, signals };
    runSteps (run, count);
    midAllPass = run.midAllPass;
}
} // namespace SectionLanes
