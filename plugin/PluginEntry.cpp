#include "engine/BvrSilvaranAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new BvrSilvaranAudioProcessor();
}
