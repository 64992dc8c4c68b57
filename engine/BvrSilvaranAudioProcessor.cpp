/*
 * A stereo-in, stereo-out processor on BrisvaneLabsAudioProcessor. processDouble splits each block
 * into chunks of serviceChunkFrames frames and syncs parameters once per chunk.
 * setStateInformation lets the base class load the state. Then, for a state element that has
 * filterEnergyFactor but not filterEnergyFactorNew, it carries the old choice over to the new
 * parameter.
 */
#include "engine/BvrSilvaranAudioProcessor.h"

#include "core/HostState.h"

namespace
{
constexpr int chunkFrames = BrisvaneLabsAudioProcessor::serviceChunkFrames;
} // namespace

BvrSilvaranAudioProcessor::BvrSilvaranAudioProcessor()
    : BrisvaneLabsAudioProcessor (createParamManager(),
                                  BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                                   .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                                  {})
{
}

BvrSilvaranAudioProcessor::~BvrSilvaranAudioProcessor() = default;

bool BvrSilvaranAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

void BvrSilvaranAudioProcessor::processDouble (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&, bool)
{
    // With a chunk size of 256, a 1000-sample block would give calls for 256, 256, 256 and 232
    // frames.
    for (int start = 0; start < buffer.getNumSamples(); start += chunkFrames)
        syncParametersOnAudioThread (juce::jmin (chunkFrames, buffer.getNumSamples() - start));
}

void BvrSilvaranAudioProcessor::parameterChanged (int)
{
}

//==============================================================================
void BvrSilvaranAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    BrisvaneLabsAudioProcessor::setStateInformation (data, sizeInBytes);

    // The data is parsed again only to see which attributes the saved state had.
    const auto element = getXmlFromBinary (data, sizeInBytes);

    if (element != nullptr && HostState::isStateElement (*element)
        && element->hasAttribute ("filterEnergyFactor") && ! element->hasAttribute ("filterEnergyFactorNew"))
    {
        migrateFilterEnergyFactor();
    }
}

void BvrSilvaranAudioProcessor::migrateFilterEnergyFactor()
{
    using namespace ProductParameters;

    auto& controller = getController();
    auto& manager = getParamManager();
    auto& target = manager.getParameter (filterEnergyFactorNew);

    {
        const juce::ScopedLock sl (controller.getMutex());

        // The clamp makes a stored choice outside the table use its first or last entry.
        const int choice = juce::jlimit (0, (int) std::size (energyFactors) - 1, manager.getParameter (filterEnergyFactor).getValueInt());
        // The new parameter holds the factor times 100, converted to its normalised range.
        const float value = target.toNormalised (100.0 * energyFactors[choice]);

        // The preset counts as modified only when the value actually changes.
        if (! (target.getValueNormalised() == value))
        {
            // Every change kind except ChangeDsp applies under the controller's lock.
            target.setValueNormalised (false, Parameter::ChangeAll & ~Parameter::ChangeDsp, value);
            controller.abStatesEqual = false;
            controller.presetModified = true;
        }
    }

    // The DSP change is flagged after the lock is released, whether or not the value changed.
    target.setChangePending (Parameter::ChangeDsp);
}
