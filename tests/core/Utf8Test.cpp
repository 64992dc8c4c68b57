/*
 * Checks Utf8::isValid and Utf8::toDisplayText against one table of byte strings. Well-formed one-
 * to four-byte characters pass through unchanged. Lone, overlong, surrogate, out-of-range or
 * truncated sequences make the input invalid and are shown byte by byte as escapes.
 */
#include <gtest/gtest.h>

#include "core/Utf8.h"

#include <string>

TEST (Utf8, ShowsWellFormedCharactersAndEscapesEveryOtherByte)
{
    struct Case { const char* label; std::string bytes; bool valid; const char* shown; };
    // The control-character case is built with an explicit length of 7 so its embedded zero byte
    // stays in the string. It is valid, yet each control byte is still escaped, including both
    // bytes of a two-byte character.
    const Case cases[] = {
        { "ASCII", "global.conf", true, "global.conf" },
        { "two, three and four bytes", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB9", true, "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB9" },
        { "a lone lead byte", "Voil\xE0 bass", false, "Voil\\xE0 bass" },
        { "a lone continuation byte", "\xAF", false, "\\xAF" },
        { "an overlong dot and slash", "\xC0\xAE\xC0\xAF", false, "\\xC0\\xAE\\xC0\\xAF" },
        { "an overlong three-byte slash", "\xE0\x80\xAF", false, "\\xE0\\x80\\xAF" },
        { "a surrogate", "\xED\xA0\x80", false, "\\xED\\xA0\\x80" },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", false, "\\xF4\\x90\\x80\\x80" },
        { "cut short at the end", "a\xE2\x82", false, "a\\xE2\\x82" },
        { "control characters are valid but not shown", std::string ("a\0\t\n\x7F\xC2\x85", 7), true,
          "a\\x00\\x09\\x0A\\x7F\\xC2\\x85" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (Utf8::isValid (c.bytes.data(), c.bytes.size()), c.valid) << c.label;
        // The doubled backslashes in the table mean the shown text holds a literal backslash, an x
        // and two upper-case hex digits for each escaped byte.
        EXPECT_EQ (Utf8::toDisplayText (c.bytes.data(), c.bytes.size()), juce::String::fromUTF8 (c.shown)) << c.label;
    }
}
