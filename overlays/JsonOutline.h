#pragma once

#include <juce_core/juce_core.h>

/**
    Reads a JSON text exactly as JUCE's parser (juce::JSON::parse) will, without
    building anything, and tells whether the parser stays within bounds on it.
    The parser itself has none: it recurses once per level of objects and
    arrays (a deep text overflows the stack), adds each member of an object by
    searching all earlier ones (a large object takes seconds), puts each
    member's name into JUCE's process-wide pool of names, a sorted array that
    moves every later name to make room (many names take seconds, however
    they are spread over objects), and reads a number's whole part into a
    64-bit integer and its exponent into an int, unchecked (many digits
    overflow them).

    So this reads what the parser reads: strings in double or single quotes
    with their escapes (a property name only in double quotes), numbers as the
    parser delimits them, the three literals, blanks as JUCE's
    CharacterFunctions tells them, and a comma before a closing bracket. It
    stops where the parser stops: after the first object or array (what
    follows is never read), or where the parser finds an error (the parser
    then reports it, having seen no more than this walk did).

    Linear in the text, without recursion. Any thread; no state.
*/
namespace JsonOutline
{
    struct Limits
    {
        int maxDepth;           // objects and arrays inside one another
        int maxEntries;         // members of one object, elements of one array
        int maxMembers;         // members of all objects together
        int maxNumberDigits;    // all digits of one number: whole part, fraction and exponent
        int maxExponentDigits;  // the digits of its exponent
    };

    enum class Verdict
    {
        withinLimits,
        beyondLimits,
        minusWithoutDigit   // the parser would take the character after the minus for a digit, even the text's end
    };

    Verdict check (const juce::String& text, const Limits& limits);
}
