#pragma once

#include <juce_core/juce_core.h>

/** The data compiled into the plug-in (fonts, shader texts, help texts and
    factory presets), generated at build time from the files under
    resources/ and Debian's Open Sans faces.

    Each entry is also reachable as a pair of constants in BvrResources.h
    (BvrResources::presets_xml and BvrResources::presets_xmlSize). Text
    entries end with a zero byte that their length does not count.
*/

/** The hash the lookup starts from: h = 31 h + c over the name's bytes taken
    as signed chars, wrapping at 32 bits. */
juce::uint32 hashResourceName (const char* name) noexcept;

/** The bytes of the entry with this exact name (letter case counts) and their
    length in size; null and a size of 0 for a null, empty or unknown name.
    Keeps no state: callable from any thread. */
const char* getEmbeddedResource (const char* name, int& size) noexcept;

/** The entry with this name as text (UTF-8); empty when there is none. */
juce::String getEmbeddedText (const char* name);
