// The signal chain as a host hears it: the built bundle, loaded through JUCE's
// VST3 hosting, set through its host parameters and fed float blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>

#include "tests/host/PluginHost.h"

namespace
{
constexpr double pi = 3.141592653589793;

/** Left and right of a test signal or of what the plug-in made of it. */
struct Stereo
{
    // Both channels are kept at the same length; mid(), side() and process() read the length from
    // left alone.
    std::vector<float> left, right;

    explicit Stereo (size_t length = 0) : left (length), right (length) {}

    // Builds left = mid + side and right = mid − side in double, then rounds each to float; for
    // example, mid 0.5 and side 0.25 give left 0.75 and right 0.25.
    static Stereo fromMidSide (const std::function<double (size_t)>& mid, const std::function<double (size_t)>& side, size_t length)
    {
        Stereo s (length);
        for (size_t i = 0; i < length; ++i)
        {
            s.left[i] = (float) (mid (i) + side (i));
            s.right[i] = (float) (mid (i) - side (i));
        }
        return s;
    }

    // mid() and side() undo fromMidSide as (L + R) / 2 and (L − R) / 2, so left 0.75 and right
    // 0.25 give mid 0.5 and side 0.25.
    std::vector<double> mid() const { return combine (0.5); }
    std::vector<double> side() const { return combine (-0.5); }

private:
    std::vector<double> combine (double rightWeight) const
    {
        std::vector<double> out (left.size());
        for (size_t i = 0; i < left.size(); ++i)
            out[i] = 0.5 * left[i] + rightWeight * right[i];
        return out;
    }
};

// The phase is taken from the sample index, so sample 0 is always 0 and the same index gives the
// same value on every call.
std::function<double (size_t)> sine (double frequency, double sampleRate, double amplitude)
{
    return [=] (size_t i) { return amplitude * std::sin (2.0 * pi * frequency * (double) i / sampleRate); };
}

std::function<double (size_t)> level (double value)
{
    return [=] (size_t) { return value; };
}

// A reproducible integer hash of index and seed, so two hosts fed noise (2) get identical input.
// Unsigned arithmetic wraps modulo 2^32.
std::function<double (size_t)> noise (unsigned seed)
{
    return [seed] (size_t i)
    {
        // Multiplication binds tighter than ^, so this is (i * constant) ^ (seed * constant).
        unsigned x = (unsigned) i * 2654435761u ^ seed * 40503u;
        x ^= x >> 13;
        x *= 1274126177u;
        x ^= x >> 16;
        // Dividing by 2^32 maps x into [0, 1); subtracting 0.5 centres the noise in [-0.5, 0.5).
        return (double) x / 4294967296.0 - 0.5;
    };
}

/** Amplitude of the component at a frequency over samples [start, start + length). */
double amplitudeAt (const std::vector<double>& signal, double frequency, double sampleRate, size_t start, size_t length)
{
    // A single-bin DFT that correlates the window with a complex exponential at the frequency. For
    // a window of whole cycles, e.g. 20 cycles of 100 Hz in 9600 samples at 48 kHz, a 0.25 sine
    // gives |sum| = 1200 and 2 · 1200 / 9600 = 0.25. The caller must keep start + length within
    // the signal.
    std::complex<double> sum = 0.0;
    for (size_t i = start; i < start + length; ++i)
        sum += signal[i] * std::polar (1.0, -2.0 * pi * frequency * (double) i / sampleRate);
    return 2.0 * std::abs (sum) / (double) length;
}

// A ratio of 2 gives about 6.02 dB; a ratio of 0 gives minus infinity.
double decibels (double ratio) { return 20.0 * std::log10 (ratio); }

/** A loaded instance and the host's view of it. */
struct Host
{
    // plugin is null if loading fails, so every test asserts it before use.
    explicit Host (double rate = 44100.0, int blockSize = 512)
        : sampleRate (rate), blockSize (blockSize), plugin (PluginHost::load (rate, blockSize))
    {
    }

