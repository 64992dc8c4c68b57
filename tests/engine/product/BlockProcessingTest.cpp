/*
 * Drives the whole BvrSilvaranAudioProcessor through processBlock and checks what reaches the
 * host: wild samples, bypass, latency and tail per phase mode, mono and one-channel inputs, host
 * bypass and single precision. Helpers build seeded stereo noise, feed a buffer through the
 * processor in blocks that write back into it, and set parameters through the processor's
 * parameter manager. Most tests compare two processors fed different inputs, or the output with
 * the input, with exact equality.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "tests/support/ReportedLatency.h"

namespace
{
namespace P = ProductParameters;

// The same seed always gives the same block, so two processors can be fed identical noise; samples
// lie in [-0.5, 0.5).
juce::AudioBuffer<double> noiseBlock (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<double> buffer (2, numSamples);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, random.nextDouble() - 0.5);

    return buffer;
}

void process (juce::AudioProcessor& processor, juce::AudioBuffer<double>& buffer, int blockSize = 512)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        // The block refers to the caller's channel data from start onward without copying, so
        // processing writes straight into buffer. The last block takes what is left: 544 samples
        // in blocks of 512 run as one block of 512 and one of 32.
        juce::AudioBuffer<double> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), start,
                                         juce::jmin (blockSize, buffer.getNumSamples() - start));
        processor.processBlock (block, midi);
    }
}

void setParameter (BvrSilvaranAudioProcessor& processor, int index, double value)
{
    processor.getParamManager().getParameter (index).setValue (true, value);
}

/** A processor that also accepts a mono input, as some hosts deliver one anyway. */
struct MonoCapableProcessor : BvrSilvaranAudioProcessor
{
    // Accepting every layout lets useMonoInput set a mono input against a stereo output.
    bool isBusesLayoutSupported (const BusesLayout&) const override { return true; }

    void useMonoInput()
    {
        BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        setBusesLayout (layout);
    }

};

struct LatencyListener : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    // Only notices flagged as a latency change are recorded, with the latency read at that moment.
    void audioProcessorChanged (juce::AudioProcessor* processor, const ChangeDetails& details) override
    {
        if (details.latencyChanged)
            latencies.push_back (processor->getLatencySamples());
    }

    std::vector<int> latencies;
};
} // namespace

//==============================================================================
TEST (BlockProcessing, AWildSampleSilencesItsChunkOnly)
{
    // NaN, both infinities and magnitude 100000 are all wild here, while ALoudButTameSamplePasses
    // lets 99999 through.
    const double wildValues[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), 100000.0, -100000.0 };

    for (const double wild : wildValues)
    {
        BvrSilvaranAudioProcessor guarded, reference;
        guarded.prepareToPlay (44100.0, 512);
        reference.prepareToPlay (44100.0, 512);

        auto withWild = noiseBlock (4096, 1);
        auto silenced = withWild;
        // The wild value lands at frame 1008 of the right channel; the reference instead has
        // frames 992 to 1023 zeroed in both channels.
        withWild.setSample (1, 1000 + 40 - 32, wild);   // inside the chunk of frames 992 to 1023

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 992; i < 1024; ++i)
                silenced.setSample (channel, i, 0.0);

        process (guarded, withWild);
        process (reference, silenced);

        // Equality over all 4096 frames in both channels means the wild sample silences its whole
        // chunk in both channels, leaves every other chunk alone, and leaves the processor in the
        // state silence would.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 4096; ++i)
                ASSERT_EQ (withWild.getSample (channel, i), silenced.getSample (channel, i)) << wild << " at " << i;
    }
}

TEST (BlockProcessing, ALoudButTameSamplePasses)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    setParameter (processor, P::bypass, 1.0);   // bypassed, the input comes out as it is
    processor.prepareToPlay (44100.0, 512);

    auto buffer = noiseBlock (1024, 2);
    // 99999 on the left channel at frame 500 must come out unchanged.
    buffer.setSample (0, 500, 99999.0);
    process (processor, buffer);

    EXPECT_EQ (buffer.getSample (0, 500), 99999.0);
}

TEST (BlockProcessing, FullyBypassedInMinimumPhaseTheBlockComesOutBitForBit)
{
    BvrSilvaranAudioProcessor processor;
    setParameter (processor, P::bypass, 1.0);
    processor.prepareToPlay (48000.0, 512);

    // Block sizes below, at and above a 32-frame chunk, and one spanning many chunks; the seed
    // follows the block size, so each size gets different noise.
    for (int blockSize : { 1, 31, 32, 33, 4096 })
    {
        const auto input = noiseBlock (8192, blockSize);
        auto output = input;
        process (processor, output, blockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (channel, i), input.getSample (channel, i)) << "block " << blockSize;
    }
}

