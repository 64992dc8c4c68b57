#include "engine/product/BvrSilvaranAudioProcessor.h"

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
        case correlationItem:     return correlationReplies.handOut ({ engine.inputMeter.getCorrelation(),
                                                                       engine.outputMeter.getCorrelation() });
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
    return spectrumReplies.handOutNewest();
}

juce::var BvrSilvaranAudioProcessor::takeFilterCurve()
{
    if (! std::exchange (engine.curveChanged, false))
        return {};

    return filterCurveReplies.handOut ({ engine.cutoffHz, engine.curveOrder, engine.mixGainTarget, engine.widthGain });
}

void BvrSilvaranAudioProcessor::makeSpectrumReply()
{
    const auto& analyser = engine.analyser;
    const auto count = (int) analyser.entryCount;
    jassert ((size_t) count <= analyser.entryFrequencies.size() && 4 * (size_t) count <= analyser.entryValues.size());

    // The frequencies first, then the four values of each entry.
    auto& reply = spectrumReplies.beginReply();
    reply.resize (5 * count);

    for (int i = 0; i < count; ++i)
        reply.getReference (i) = analyser.entryFrequencies[(size_t) i];

    for (int i = 0; i < 4 * count; ++i)
        reply.getReference (count + i) = analyser.entryValues[(size_t) i];

    spectrumReplies.publishReply();
}
