#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <memory>

/** Loads the built plug-in bundle through JUCE's VST3 hosting, the way a DAW does. */
class PluginHost
{
public:
    /** The bundle folder: the binary sits in Contents/<architecture>/ inside it. */
    static juce::File getBundle()
    {
        return juce::File (VANTELLE_BUNDLE_BINARY_DIR).getParentDirectory().getParentDirectory();
    }

    /** The description a host's scan finds for the bundle. */
    static juce::PluginDescription describe()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, getBundle().getFullPathName());
        jassert (found.size() == 1);
        return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
    }

    /** A new, prepared instance with stereo buses. Null when loading failed. */
    static std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 44100.0, int blockSize = 512)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        auto instance = format.createInstanceFromDescription (describe(), sampleRate, blockSize, error);

        if (instance != nullptr)
        {
            instance->enableAllBuses();
            instance->prepareToPlay (sampleRate, blockSize);
        }

        return instance;
    }

    /** The editor in a window of its own, as a host shows it. With its editor
        open the plug-in shares the host's message thread, as in a DAW. */
    static std::unique_ptr<juce::AudioProcessorEditor> openEditorInWindow (juce::AudioPluginInstance& instance)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());

        if (editor != nullptr)
        {
            editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
            editor->setVisible (true);
        }

        return editor;
    }

    static juce::MemoryBlock saveState (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
        return state;
    }

    /** The plug-in's own state block inside the state the host keeps for it. */
    static juce::MemoryBlock getComponentState (const juce::MemoryBlock& hostState)
    {
        juce::MemoryBlock component;

        if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
            if (auto* child = xml->getChildByName ("IComponent"))
                component.fromBase64Encoding (child->getAllSubText());

        return component;
    }

    /** The plug-in's state element as text (the block around it holds binary
        data): its live values, whether or not the host was told of them. */
    static juce::String stateText (juce::AudioPluginInstance& instance)
    {
        static const juce::String tag ("<BVRVantelle");
        const auto block = getComponentState (saveState (instance));
        const auto* begin = static_cast<const char*> (block.getData());
        const auto* end = begin + block.getSize();
        const auto* start = std::search (begin, end, tag.toRawUTF8(), tag.toRawUTF8() + tag.length());

        const auto text = juce::String::fromUTF8 (start, (int) (end - start));
        return text.upToFirstOccurrenceOf ("/>", true, false);
    }
};
