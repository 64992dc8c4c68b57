#pragma once

#include "core/ParamStateController.h"

/**
    The state element: one XML element named after the plug-in name without
    spaces, holding every stored parameter's display text under the
    parameter's name, then the live extra attributes. The host keeps it in its
    project, the editor copies it to the clipboard as text.
*/
namespace HostState
{
    /** The plug-in name without spaces. */
    juce::String getElementName();

    /** Fills the element with the live state, under the controller mutex. */
    void writeStateXml (ParamStateController& controller, juce::XmlElement& element);

    /** The element of a state block written by juce::AudioProcessor::copyXmlToBinary,
        read as outside input (a project file may be damaged or hostile): null
        unless the block holds one complete, well-formed element within the
        nesting limit. */
    std::unique_ptr<juce::XmlElement> readStateBlock (const void* data, int sizeInBytes);

    /** Whether the element is a state element of this plug-in (name compared ignoring case). */
    bool isStateElement (const juce::XmlElement& element);

    /** Returns the factory presets to their start-up form and the user slots
        to what the user preset file holds, and makes the element's values the
        live state of preset 0, with the A/B states linked and equal to it. A
        parameter the element does not name takes its value in the first
        factory preset. Runs under the controller mutex. */
    void restoreStateXml (ParamStateController& controller, const juce::XmlElement& element);
}