TEST (BlockProcessing, LatencyAndTailFollowThePhaseModes)
{
    struct Case { bool linear, fixed; int latency; double tail; };
    // 6615 samples is 0.15 s at 44100 Hz, matching the tail. Linear phase and fixed latency each
    // report it; minimum phase without fixed latency reports neither.
    const Case cases[] = { { true, false, 6615, 0.15 }, { false, true, 6615, 0.15 }, { false, false, 0, 0.0 } };

    BvrSilvaranAudioProcessor processor;
    LatencyListener listener;
    processor.addListener (&listener);
    processor.prepareToPlay (44100.0, 512);

    for (const auto& c : cases)
    {
        // Applied on the audio thread, between chunks.
        setParameter (processor, P::phase, c.linear ? 1.0 : 0.0);
        setParameter (processor, P::fixedLatency, c.fixed ? 1.0 : 0.0);
        // 17 chunks of 32 frames, run as one block of 512 and one of 32.
        auto buffer = noiseBlock (17 * 32, 3);
        process (processor, buffer);

        EXPECT_EQ (latencyOnceReported (processor, c.latency), c.latency);
        EXPECT_NEAR (processor.getTailLengthSeconds(), c.tail, 1e-12);
    }

    // Only two changes are heard: to 6615 in the first case and back to 0 in the third. The second
    // case keeps 6615, so it raises no notice.
    EXPECT_EQ (listener.latencies, (std::vector<int> { 6615, 0 }));

    setParameter (processor, P::phase, 1.0);
    processor.prepareToPlay (48000.0, 512);
    // At 48000 Hz the same 0.15 s is 7200 samples, reported after preparing again.
    EXPECT_EQ (latencyOnceReported (processor, 7200), 7200);
    processor.removeListener (&listener);
}

TEST (BlockProcessing, AnEditorEditThatChangesTheLatencyRaisesTheNotice)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);

    processor.setParameterFromEditor (P::phase, 1.0f);   // flushed at once: no block runs
    EXPECT_EQ (latencyOnceReported (processor, 6615), 6615);
    EXPECT_EQ (processor.getRecordedLatency(), 6615);
    // The notice is raised for the change to 6615; switching on fixed latency keeps 6615, so no
    // new notice follows.
    EXPECT_TRUE (processor.takeLatencyNotice());

    processor.setParameterFromEditor (P::fixedLatency, 1.0f);   // the latency stays
    EXPECT_FALSE (processor.takeLatencyNotice());
}

TEST (BlockProcessing, AMonoInputPassesUnprocessedDelayedInTheLatencyModes)
{
    for (bool linear : { false, true })
    {
        MonoCapableProcessor processor;
        processor.useMonoInput();
        setParameter (processor, P::phase, linear ? 1.0 : 0.0);
        processor.prepareToPlay (44100.0, 512);

        const auto input = noiseBlock (10000, 4);
        auto buffer = input;   // channel 0 the mono input, channel 1 what the host left there
        process (processor, buffer);

        // In linear phase the mono channel comes out delayed by 6615 samples with zeros before it;
        // in minimum phase it comes out unchanged. Channel 1 keeps whatever was there in both
        // modes.
        const int delay = linear ? 6615 : 0;

        for (int i = 0; i < 10000; ++i)
        {
            ASSERT_EQ (buffer.getSample (0, i), i < delay ? 0.0 : input.getSample (0, i - delay)) << linear << " " << i;
            ASSERT_EQ (buffer.getSample (1, i), input.getSample (1, i));
        }

        EXPECT_TRUE ((bool) processor.getItemValue (BvrSilvaranAudioProcessor::monoInputItem));
    }
}

TEST (BlockProcessing, SwitchingBetweenMonoAndStereoAppliesEveryParameterAgain)
{
    MonoCapableProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    auto buffer = noiseBlock (17 * 32, 5);
    process (processor, buffer);
    // Takes the curve a fresh instance holds, so from here a request returns an array only when
    // something new reached the engine.
    processor.getItemValue (BvrSilvaranAudioProcessor::filterCurveItem);

    // A width the engine was not told of reaches it only if every parameter is applied again.
    const auto widthReachesTheEngine = [&] (double decibels)
    {
        auto& width = processor.getParamManager().getParameter (P::width);
        // The mask leaves out ChangeDsp, so the width is stored but not passed to the engine.
        // curve[3] shows the width as a gain: 6 dB gives 10^(6/20), about 1.995.
        width.setValueNormalised (false, Parameter::ChangeAll & ~Parameter::ChangeDsp, width.toNormalised (decibels));
        process (processor, buffer);

        const auto curve = processor.getItemValue (BvrSilvaranAudioProcessor::filterCurveItem);
        return curve.isArray() && std::abs ((double) curve[3] - std::pow (10.0, decibels / 20.0)) < 1e-12;
    };

    processor.useMonoInput();
    EXPECT_TRUE (widthReachesTheEngine (6.0)) << "after stereo to mono";

    BvrSilvaranAudioProcessor::BusesLayout stereo;
    stereo.inputBuses.add (juce::AudioChannelSet::stereo());
    stereo.outputBuses.add (juce::AudioChannelSet::stereo());
    processor.setBusesLayout (stereo);
    EXPECT_TRUE (widthReachesTheEngine (-6.0)) << "after mono to stereo";

    // With no layout switch nothing applies the parameters again, so the 3 dB width never reaches
    // the curve.
    EXPECT_FALSE (widthReachesTheEngine (3.0)) << "without a switch";
}

