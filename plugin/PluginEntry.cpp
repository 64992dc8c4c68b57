#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BvrSilvaranAudioProcessor();
}

// Here rather than in engine/: the engine knows nothing of the editor side.
juce::AudioProcessorEditor* BvrSilvaranAudioProcessor::createEditor()
{
    return new BvrSilvaranAudioProcessorEditor (*this);
}
