/*
 * Checks UTF-8 by the length of each well-formed sequence, and turns raw bytes into text that can
 * be shown. Every byte that starts no well-formed character, or that forms a control character, is
 * escaped. Both walks share sequenceLength, so a sequence cut off by the end of the data counts as
 * broken.
 */
#include "core/Utf8.h"

namespace
{
    /** The length of the well-formed character that starts at `at`, or 0. */
    size_t sequenceLength (const unsigned char* bytes, size_t at, size_t numBytes)
    {
        const auto continues = [&] (size_t i, unsigned char low = 0x80, unsigned char high = 0xbf)
        {
            return i < numBytes && bytes[i] >= low && bytes[i] <= high;
        };

        const auto c = bytes[at];

        if (c < 0x80)
            return 1;

        if (c >= 0xc2 && c <= 0xdf)
            return continues (at + 1) ? 2 : 0;

        if (c >= 0xe0 && c <= 0xef)
        {
            // no overlong forms (E0) and no surrogates (ED)
            const unsigned char low = c == 0xe0 ? 0xa0 : 0x80;
            const unsigned char high = c == 0xed ? 0x9f : 0xbf;
            return continues (at + 1, low, high) && continues (at + 2) ? 3 : 0;
        }

        if (c >= 0xf0 && c <= 0xf4)
        {
            // no overlong forms (F0) and nothing above U+10FFFF (F4)
            const unsigned char low = c == 0xf0 ? 0x90 : 0x80;
            const unsigned char high = c == 0xf4 ? 0x8f : 0xbf;
            return continues (at + 1, low, high) && continues (at + 2) && continues (at + 3) ? 4 : 0;
        }

        // Stray continuation bytes 0x80 to 0xBF, the overlong leads 0xC0 and 0xC1, and the leads
        // 0xF5 to 0xFF all end up here.
        return 0;
    }

    /** C0 controls, DEL and the C1 controls (U+0080 to U+009F). */
    bool isControl (const unsigned char* character, size_t length)
    {
        return (length == 1 && (character[0] < 0x20 || character[0] == 0x7f))
            || (length == 2 && character[0] == 0xc2 && character[1] < 0xa0);
    }
}

bool Utf8::isValid (const char* data, size_t numBytes)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);

    for (size_t i = 0; i < numBytes;)
    {
        const auto length = sequenceLength (bytes, i, numBytes);

        if (length == 0)
            return false;

        i += length;
    }

    // No bytes at all count as valid.
    return true;
}

juce::String Utf8::toDisplayText (const char* data, size_t numBytes)
{
    const auto* bytes = reinterpret_cast<const unsigned char*> (data);
    juce::MemoryOutputStream text;

    for (size_t i = 0; i < numBytes;)
    {
        const auto length = sequenceLength (bytes, i, numBytes);

        if (length == 0 || isControl (bytes + i, length))
        {
            text << "\\x" << juce::String::toHexString (bytes[i]).paddedLeft ('0', 2).toUpperCase();
            // Only one byte is escaped and skipped, so the walk picks up again at the next byte:
            // 41 FF 42 gives A\xFFB, and a tab gives \x09.
            i += 1;
        }
        else
        {
            text.write (bytes + i, length);
            i += length;
        }
    }

    return text.toUTF8();
}
