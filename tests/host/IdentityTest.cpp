#include <gtest/gtest.h>

#include "tests/host/PluginHost.h"

TEST (HostIdentity, ScanFindsTheProductIdentity)
{
    const auto description = PluginHost::describe();

    EXPECT_EQ (description.name, "BVR Vantelle");
    EXPECT_EQ (description.manufacturerName, "Brisvane Labs");
    EXPECT_EQ (description.category, "Fx|Filter");
    EXPECT_EQ (description.version, "1.1.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);
}

TEST (HostIdentity, ClassIdentifierIsTheVst2CompatibleForm)
{
    // "VST" + the plug-in code + the first nine characters of the name in
    // lower case, so that projects saved with the VST2 version find it.
    const char* expectedClassId = "565354" "42763733" "627672207661" "6e7465";

    juce::MemoryBlock bytes;
    bytes.loadFromHexString (expectedClassId);
    ASSERT_EQ (bytes.getSize(), 16u);

    // JUCE's scan reports the class id as this hash of its bytes.
    juce::uint32 hash = 0;
    for (size_t i = 0; i < bytes.getSize(); ++i)
        hash = hash * 31 + (juce::uint32) (char) bytes[i];

    EXPECT_EQ (PluginHost::describe().deprecatedUid, (int) hash);
}

TEST (HostIdentity, BusesAreStereoInAndOut)
{
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getMainBusNumInputChannels(), 2);
    EXPECT_EQ (plugin->getMainBusNumOutputChannels(), 2);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_TRUE (plugin->supportsDoublePrecisionProcessing());
}
