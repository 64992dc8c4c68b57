#pragma once

#include "core/ParamStateController.h"

/**
    The whole live state of an instance as one line of XML text, as it goes to
    and comes from the clipboard and the share window: the state element
    (see HostState) without declaration or line breaks.

    Pasted text comes from another program and is checked before anything
    changes: its size (InputLimits::maxStateTextBytes), its bytes and its
    structure (XmlText: valid UTF-8, one complete, well-formed element, not
    nested too deeply), its element name and its numbers. Only the
    parameters' names and short names, "_Partial_" and the known extra
    attributes are read; any other attribute (such as "_preset_name") and any
    child is ignored, and every value is limited to its parameter's range.
*/
namespace StateText
{
    /** The live state as text. Takes the controller mutex. */
    juce::String write (ParamStateController& controller);

    /** Applies a state text as one undo step, under the controller mutex.
        Returns the empty text when the state was applied, otherwise why it
        was refused; a refused text changes nothing. The caller then
        resynchronises the host. */
    juce::String apply (ParamStateController& controller, const juce::String& text);
}
