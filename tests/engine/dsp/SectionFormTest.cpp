#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "engine/dsp/LinearPhaseIirFilter.h"
#include "engine/dsp/SideFilterDesign.h"

// The filters reorder their sums and run sections side by side for speed.
// These tests hold them to plain implementations of the textbook formulas,
// worked in extended precision as the reference. Sections with poles close
// to the unit circle amplify rounding errors, so the filters may differ from
// it by as much as the same formulas worked in double precision do, and by
// no more than 1e-12 of the peak otherwise.

namespace
{
/** y = b0 x + b1 x1 + b2 x2 + a1 y1 + a2 y2, one sample at a time. */
template <typename Number>
struct PlainSection
{
    BiquadCoefficients c;
    Number x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    Number process (Number x)
    {
        const Number y = c.b0 * x + c.b1 * x1 + c.b2 * x2 + c.a1 * y1 + c.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

template <typename Number>
struct PlainCascade
{
    std::vector<PlainSection<Number>> sections;

    explicit PlainCascade (const BiquadCascade& design)
    {
        for (int i = 0; i < design.getCount(); ++i)
            sections.push_back ({ design[i].coefficients });
    }

    Number process (Number x)
    {
        for (auto& section : sections)
            x = section.process (x);

        return x;
    }

    void clear()
    {
        for (auto& section : sections)
            section = { section.c };
    }
};

std::vector<double> noise (size_t length, int seed)
{
    juce::Random random (seed);
    std::vector<double> signal (length);

    for (auto& x : signal)
        x = random.nextDouble() * 2.0 - 1.0;

    return signal;
}

/** The largest difference, relative to the reference's peak. */
template <typename Number>
double relativeError (const std::vector<double>& actual, const std::vector<Number>& reference)
{
    double error = 0.0, peak = 0.0;

    for (size_t i = 0; i < reference.size(); ++i)
    {
        error = std::max (error, (double) std::abs (actual[i] - reference[i]));
        peak = std::max (peak, (double) std::abs (reference[i]));
    }

    return error / peak;
}

/** What the filter may be off from the extended-precision reference, given
    how far the plain formulas in double precision are.
*/
double allowedError (double plainError)
{
    return std::max (1e-12, 2.0 * plainError);
}

/** The first count sections of a linear-phase high-pass design. */
BiquadCascade designWith (int count, int row, double c)
{
    BiquadCascade design;
    designLinearPhaseHighPass (row, c, design);
    design.setCount (count);
    return design;
}

/** The linear-phase filter as its algorithm reads, one sample at a time. */
template <typename Number>
class PlainLinearPhaseFilter
{
public:
    explicit PlainLinearPhaseFilter (uint32_t blockLength)
        : n (blockLength), h (blockLength / 2), input (n), window (h), running (BiquadCascade()), pending (BiquadCascade())
    {
        for (auto& buffer : out)
            buffer.assign (n + h, 0.0);

        constexpr double twoPi = 6.283185307179586;

        for (uint32_t i = 0; i < h; ++i)
            window[i] = (1.0 + std::cos (twoPi * i / n)) / 2.0;
    }

    void loadDesign (const BiquadCascade& design)
    {
        pending = PlainCascade<Number> (design);
        designPending = true;
    }

    void reset()
    {
        installPending();
        running.clear();
        selector = 0;
        position = 0;

        for (auto& buffer : out)
            std::fill (buffer.begin(), buffer.end(), 0.0);
    }

    bool process (Number* x, int count)
    {
        bool switched = false;

        for (int i = 0; i < count; ++i)
        {
            Number y = out[selector][position];

            if (position < h)
                y += out[1 - selector][n + position];

            input[position++] = x[i];

            if (position == n)
                switched = finishBlock() || switched;

            x[i] = y;
        }

        for (int i = 0; i < count; ++i)
            x[i] = running.process (x[i]);

        return switched;
    }

private:
    bool installPending()
    {
        if (! designPending)
            return false;

        running = pending;
        designPending = false;
        return true;
    }

    bool finishBlock()
    {
        const bool switched = installPending();

        if (switched)
            running.clear();

        selector = 1 - selector;
        position = 0;
        auto& block = out[selector];
        std::fill (block.begin(), block.begin() + h, 0.0);
        std::copy (input.begin(), input.end(), block.begin() + h);

        auto backward = running;
        backward.clear();

        for (uint32_t k = h + n; k-- > h;)
            block[k] = backward.process (block[k]);

        if (h == 0)
            return switched;

        const Number last = backward.sections.empty() ? 0 : backward.sections.back().y1;
        bool positive = last > 0;
        Number peak = std::abs (last);

        for (uint32_t k = h; k-- > 0;)
        {
            const Number v = backward.process (0);
            block[k] = v;

            if ((v > 0.0) != positive)
            {
                if (peak < 1e-6)
                    return switched;   // cut here: the rest stays 0, no window

                peak = 0;   // the crossing sample opens the next half-wave
            }

            peak = std::max (peak, std::abs (v));
            positive = v > 0;
        }

        for (uint32_t j = 0; j < h; ++j)
            block[h - 1 - j] *= window[j];

        return switched;
    }

    const uint32_t n, h;
    std::vector<Number> input, out[2], window;
    int selector = 0;
    uint32_t position = 0;
    PlainCascade<Number> running, pending;
    bool designPending = false;
};
/** Random pieces of 0 to 32 samples that cover length samples. */
std::vector<size_t> randomPieces (size_t length, int seed)
{
    juce::Random random (seed);
    std::vector<size_t> pieces;

    for (size_t done = 0; done < length; done += pieces.back())
        pieces.push_back (std::min ((size_t) random.nextInt (maxChunkFrames + 1), length - done));

    return pieces;
}

/** Runs the signal through process (first, n) piece by piece, in time order
    or against it, calling clear before the piece that reaches the middle.
*/
template <typename Number, typename Process, typename Clear>
std::vector<Number> runInPieces (std::vector<Number> signal, const std::vector<size_t>& pieces, bool backward,
                                 Process&& process, Clear&& clear)
{
    size_t done = 0;

    for (const size_t length : pieces)
    {
        if (done < signal.size() / 2 && done + length >= signal.size() / 2)
            clear();

        process (signal.data() + (backward ? signal.size() - done - length : done), length);
        done += length;
    }

    return signal;
}
} // namespace

TEST (SectionForm, CascadeMatchesPlainSectionsAcrossPiecesAndClearing)
{
    struct Case { int count; int row; double c; bool backward; };
    const Case cases[] = { { 1, 60, 0.0025, false }, { 2, 60, 0.0025, false }, { 3, 60, 0.0025, false },
                           { 3, 100, 0.0004, false }, { 3, 10, 0.2, false },   { 3, 30, 0.01, false },
                           { 1, 60, 0.0025, true },  { 2, 30, 0.01, true },    { 3, 60, 0.0025, true } };

    const auto input = noise (30000, 7);

    for (const auto& [count, row, c, backward] : cases)
    {
        SCOPED_TRACE (testing::Message() << count << " sections, row " << row << ", c " << c << (backward ? ", backward" : ""));
        auto cascade = designWith (count, row, c);
        const auto pieces = randomPieces (input.size(), count + row);

        const auto actual = runInPieces (
            input, pieces, backward,
            [&] (double* first, size_t n)
            {
                if (backward)
                    return cascade.processBackward (first, n);

                MonoChunk chunk {};
                chunk.count = (int) n;
                std::copy_n (first, n, chunk.samples);
                cascade.process (chunk);
                std::copy_n (chunk.samples, n, first);
            },
            [&] { cascade.clear(); });

        const auto runPlain = [&] (auto& plain, auto signal)
        {
            return runInPieces (
                std::move (signal), pieces, backward,
                [&] (auto* first, size_t n)
                {
                    for (size_t k = 0; k < n; ++k)
                    {
                        auto& x = first[backward ? n - 1 - k : k];
                        x = plain.process (x);
                    }
                },
                [&] { plain.clear(); });
        };

        PlainCascade<long double> exact (cascade);
        PlainCascade<double> rounded (cascade);
        const auto expected = runPlain (exact, std::vector<long double> (input.begin(), input.end()));
        const double allowed = allowedError (relativeError (runPlain (rounded, input), expected));

        EXPECT_LE (relativeError (actual, expected), allowed);

        for (int i = 0; i < count; ++i)
        {
            const auto& section = exact.sections[(size_t) i];
            EXPECT_NEAR (cascade[i].y1, (double) section.y1, allowed * 2.0) << i;
            EXPECT_NEAR (cascade[i].x2, (double) section.x2, allowed * 2.0) << i;
        }
    }
}

TEST (SectionForm, LinearPhaseFilterMatchesThePlainAlgorithm)
{
    // A design whose run-out is faded over half a block, then one whose
    // run-out dies away and is cut, then the first again after a reset.
    // Blocks shorter than a chunk make the buffers turn within one chunk.
    const auto slow = designWith (3, 60, 0.0025);
    const auto fast = designWith (3, 100, 0.15);
    const auto input = noise (20000, 3);
    const auto pieces = randomPieces (input.size(), 11);

    // Runs the signal through a filter, loading and resetting it on the way;
    // collects the indices of the pieces in which a design was installed.
    const auto run = [&] (auto& filter, auto signal, std::vector<size_t>& switches)
    {
        size_t done = 0;

        for (size_t i = 0; i < pieces.size(); ++i)
        {
            if (done <= 6000 && done + pieces[i] > 6000)
                filter.loadDesign (fast);

            if (done <= 14000 && done + pieces[i] > 14000)
            {
                filter.loadDesign (slow);
                filter.reset();
            }

            if (filter.process (signal.data() + done, (int) pieces[i]))
                switches.push_back (i);

            done += pieces[i];
        }

        return signal;
    };

    for (const uint32_t n : { 301u, 41u, 19u })
    {
        SCOPED_TRACE (n);

        // The filter under test, taking its chunks from a signal like the others.
        struct : LinearPhaseIirFilter
        {
            bool process (double* first, int count)
            {
                MonoChunk chunk {};
                chunk.count = count;
                std::copy_n (first, count, chunk.samples);
                const bool switched = LinearPhaseIirFilter::process (chunk);
                std::copy_n (chunk.samples, count, first);
                return switched;
            }
        } filter;

        PlainLinearPhaseFilter<long double> exact (n);
        PlainLinearPhaseFilter<double> rounded (n);
        filter.setBlockSize (n);
        filter.loadDesign (slow);
        exact.loadDesign (slow);
        rounded.loadDesign (slow);
        filter.reset();
        exact.reset();
        rounded.reset();

        std::vector<size_t> filterSwitches, exactSwitches, roundedSwitches;
        const auto actual = run (filter, input, filterSwitches);
        const auto expected = run (exact, std::vector<long double> (input.begin(), input.end()), exactSwitches);
        const double plainError = relativeError (run (rounded, input, roundedSwitches), expected);

        EXPECT_LE (relativeError (actual, expected), allowedError (plainError));
        EXPECT_EQ (filterSwitches, exactSwitches);
        EXPECT_EQ (filterSwitches.size(), 1u);   // the reset installs the last design at once
    }
}