TEST (BlockProcessing, TheHostsBypassedBlocksAreBypassedAndReported)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);

    const auto input = noiseBlock (512, 6);
    auto buffer = input;
    juce::MidiBuffer midi;
    // A host-bypassed block sets the host bypass item and leaves the input as it was.
    processor.processBlockBypassed (buffer, midi);

    EXPECT_TRUE ((bool) processor.getItemValue (BvrSilvaranAudioProcessor::hostBypassItem));
    EXPECT_EQ (buffer.getSample (0, 100), input.getSample (0, 100));

    // One ordinary block clears the host bypass item again.
    processor.processBlock (buffer, midi);
    EXPECT_FALSE ((bool) processor.getItemValue (BvrSilvaranAudioProcessor::hostBypassItem));
}

TEST (BlockProcessing, AStereoLayoutDeliveredWithOneChannelProcessesItAsBothSides)
{
    BvrSilvaranAudioProcessor processor, reference;
    setParameter (processor, P::phase, 1.0);
    setParameter (reference, P::phase, 1.0);
    processor.prepareToPlay (44100.0, 512);
    reference.prepareToPlay (44100.0, 512);

    const auto stereo = noiseBlock (8192, 7);
    juce::AudioBuffer<double> single (1, 8192), both (2, 8192);
    // single holds the left noise channel once and both holds it twice, so the one-channel buffer
    // must come out as the first channel of the two-channel one.
    single.copyFrom (0, 0, stereo, 0, 0, 8192);
    both.copyFrom (0, 0, stereo, 0, 0, 8192);
    both.copyFrom (1, 0, stereo, 0, 0, 8192);

    process (processor, single);
    process (reference, both);

    for (int i = 0; i < 8192; ++i)
        ASSERT_EQ (single.getSample (0, i), both.getSample (0, i)) << i;
}

TEST (BlockProcessing, ASinglePrecisionBlockComesOutAsTheDoublePrecisionOneRounded)
{
    // Blocks of odd sizes, a wild sample, and a stereo layout delivered with
    // one channel: single precision takes a way of its own through the engine.
    for (const int channels : { 2, 1 })
    {
        SCOPED_TRACE (channels);
        BvrSilvaranAudioProcessor singlePrecision, doublePrecision;
        doublePrecision.setProcessingPrecision (juce::AudioProcessor::doublePrecision);

        for (auto* processor : { &singlePrecision, &doublePrecision })
        {
            setParameter (*processor, P::mix, 40.0);
            setParameter (*processor, P::width, 4.0);
            processor->prepareToPlay (48000.0, 512);
        }

        juce::AudioBuffer<float> floats (channels, 8192);
        juce::AudioBuffer<double> doubles (channels, 8192);
        juce::Random random (3);

        for (int channel = 0; channel < channels; ++channel)
        {
            for (int i = 0; i < 8192; ++i)
            {
                // Frame 3000 of every channel is infinite, the wild-sample case. Every other value
                // is float noise, which converts to double without loss, so both processors start
                // from the same numbers.
                const float x = i == 3000 ? std::numeric_limits<float>::infinity() : random.nextFloat() - 0.5f;
                floats.setSample (channel, i, x);
                doubles.setSample (channel, i, x);
            }
        }

        juce::MidiBuffer midi;

        // Block sizes run 1, 4, 13, 40, 121, 364, 71, 214 and on, each the last times 3 modulo 511
        // plus 1, so they stay between 1 and 511.
        for (int start = 0, blockSize = 1; start < 8192; start += blockSize, blockSize = blockSize * 3 % 511 + 1)
        {
            const int length = juce::jmin (blockSize, 8192 - start);
            juce::AudioBuffer<float> floatBlock (floats.getArrayOfWritePointers(), channels, start, length);
            juce::AudioBuffer<double> doubleBlock (doubles.getArrayOfWritePointers(), channels, start, length);
            singlePrecision.processBlock (floatBlock, midi);
            doublePrecision.processBlock (doubleBlock, midi);
        }

        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < 8192; ++i)
                ASSERT_EQ (floats.getSample (channel, i), (float) doubles.getSample (channel, i)) << i;
    }
}
