#include "engine/product/BvrSilvaranAudioProcessor.h"

#include "core/SettingsStore.h"

#include <mutex>

BvrSilvaranAudioProcessor::BvrSilvaranAudioProcessor()
    : BrisvaneLabsAudioProcessor (createParamManager(),
                                  BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                                   .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                                  {})
{
    auto& controller = getController();
    controller.applySnapSetting (ProductParameters::freq, "40,50,65,85,110,140,180,220,300,400,500");
    controller.applySnapSetting (ProductParameters::slope, ":0:100:10|:3:24:3");
    SettingsStore::addSnapDefaults (controller);

    // The spectrum item's replies are made on the analyser thread, as frames appear.
    engine.analyser.onFramePublished = [this] { makeSpectrumReply(); };

    // Blocks may arrive before the first prepareToPlay.
    engine.prepare (44100.0);
    processorLayoutsChanged();
}

BvrSilvaranAudioProcessor::~BvrSilvaranAudioProcessor()
{
    // The analyser thread runs until the engine goes, after the reply slots;
    // the callback runs under the spectrum mutex, so none is left half-done.
    const std::lock_guard<PriorityInheritanceMutex> lock (engine.analyser.spectrumMutex);
    engine.analyser.onFramePublished = nullptr;
}

void BvrSilvaranAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    BrisvaneLabsAudioProcessor::prepareToPlay (newSampleRate, maximumBlockSize);
    engine.prepare (newSampleRate);
    setStereoInput (inputLayout != InputLayout::mono);

    if (! hasRemotePeer())
        applyAllPendingParameters();

    // The callback lock is free again here.
    setLatencyForActivation (engine.getLatencySamples());
    engine.reset();
}

void BvrSilvaranAudioProcessor::applyAllPendingParameters()
{
    const juce::ScopedLock sl (getCallbackLock());

    // Left on afterwards, as by the message thread's flush.
    juce::FloatVectorOperations::enableFlushToZeroMode (true);

    for (const int index : getPolledParameters())
        applyIfPending (index);

    // Every pending change, not a budget of them.
    for (int i = 0; i < getParamManager().getNumParameters(); ++i)
        applyIfPending (i);

    const juce::ScopedLock controllerLock (getController().getMutex());
    getController().editedInEditor = false;
}

double BvrSilvaranAudioProcessor::getTailLengthSeconds() const
{
    // The engine's own rate: it refuses a rate it cannot run at (a host's 0
    // would otherwise make the tail infinite or not a number).
    return engine.getLatencySamples() / engine.sampleRate;
}

void BvrSilvaranAudioProcessor::processorLayoutsChanged()
{
    const auto layout = getBusCount (true) > 0 ? getChannelLayoutOfBus (true, 0) : juce::AudioChannelSet();

    if (layout == juce::AudioChannelSet::stereo())
        inputLayout = InputLayout::stereo;
    else if (layout == juce::AudioChannelSet::mono())
        inputLayout = InputLayout::mono;
    else
        inputLayout = InputLayout::other;
}

bool BvrSilvaranAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo()
        && layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
}

//==============================================================================
void BvrSilvaranAudioProcessor::stateRestored (const juce::XmlElement& element)
{
    if (element.hasAttribute ("filterEnergyFactor") && ! element.hasAttribute ("filterEnergyFactorNew"))
        migrateFilterEnergyFactor();
}

void BvrSilvaranAudioProcessor::migrateFilterEnergyFactor()
{
    using namespace ProductParameters;

    auto& controller = getController();
    auto& manager = getParamManager();
    auto& target = manager.getParameter (filterEnergyFactorNew);

    {
        const juce::ScopedLock sl (controller.getMutex());

        const int choice = juce::jlimit (0, (int) std::size (energyFactors) - 1, manager.getParameter (filterEnergyFactor).getValueInt());
        const float value = target.toNormalised (100.0 * energyFactors[choice]);

        if (! (target.getValueNormalised() == value))
        {
            target.setValueNormalised (false, Parameter::ChangeAll & ~Parameter::ChangeDsp, value);
            controller.abStatesEqual = false;
            controller.presetModified = true;
        }
    }

    target.setChangePending (Parameter::ChangeDsp);
}
