#include <gtest/gtest.h>

#include "tests/host/PluginHost.h"

namespace
{
template <typename Sample>
juce::AudioBuffer<Sample> makeNoise (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<Sample> buffer (2, numSamples);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, (Sample) (random.nextDouble() * 1.6 - 0.8));

    return buffer;
}

/** Runs the buffer through the plug-in in blocks of the given size. */
template <typename Sample>
void processInBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<Sample>& buffer, int blockSize)
{
    juce::MidiBuffer midi;

    for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
    {
        const int length = juce::jmin (blockSize, buffer.getNumSamples() - start);
        juce::AudioBuffer<Sample> block (buffer.getArrayOfWritePointers(), 2, start, length);
        plugin.processBlock (block, midi);
    }
}

template <typename Sample>
void expectPassThrough (int blockSize)
{
    auto plugin = PluginHost::load (48000.0, 4096);
    ASSERT_NE (plugin, nullptr);

    // JUCE's VST3 host skips a second prepareToPlay with the same rate and block
    // size, so the plug-in would never learn of the new precision (and would read
    // 64-bit buffers as 32-bit ones) unless it is released first.
    plugin->releaseResources();
    plugin->setProcessingPrecision (std::is_same_v<Sample, double> ? juce::AudioProcessor::doublePrecision
                                                                   : juce::AudioProcessor::singlePrecision);
    plugin->prepareToPlay (48000.0, 4096);

    // Once the host's bypass has taken effect, the audio passes bit for bit.
    plugin->getBypassParameter()->setValue (1.0f);
    auto warmUp = makeNoise<Sample> (8192, 0);
    processInBlocks (*plugin, warmUp, blockSize);

    const auto input = makeNoise<Sample> (8192, blockSize);
    auto output = input;
    processInBlocks (*plugin, output, blockSize);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (channel, i), input.getSample (channel, i))
                << "channel " << channel << " sample " << i << " block " << blockSize;

    plugin->releaseResources();
}
} // namespace

class HostAudioPath : public ::testing::TestWithParam<int> {};

TEST_P (HostAudioPath, BypassedFloatBlocksPassThroughUnchanged) { expectPassThrough<float> (GetParam()); }
TEST_P (HostAudioPath, BypassedDoubleBlocksPassThroughUnchanged) { expectPassThrough<double> (GetParam()); }

INSTANTIATE_TEST_SUITE_P (BlockSizes, HostAudioPath, ::testing::Values (1, 31, 32, 33, 4096));

TEST (HostLatency, MinimumPhaseReportsNoLatency)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getLatencySamples(), 0);
}
