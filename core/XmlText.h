#pragma once

#include <memory>

#include <juce_core/juce_core.h>

#include "core/InputLimits.h"

/**
    The one way XML from outside (data-folder files, pasted state text) is
    turned into elements.

    The bytes are checked before JUCE's parser sees them: valid UTF-8 without
    NUL characters (JUCE reads past the end of broken sequences), exactly one
    element that is complete (every tag closed, every quoted text ended,
    every element ended by its own end tag; JUCE accepts a text that stops
    inside a start tag), nothing but blanks, comments and processing
    instructions around it, no document type declaration (so no entity can
    name a file or grow without end), and no nesting deeper than a limit
    (JUCE's parser recurses once per level). Then JUCE parses the text from
    memory and must report no error; it never opens a file.

    Any thread; no state.
*/
namespace XmlText
{
    enum class Problem
    {
        none,
        notUtf8,    // broken UTF-8 or a NUL character
        malformed,  // not exactly one complete, well-formed element (or a document type declaration)
        tooDeep     // elements nested deeper than the limit
    };

    struct Parsed
    {
        std::unique_ptr<juce::XmlElement> element;
        Problem problem = Problem::none;
    };

    /** Parses UTF-8 bytes (a leading byte-order mark is skipped). */
    Parsed parse (const char* data, size_t numBytes, int maxDepth = InputLimits::maxXmlDepth);
}
