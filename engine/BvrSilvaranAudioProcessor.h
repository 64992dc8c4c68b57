#pragma once

#include "core/BrisvaneLabsAudioProcessor.h"
#include "engine/ProductParameters.h"

/**
    The product's audio processor: stereo in, stereo out, the 17 parameters
    with 8 factory presets and 30 user slots, on the framework's processor.
*/
class BvrSilvaranAudioProcessor : public BrisvaneLabsAudioProcessor
{
public:
    BvrSilvaranAudioProcessor();
    ~BvrSilvaranAudioProcessor() override;

    /** The parameters and preset records of one instance, with the factory
        presets read and "Default" applied. */
    static std::unique_ptr<ParamManager> createParamManager();

    /** Restores the state, then maps a value of the old "filterEnergyFactor"
        choice onto "filterEnergyFactorNew" when the state predates it. */
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Walks the block in chunks, running the parameter service after each. */
    void processDouble (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi, bool hostBypassed) override;

    void parameterChanged (int parameterIndex) override;

private:
    void migrateFilterEnergyFactor();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BvrSilvaranAudioProcessor)
};
