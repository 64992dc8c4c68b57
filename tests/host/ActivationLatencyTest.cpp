// A host that takes the latency when it activates the plug-in (or renders
// offline before its message loop turns) must read the right one at once.
#include <gtest/gtest.h>

#include "tests/host/PluginHost.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>

namespace
{
// The first factory preset is minimum phase, this one linear.
constexpr int minimumPhasePreset = 0, linearPhasePreset = 5;

/** A state as a host keeps it, of an instance that chose the preset. */
juce::MemoryBlock stateOfPreset (int program)
{
    auto source = PluginHost::load();

    if (source == nullptr)
        return {};

    source->setCurrentProgram (program);
    return PluginHost::saveState (*source);
}

/** What the plug-in itself answers the host, not JUCE's copy of it. */
int latencyOf (juce::AudioPluginInstance& plugin)
{
    struct Reader : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override
        {
            const Steinberg::FUnknownPtr<Steinberg::Vst::IAudioProcessor> processor (client.getIComponentPtr());

            if (processor != nullptr)
                latency = (int) processor->getLatencySamples();
        }

        int latency = -1;
    } reader;

    plugin.getExtensions (reader);
    return reader.latency;
}
} // namespace

TEST (HostLatency, IsKnownTheMomentTheHostActivatesThePlugin)
{
    const auto linear = stateOfPreset (linearPhasePreset), minimum = stateOfPreset (minimumPhasePreset);
    auto plugin = PluginHost::load (48000.0, 512);
    ASSERT_NE (plugin, nullptr);

    struct Activation
    {
        const char* what;
        const juce::MemoryBlock* recalled;   // none: the state stays
        double rate;
        int latency;
    };

    for (const auto& a : { Activation { "a linear-phase state at 48 kHz", &linear, 48000.0, 7200 },
                           Activation { "then 44.1 kHz", nullptr, 44100.0, 6615 },
                           Activation { "a minimum-phase state", &minimum, 44100.0, 0 },
                           Activation { "a linear-phase state at 44.1 kHz", &linear, 44100.0, 6615 },
                           Activation { "then 48 kHz", nullptr, 48000.0, 7200 } })
    {
        plugin->releaseResources();

        if (a.recalled != nullptr)
            plugin->setStateInformation (a.recalled->getData(), (int) a.recalled->getSize());

        // setupProcessing, then setActive (true); no message loop turns before the host reads.
        plugin->prepareToPlay (a.rate, 512);
        EXPECT_EQ (latencyOf (*plugin), a.latency) << a.what;
    }
}
