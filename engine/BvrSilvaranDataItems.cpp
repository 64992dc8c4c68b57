#include "engine/BvrSilvaranAudioProcessor.h"

#include <mutex>
#include <utility>

juce::var BvrSilvaranAudioProcessor::getItemValue (int index)
{
    switch (index)
    {
        case monoInputItem:       return monoInput;
        case hostBypassItem:      return lastBlockHostBypassed;
        case unusedItem:          return false;
        case spectrumItem:        return takeSpectrum();
        case filterCurveItem:     return takeFilterCurve();
        case dynamicEnvelopeItem: return engine.dynamicEnvelope;
        case correlationItem:     return juce::Array<juce::var> { engine.inputMeter.getCorrelation(),
                                                                  engine.outputMeter.getCorrelation() };
        default:                  return {};
    }
}

void BvrSilvaranAudioProcessor::setItemValue (int index, const juce::var&)
{
    // A new editor asks for the curve parameters once.
    if (index == 0)
        engine.curveChanged = true;
}

juce::var BvrSilvaranAudioProcessor::takeSpectrum()
{
    auto& analyser = engine.analyser;

    // The analyser computes its next frame only while it is asked for.
    analyser.frameRequested = true;

    if (analyser.frameCounter.load() == lastSpectrumFrame)
        return {};

    // The audio thread may be serving this item: it never waits for the
    // analyser. A frame being published now goes with the next request.
    const std::unique_lock<PriorityInheritanceMutex> lock (analyser.spectrumMutex, std::try_to_lock);

    if (! lock.owns_lock())
        return {};

    lastSpectrumFrame = analyser.frameCounter.load();
    return spectrumReplies.deliverNewest();
}

juce::var BvrSilvaranAudioProcessor::takeFilterCurve()
{
    if (! std::exchange (engine.curveChanged, false))
        return {};

    return juce::Array<juce::var> { engine.cutoffHz, engine.curveOrder, engine.mixGainTarget, engine.widthGain };
}