    /** Sets a parameter from the text a user would type. */
    void set (const juce::String& name, const juce::String& text)
    {
        // Compares names cut to 100 characters and sets the first match only, through the
        // normalised value parsed from the text.
        for (auto* parameter : plugin->getParameters())
            if (parameter->getName (100) == name)
                return parameter->setValue (parameter->getValueForText (text));

        // An unknown name records a failure but lets the test go on.
        ADD_FAILURE() << "no parameter " << name;
    }

    /** Delivers the parameter changes: the plug-in applies them between
        chunks, one per 32 frames, and tells the host of a new latency.
    */
    void applyChanges()
    {
        // 544 frames, processed as a 512 block and a 32 block. The dispatch loop then runs queued
        // messages for up to 50 ms.
        Stereo silence (17 * 32);
        process (silence);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    /** Starts again from a new instance's running state, with the settings kept. */
    void restart()
    {
        // Parameters stay set; only the processing state is reset, so delay lines start empty.
        plugin->releaseResources();
        plugin->prepareToPlay (sampleRate, blockSize);
    }

    void process (Stereo& signal)
    {
        // Each block is processed in place and copied back over the input, so process() overwrites
        // signal with the output. avoidReallocating keeps the storage when a last, shorter block
        // shrinks it.
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;

        for (size_t start = 0; start < signal.left.size(); start += (size_t) blockSize)
        {
            // The last block may be short: 1000 samples with 512-sample blocks are processed as
            // 512 and 488.
            const int length = (int) std::min ((size_t) blockSize, signal.left.size() - start);
            block.setSize (2, length, false, false, true);
            block.copyFrom (0, 0, signal.left.data() + start, length);
            block.copyFrom (1, 0, signal.right.data() + start, length);
            plugin->processBlock (block, midi);
            std::copy_n (block.getReadPointer (0), length, signal.left.begin() + (long) start);
            std::copy_n (block.getReadPointer (1), length, signal.right.begin() + (long) start);
        }
    }

    Stereo run (const std::function<double (size_t)>& mid, const std::function<double (size_t)>& side, size_t length)
    {
        auto signal = Stereo::fromMidSide (mid, side, length);
        process (signal);
        return signal;
    }

    double sampleRate;
    int blockSize;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

// n is 0.1 s rounded to samples and the latency is 1.5 n: 6615 at 44.1 kHz, 7200 at 48 kHz and
// 14400 at 96 kHz.
size_t latencyAt (double rate)
{
    const auto n = (size_t) std::floor (0.1 * rate + 0.5);
    return n + n / 2;
}

// 0.25 s rounded to samples, 11025 at 44.1 kHz.
size_t bypassRampAt (double rate)
{
    return (size_t) std::floor (0.25 * rate + 0.5);
}
} // namespace

//==============================================================================
TEST (HostSignalChain, LinearPhaseDelaysAMonoInputByExactlyTheLatencyTheHostReads)
{
    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        Host host (rate);
        ASSERT_NE (host.plugin, nullptr);
        host.set ("Phase", "Lin. Phase");
        host.applyChanges();
        EXPECT_EQ ((size_t) host.plugin->getLatencySamples(), latencyAt (rate)) << rate;
        // Restarting after the mode change makes the output exactly zero until the latency has
        // passed.
        host.restart();

        const size_t latency = latencyAt (rate), length = latency + 4 * 4096;
        const auto input = noise (1);
        const auto out = host.run (input, level (0.0), length);

        for (size_t i = 0; i < length; ++i)
        {
            // Before the latency only zeros are expected; after it, the input delayed by the
            // latency, rounded through float as it was when fed in.
            const double expected = i < latency ? 0.0 : (double) (float) input (i - latency);
            ASSERT_NEAR (out.left[i], expected, 1e-6) << rate << " Hz, sample " << i;
            // The channels must match exactly: a mono input stays mono.
            ASSERT_EQ (out.left[i], out.right[i]);
        }

        host.set ("Phase", "Min. Phase");
        host.applyChanges();
        EXPECT_EQ (host.plugin->getLatencySamples(), 0) << rate;
    }
}

TEST (HostSignalChain, MinimumPhaseKeepsTheMagnitudeSpectrumOfAMonoInput)
{
    Host host;
    ASSERT_NE (host.plugin, nullptr);
    // Silence past the latency and the start-up ramp, so the impulse below meets a settled chain
    // rather than the initial fade.
    host.run (level (0.0), level (0.0), latencyAt (44100.0) + bypassRampAt (44100.0) + 512);

    const size_t length = 1 << 15;
    // With mid 0.5 and side 0, both channels carry a 0.5 impulse at sample 0.
    const auto out = host.run ([] (size_t i) { return i == 0 ? 0.5 : 0.0; }, level (0.0), length).mid();

    // amplitudeAt × length is 2|sum|; the 0.5 input impulse alone gives 2 · 0.5 = 1, or 0 dB, so 0
    // dB here means unit magnitude at each frequency.
    for (double f : { 30.0, 120.0, 500.0, 3000.0, 15000.0 })
        EXPECT_NEAR (decibels (amplitudeAt (out, f, 44100.0, 0, length) * (double) length), 0.0, 0.01) << f << " Hz";
}

TEST (HostSignalChain, SideBelowTheCutoffFallsAsTheSlopeSaysMixAndWidthScaleIt)
{
    struct Case { const char* phase; const char* slope; const char* mix; const char* width; double expectedDb, toleranceDb; };

    // A side sine two octaves below the cut-off.
    const Case cases[] = {
        { "Min. Phase", "100", "100", "0", -48.16, 0.2 },
        { "Lin. Phase", "100", "100", "0", -48.0, 1.5 },
        { "Min. Phase", "50", "100", "0", -27.0, 1.5 },
        { "Lin. Phase", "50", "100", "0", -27.0, 1.5 },
        { "Min. Phase", "100", "0", "0", 0.0, 0.02 },
        { "Lin. Phase", "100", "0", "0", 0.0, 0.02 },
        { "Min. Phase", "100", "0", "6", 6.0, 0.02 },
        { "Lin. Phase", "100", "0", "-6", -6.0, 0.02 },
    };

    for (const auto& c : cases)
    {
        Host host (48000.0);
        ASSERT_NE (host.plugin, nullptr);
        host.set ("Frequency", "400");
        host.set ("Slope", c.slope);
        host.set ("Mix", c.mix);
        host.set ("Stereo Width", c.width);
        host.set ("Phase", c.phase);
        host.applyChanges();

        // 1.5 s of signal, measured over the last 0.2 s: 20 whole cycles of 100 Hz, well after the
        // latency and the settling.
        const size_t length = 72000, window = 9600;
        const auto side = host.run (level (0.0), sine (100.0, 48000.0, 0.25), length).side();
        // Dividing by the input amplitude of 0.25 turns the measured side into a gain.
        EXPECT_NEAR (decibels (amplitudeAt (side, 100.0, 48000.0, length - window, window) / 0.25), c.expectedDb, c.toleranceDb)
            << c.phase << ", slope " << c.slope << ", mix " << c.mix << ", width " << c.width;
    }
}

TEST (HostSignalChain, HarmonicsOfThePureMidGoToTheSideAndOddOnesOfThePureSideToTheMid)
{
    // harmonics names the parameter switched on. pureMid puts the 60 Hz tone in the mid instead of
    // the side. partial is the harmonic number. inSide says where that harmonic is expected.
    struct Case { const char* harmonics; bool pureMid; int partial; bool inSide; };
    const Case cases[] = {
        { "Even", true, 2, true },
        { "Odd", true, 3, true },
        { "Odd", false, 3, false },
        { "Even", false, 2, true },
    };

    for (const auto& c : cases)
    {
        Host host (48000.0);
        ASSERT_NE (host.plugin, nullptr);
        host.set ("Frequency", "500");
        host.set ("Mix", "0");   // the side passes unfiltered
        host.set (c.harmonics, "On");
        host.applyChanges();

        // The 0.2 s window holds 24 cycles of 120 Hz and 36 of 180 Hz, so both partials fall on
        // whole cycles.
        const size_t length = 48000, window = 9600;
        const auto tone = sine (60.0, 48000.0, 0.01);
        const auto out = c.pureMid ? host.run (tone, level (0.0), length) : host.run (level (0.0), tone, length);
        const double partial = 60.0 * c.partial;
        const double inSide = amplitudeAt (out.side(), partial, 48000.0, length - window, window);
        const double inMid = amplitudeAt (out.mid(), partial, 48000.0, length - window, window);

        SCOPED_TRACE (juce::String (c.harmonics) + (c.pureMid ? " of the pure mid" : " of the pure side"));
        // The expected side must carry more than 1e-4 of the partial and the other less than 1e-6.
        EXPECT_GT (c.inSide ? inSide : inMid, 1e-4);
        EXPECT_LT (c.inSide ? inMid : inSide, 1e-6);
    }
}

TEST (HostSignalChain, ReflectionsFollowAtFifteenAndThirtyMillisecondsInOppositeSigns)
{
    Host host;
    ASSERT_NE (host.plugin, nullptr);
    host.set ("Frequency", "500");
    host.set ("Phase", "Lin. Phase");   // the mid is only delayed
    host.set ("Reflect", "On");
    host.applyChanges();
    host.restart();

    // 15 ms at 44.1 kHz is 661.5 samples, here 662; 30 ms is exactly 1323.
    const size_t latency = latencyAt (44100.0), shortDelay = 662, longDelay = 1323;
    // A side-only impulse: any mid output comes only from the reflections.
    const auto mid = host.run (level (0.0), [] (size_t i) { return i == 0 ? 0.5 : 0.0; }, latency + 2048).mid();

    // The mid must be exactly zero until the first reflection arrives after the latency.
    for (size_t i = 0; i < latency + shortDelay; ++i)
        ASSERT_EQ (mid[i], 0.0) << i;

    // Each reflection starts with a step of the same size; the early one is subtracted.
    const double early = mid[latency + shortDelay] - mid[latency + shortDelay - 1];
    const double late = mid[latency + longDelay] - mid[latency + longDelay - 1];
    EXPECT_LT (early, -1e-5);
    // The late step must have the early step's size within 5 % and the opposite sign.
    EXPECT_NEAR (late, -early, 0.05 * std::abs (early));
}

TEST (HostSignalChain, DynamicBumpIsSilentForAMonoInputAndNeverAboveSixDecibels)
{
    const size_t length = 48000;
    Host plain (48000.0), dynamic (48000.0);
    ASSERT_NE (plain.plugin, nullptr);
    dynamic.set ("Dynamic", "On");
    dynamic.applyChanges();
    // Both hosts process the same silence first, so their states match before the comparison.
    plain.applyChanges();

    const auto monoPlain = plain.run (noise (2), level (0.0), length);
    const auto monoDynamic = dynamic.run (noise (2), level (0.0), length);
    // Exact equality: with a mono input the dynamic stage changes no sample.
    EXPECT_EQ (monoPlain.left, monoDynamic.left);

    // A loud low side that the filter removes lifts a quiet low mid, by at most 6 dB.
    dynamic.set ("Frequency", "400");
    dynamic.set ("Slope", "100");
    dynamic.applyChanges();
    const auto lifted = dynamic.run (sine (50.0, 48000.0, 0.01), sine (50.0, 48000.0, 0.5), length).mid();
    // Measured over the last 9600 samples, relative to the 0.01 mid input.
    const double lift = decibels (amplitudeAt (lifted, 50.0, 48000.0, length - 9600, 9600) / 0.01);
    EXPECT_GT (lift, 5.0);
    // 6.02 dB is about 20·log10(2), a doubling at most.
    EXPECT_LE (lift, 6.02);
}

TEST (HostSignalChain, BypassFadesFromANewInstanceAndAfterSwitching)
{
    // A side DC is removed by the filter: the output side is the dry share of it.
    const double rate = 44100.0, dc = 0.25;
    // At 44.1 kHz the latency is 6615 samples and the ramp 11025.
    const size_t latency = latencyAt (rate), ramp = bypassRampAt (rate);
    Host host (rate);
    ASSERT_NE (host.plugin, nullptr);

    const auto start = host.run (level (0.0), level (dc), latency + ramp + 1000).side();

    // The first latency + 1 samples must equal the DC exactly.
    for (size_t i = 0; i <= latency; ++i)
        ASSERT_EQ (start[i], dc) << "dry while the latency paths fill, sample " << i;

    // Checks every 97th sample against a linear fade from dc to 0 over the ramp; halfway, at i −
    // latency = 5512, it expects about 0.125.
    for (size_t i = latency + 1; i < start.size(); i += 97)
        ASSERT_NEAR (start[i], dc * std::max (0.0, 1.0 - double (i - latency) / (double) ramp), 1e-5) << i;

    // Switched on, it fades to the input within the ramp (the switch is taken
    // up within 17 chunks), after which the input passes bit for bit.
    host.plugin->getBypassParameter()->setValue (1.0f);
    const auto input = Stereo::fromMidSide (noise (3), noise (4), latency + ramp + 2000);
    auto bypassed = input;
    host.process (bypassed);

    // The check starts after 544 + 11025 + 6615 = 18184 samples, leaving 1456 of the 19640 to
    // compare.
    for (size_t i = 17 * 32 + ramp + latency; i < input.left.size(); ++i)
        ASSERT_EQ (bypassed.left[i], input.left[i]) << i;

    // Switched off, the input stays for at least the latency, then the filter returns.
    host.plugin->getBypassParameter()->setValue (0.0f);
    const auto again = host.run (level (0.0), level (dc), 17 * 32 + latency + ramp + 1000).side();

    // After switching back, the output again begins with latency + 1 exact copies of the dry DC.
    for (size_t i = 0; i <= latency; ++i)
        ASSERT_EQ (again[i], dc) << i;

    EXPECT_NEAR (again.back(), 0.0, 1e-5);
}

TEST (HostSignalChain, AWildSampleSilencesItsChunkOnlyAndNoNaNComesOut)
{
    // NaN, infinity and a large finite value are each tested in their own pair of fresh hosts.
    for (float wild : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 100000.0f })
    {
        Host guarded, reference;
        ASSERT_NE (guarded.plugin, nullptr);

        auto withWild = Stereo::fromMidSide (noise (5), noise (6), 4096);
        auto silenced = withWild;
        // Frame 1008 lies in the 32-frame chunk starting at frame 992.
        withWild.right[1000 + 8] = wild;   // in the chunk of frames 992 to 1023

        // The reference gets that whole chunk zeroed in both channels, the output the wild sample
        // is expected to give.
        for (size_t i = 992; i < 1024; ++i)
            silenced.left[i] = silenced.right[i] = 0.0f;

        guarded.process (withWild);
        reference.process (silenced);

        // Exact equality means only that chunk changed and every later sample is unaffected.
        EXPECT_EQ (withWild.left, silenced.left) << wild;
        EXPECT_EQ (withWild.right, silenced.right) << wild;
        EXPECT_TRUE (std::none_of (withWild.right.begin(), withWild.right.end(), [] (float x) { return std::isnan (x); }));
    }
}
