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
    attributes are read into the state; any other attribute and any child is
    ignored, and every value is limited to its parameter's range.

    The share window's code may name a preset in "_preset_name": pasting it
    also stores the state as a new user preset of that name (trimmed, 1 to
    32 characters of TypedNames), when no preset has the name yet and a user
    slot is free.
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

    /** How a paste ended. */
    struct Pasted
    {
        /** Why nothing changed; empty when the state was applied. */
        juce::String refusal;

        /** The text named a preset that was not made: why not. */
        juce::String noPreset;

        /** The record index of the preset the paste made, or -1. */
        int createdPreset = -1;
    };

    /** Applies a state text as apply does and, when it names a preset, stores
        the applied state as a new user preset as the create dialog does (the
        paste is the only undo step). The caller then resynchronises the host. */
    Pasted paste (ParamStateController& controller, const juce::String& text);
}
