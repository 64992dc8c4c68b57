#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

/** UTF-8 checks for bytes from outside: JUCE's strings take UTF-8 unchecked
    in release builds and read past the end of a broken sequence, so bytes
    from another program are checked before a juce::String is made of them. */
namespace Utf8
{
    /** Whether the bytes are well-formed UTF-8: no overlong forms, no
        surrogates, nothing above U+10FFFF, no sequence cut short. */
    bool isValid (const char* data, size_t numBytes);

    /** The bytes as text that can be shown, such as a file name of another
        system: well-formed characters stay, and every byte that is not part
        of one, or is a control character, is written as \xNN. */
    juce::String toDisplayText (const char* data, size_t numBytes);
}
