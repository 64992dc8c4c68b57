/*
 * Tests the biquad and first-order sections, their stereo and cascaded forms, and the design
 * functions that produce their coefficients. Designs are compared with analog prototypes through
 * the prewarped bilinear map, at frequencies from 0 to 0.45 of the rate. Real and imaginary parts
 * must each agree within 1e-9, so phase is checked as well as magnitude. Processing is checked
 * against the closed-form response and against sections run one by one. Cut-offs at or above half
 * the rate give identity or silent sections. The cascade keeps its section states through count
 * changes and coefficient copies.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "engine/dsp/BiquadCascade.h"
#include "engine/dsp/FilterDesign.h"
#include "tests/engine/dsp/FilterResponse.h"

namespace
{
// Seeded with 42, so every run sees the same noise in [-1, 1); two calls return the same leading
// samples.
std::vector<double> noise (size_t length)
{
    juce::Random random (42);
    std::vector<double> signal (length);

    for (auto& x : signal)
        x = random.nextDouble() * 2.0 - 1.0;

    return signal;
}

// Compares real and imaginary parts separately, so phase as well as magnitude must agree.
void expectSameResponse (std::complex<double> actual, std::complex<double> expected, const char* what)
{
    EXPECT_NEAR (actual.real(), expected.real(), 1e-9) << what;
    EXPECT_NEAR (actual.imag(), expected.imag(), 1e-9) << what;
}

// Fractions of the sample rate, from 0 up to just below half of it.
const double testFrequencies[] = { 0.0, 0.0003, 0.002, 0.01, 0.05, 0.2, 0.45 };
} // namespace

TEST (FilterSections, IdentitySectionsPassAnyChunkUnchanged)
{
    const auto input = noise (100);

    BiquadSection biquad;
    FirstOrderSection firstOrder;
    // Default-constructed sections and a three-section cascade must pass the input through;
    // outputs are compared for exact equality.
    BiquadCascade cascade (3);

    EXPECT_EQ (processInChunks (input, [&] (MonoChunk& c) { biquad.process (c); }), input);
    EXPECT_EQ (processInChunks (input, [&] (MonoChunk& c) { firstOrder.process (c); }), input);
    EXPECT_EQ (processInChunks (input, [&] (MonoChunk& c) { cascade.process (c); }), input);

    StereoBiquadSection stereo;
    StereoChunk chunk {};
    chunk.count = 32;
    // The stereo chunk's 32 frames hold 64 interleaved left and right values taken from the noise.
    std::copy_n (input.begin(), 64, chunk.samples);
    stereo.process (chunk);
    EXPECT_TRUE (std::equal (chunk.samples, chunk.samples + 64, input.begin()));
}

TEST (FilterSections, ImpulseResponseMatchesTheTransferFunction)
{
    BiquadSection section;
    section.coefficients = secondOrderLowPass (0.05, 0.9);

    // Sum of h[n] e^{-j w n} over a response that has died away.
    const auto h = processInChunks (impulse (4000), [&] (MonoChunk& c) { section.process (c); });

    for (double f : { 0.01, 0.05, 0.2 })
    {
        std::complex<double> sum = 0.0;

        // A direct DFT of the impulse response at f must equal the transfer function there.
        for (size_t n = 0; n < h.size(); ++n)
            sum += h[n] * std::polar (1.0, -2.0 * testPi * f * (double) n);

        expectSameResponse (sum, responseAt (section.coefficients, f), "frequency");
    }
}

TEST (FilterSections, StereoSectionFiltersEachChannelLikeAMonoSection)
{
    const auto left = noise (32);
    // The right channel uses samples 32..63 of a longer run from the same seed, so it differs from
    // the left.
    const auto right = noise (64);
    const auto coefficients = secondOrderLowPass (0.02, butterworthQ);

    StereoBiquadSection stereo;
    stereo.coefficients = coefficients;
    StereoChunk chunk {};
    chunk.count = 32;

    for (int i = 0; i < 32; ++i)
    {
        chunk.samples[2 * i] = left[(size_t) i];
        chunk.samples[2 * i + 1] = right[(size_t) i + 32];
    }

    stereo.process (chunk);

    BiquadSection mono;
    mono.coefficients = coefficients;
    const auto expectedLeft = processInChunks (left, [&] (MonoChunk& c) { mono.process (c); });
    // clear returns the mono section to rest, so the right channel starts from zero state just as
    // the stereo section's does.
    mono.clear();
    const auto expectedRight = processInChunks ({ right.begin() + 32, right.end() }, [&] (MonoChunk& c) { mono.process (c); });

    for (int i = 0; i < 32; ++i)
    {
        EXPECT_EQ (chunk.samples[2 * i], expectedLeft[(size_t) i]);
        EXPECT_EQ (chunk.samples[2 * i + 1], expectedRight[(size_t) i]);
    }
}

TEST (FilterSections, BilinearTransformMatchesTheAnalogPrototypeThroughThePrewarpedMap)
{
    // Each prototype lists the numerator, then the denominator, from the s² term down, in the
    // order analogResponse reads them.
    const AnalogSection prototypes[] = {
        { 1.0, 0.0, 0.0, 1.0, 1.4142135623730951, 1.0 },   // Butterworth high-pass
        { 0.0, 0.0, 1.0, 1.0, 0.5, 1.0 },                  // resonant low-pass
        { 1.0, 1.18, 0.0, 1.0, 63.4, 1.0 },                // shelf-like, one zero at 0
        { 1.0, 7.9, 0.27, 2.0, 1.6, 0.15 },                // general section
    };

    for (const auto& prototype : prototypes)
    {
        for (double c : { 0.0008, 0.01, 0.2 })
        {
            // With prewarping at c, the digital response at f equals the analog one at
            // tan(πf)/tan(πc), so at f = c it matches the prototype at ω = 1.
            const auto digital = bilinearTransform (prototype, prewarpingFactor (c));
            EXPECT_EQ (digital.a0, 1.0);

            for (double f : testFrequencies)
                expectSameResponse (responseAt (digital, f), analogResponse (prototype, analogFrequencyOf (f, c)), "bilinear");
        }
    }
}

TEST (FilterSections, AtOrAboveHalfTheRateASectionTakesItsValueAtZero)
{
    const AnalogSection prototype { 1.0, 2.0, 3.0, 1.0, 0.5, 4.0 };

    for (double c : { 0.5, 0.7, std::numeric_limits<double>::quiet_NaN() })
    {
        // 0.5, 0.7 and NaN all give a factor of 0, which turns the section into the constant n0 /
        // d0 = 3 / 4 at every frequency.
        EXPECT_EQ (prewarpingFactor (c), 0.0);
        const auto digital = bilinearTransform (prototype, prewarpingFactor (c));

        for (double f : testFrequencies)
            expectSameResponse (responseAt (digital, f), 3.0 / 4.0, "s = 0");
    }
}

TEST (FilterSections, AllPassesHaveUnitMagnitudeAndTheAnalogPhase)
{
    struct Case { double w, q, c; };
    const Case cases[] = { { 0.12, 0.0, 0.001 }, { 0.97, 0.0, 0.01 }, { 0.2, 0.22, 0.001 }, { 1.0, 0.83, 0.01 }, { 0.6, 0.4, 0.3 } };

    for (const auto& [w, q, c] : cases)
    {
        const double k = prewarpingFactor (c);
        const auto digital = q == 0.0 ? firstOrderAllPass (w, k) : secondOrderAllPass (w, q, k);
        // q = 0 selects the first order, (s - w)/(s + w); otherwise the reference is (s² - (w/q)s
        // + w²) / (s² + (w/q)s + w²).
        const auto analog = q == 0.0 ? AnalogSection { 0.0, 1.0, -w, 0.0, 1.0, w }
                                     : AnalogSection { 1.0, -w / q, w * w, 1.0, w / q, w * w };

        for (double f : testFrequencies)
        {
            EXPECT_NEAR (std::abs (responseAt (digital, f)), 1.0, 1e-12);
            expectSameResponse (responseAt (digital, f), analogResponse (analog, analogFrequencyOf (f, c)), "all-pass");
        }
    }
}

TEST (FilterSections, FirstOrderAllPassAtItsOwnFrequencyIsTheIdentity)
{
    // Exact equality: with w equal to the factor, the design must give b0 = 1 and no other terms.
    const auto c = firstOrderAllPass (2.5, 2.5);
    EXPECT_EQ (c.b0, 1.0);
    EXPECT_EQ (c.b1, 0.0);
    EXPECT_EQ (c.a1, 0.0);
}

TEST (FilterSections, LowPassesMatchTheirAnalogPrototypes)
{
    for (double c : { 0.0004, 0.01, 0.2 })
    {
        const auto firstOrder = firstOrderLowPass (c);

        for (double q : { butterworthQ, 0.5 })
        {
            const auto secondOrder = secondOrderLowPass (c, q);

            for (double f : testFrequencies)
            {
                const double omega = analogFrequencyOf (f, c);
                // The references are 1/(s² + s/q + 1) and 1/(s + 1), both with cut-off at ω = 1.
                expectSameResponse (responseAt (secondOrder, f), analogResponse ({ 0.0, 0.0, 1.0, 1.0, 1.0 / q, 1.0 }, omega), "second order");
                expectSameResponse (responseAt (firstOrder, f), analogResponse ({ 0.0, 0.0, 1.0, 0.0, 1.0, 1.0 }, omega), "first order");
            }
        }

        // At ω = 1 the second-order reference has magnitude q, so Q 0.5 gives -6.02 dB, and -3.01
        // dB means a magnitude of 1/√2.
        EXPECT_NEAR (decibels (responseAt (secondOrderLowPass (c, butterworthQ), c)), -3.0103, 1e-4);
        EXPECT_NEAR (decibels (responseAt (secondOrderLowPass (c, 0.5), c)), -6.0206, 1e-4);
    }
}

TEST (FilterSections, CookbookSectionsAtTheirFrequency)
{
    for (double c : { 0.0006, 0.01, 0.2 })
    {
        const auto allPass = butterworthAllPass (c);
        // Well below c the all-pass still has unit magnitude, and at c its phase is ±π.
        EXPECT_NEAR (std::abs (responseAt (allPass, 0.3 * c)), 1.0, 1e-10);
        EXPECT_NEAR (std::abs (std::arg (responseAt (allPass, c))), testPi, 1e-9);   // 180 degrees at c

        const auto highPass = criticallyDampedHighPass (c);
        EXPECT_NEAR (std::abs (responseAt (highPass, 0.0)), 0.0, 1e-12);
        EXPECT_NEAR (std::abs (responseAt (highPass, 0.5)), 1.0, 1e-12);
        // Its magnitude is 0 at DC and 1 at half the rate; at c, with Q 0.5, it is -6.02 dB, as
        // for the Q 0.5 low-pass.
        EXPECT_NEAR (decibels (responseAt (highPass, c)), -6.0206, 1e-4);   // Q 0.5
    }
}

TEST (FilterSections, CutoffsAtOrAboveHalfTheRate)
{
    for (double c : { 0.5, 0.8 })
    {
        const auto firstOrder = firstOrderLowPass (c);
        // At or above half the rate the low-passes are identities; for the second-order ones this
        // is checked as b0 = 1 and a zero sum of the remaining coefficients.
        EXPECT_EQ (firstOrder.b0, 1.0);
        EXPECT_EQ (firstOrder.b1, 0.0);
        EXPECT_EQ (firstOrder.a1, 0.0);

        for (const auto& identity : { secondOrderLowPass (c, 0.5), butterworthAllPass (c) })
        {
            EXPECT_EQ (identity.b0, 1.0);
            EXPECT_EQ (identity.b1 + identity.b2 + identity.a1 + identity.a2, 0.0);
        }
    }

    // The high-pass is still designed at exactly half the rate and silent above it.
    EXPECT_NE (criticallyDampedHighPass (0.5).a2, 0.0);
    // Just above half the rate the high-pass outputs nothing: all feed-forward terms are 0, a0 is
    // 1 and there is no feedback.
    const auto silent = criticallyDampedHighPass (0.51);
    EXPECT_EQ (silent.b0, 0.0);
    EXPECT_EQ (silent.b1, 0.0);
    EXPECT_EQ (silent.b2, 0.0);
    EXPECT_EQ (silent.a0, 1.0);
    EXPECT_EQ (silent.a1, 0.0);
    EXPECT_EQ (silent.a2, 0.0);
}

TEST (FilterSections, SmoothingCutoffsFollowAMovingAverage)
{
    for (double n : { 441.0, 4410.0 })
    {
        // Magnitude of an n-sample moving average at the first-order cut-off.
        const double w = 2.0 * testPi * movingAverageCutoff (n);
        // sin(nω/2) / (n sin(ω/2)) is the moving average's magnitude; at movingAverageCutoff(n) it
        // must be √0.5, the -3 dB point, within 1e-3.
        EXPECT_NEAR (std::sin (n * w / 2.0) / (n * std::sin (w / 2.0)), std::sqrt (0.5), 1e-3);

        // The second-order smoother's cut-off sits where its own -3 dB point
        // meets the average's.
        const auto smoother = secondOrderLowPass (criticallyDampedAverageCutoff (n), 0.5);
        EXPECT_NEAR (decibels (responseAt (smoother, movingAverageCutoff (n))), -3.0103, 0.02);
    }
}

TEST (BiquadCascade, RunsItsSectionsInOrderAndCountChangesAddIdentitySections)
{
    BiquadCascade cascade (2);
    cascade[0].coefficients = secondOrderLowPass (0.01, 0.5);
    cascade[1].coefficients = criticallyDampedHighPass (0.001);

    BiquadSection first, second;
    first.coefficients = cascade[0].coefficients;
    second.coefficients = cascade[1].coefficients;

    const auto input = noise (200);
    const auto expected = processInChunks (processInChunks (input, [&] (MonoChunk& c) { first.process (c); }),
                                           [&] (MonoChunk& c) { second.process (c); });
    // The cascade must equal the low-pass followed by the high-pass, sample for sample.
    EXPECT_EQ (processInChunks (input, [&] (MonoChunk& c) { cascade.process (c); }), expected);

    // Shrinking to 1 and then growing to 3 keeps section 0 and its state, which still equals
    // first's. Sections 1 and 2 come back as identities with zero state.
    cascade.setCount (1);
    cascade.setCount (3);
    EXPECT_EQ (cascade.getCount(), 3);
    EXPECT_EQ (cascade[0].y1, first.y1);
    for (int i : { 1, 2 })
    {
        EXPECT_EQ (cascade[i].coefficients.b0, 1.0);
        EXPECT_EQ (cascade[i].coefficients.a1, 0.0);
        EXPECT_EQ (cascade[i].y1, 0.0);
    }
}

TEST (BiquadCascade, CopyingCoefficientsKeepsTheStates)
{
    BiquadCascade running (1), design (3);
    running[0].coefficients = secondOrderLowPass (0.01, 0.5);
    processInChunks (noise (50), [&] (MonoChunk& c) { running.process (c); });
    const double state = running[0].y1;

    for (int i = 0; i < 3; ++i)
        design[i].coefficients = criticallyDampedHighPass (0.001 * (i + 1));

    // Takes design's count and coefficients but leaves running's section states as they were.
    running.copyCoefficientsFrom (design);

    EXPECT_EQ (running.getCount(), 3);
    EXPECT_EQ (running[0].y1, state);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (running[i].coefficients.b1, design[i].coefficients.b1);

    // clear zeroes the section states, checked here on section 0's input and output terms.
    running.clear();
    EXPECT_EQ (running[0].y1, 0.0);
    EXPECT_EQ (running[0].x1, 0.0);
}
