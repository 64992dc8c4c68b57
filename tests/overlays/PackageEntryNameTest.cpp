/*
 * Checks that PackageEntryName::check splits a name into parts, dropping "." and empty parts and a
 * trailing slash. It rejects names too deep, too long overall or in one part, empty, leading out
 * with "..", or absolute, and reports no parts for them. It also checks that quote escapes bytes
 * that are not UTF-8 and shortens long names without splitting a character or an escape.
 */
#include <gtest/gtest.h>

#include "overlays/PackageEntryName.h"

TEST (PackageEntryName, KeepsToTheBoundsAndDropsOnlyHarmlessParts)
{
    using Parts = std::vector<std::string>;
    // level(n) gives n parts, n − 1 folders "d" and a file "f", so 16 parts pass and 17 are one
    // too deep.
    const auto level = [] (int count) { Parts parts ((size_t) count, "d"); parts.back() = "f"; return parts; };
    const auto path = [] (const Parts& parts)
    {
        std::string joined;
        for (const auto& part : parts)
            joined += (joined.empty() ? "" : "/") + part;
        return joined;
    };

    struct Case { std::string name; Parts parts; const char* problem; };
    // An empty problem means the name was accepted. Four parts of 255 bytes with four slashes make
    // exactly 1024 bytes and pass, while 1025 bytes fail.
    const Case cases[] = {
        { "global.conf", { "global.conf" }, "" },
        { "presets/", { "presets" }, "" },
        { "./presets//one.xml", { "presets", "one.xml" }, "" },
        { path (level (16)), level (16), "" },
        { path (level (17)), {}, "name is nested more than 16 levels deep" },
        { std::string (255, 'p'), { std::string (255, 'p') }, "" },
        { "a/" + std::string (256, 'p'), {}, "name has a part longer than 255 bytes" },
        { path (Parts (4, std::string (255, 'p'))) + "/", Parts (4, std::string (255, 'p')), "" },
        { std::string (1025, 'a'), {}, "name is longer than 1024 bytes" },
        { "", {}, "name is empty" },
        { "./", {}, "name is empty" },
        { "presets/../../x", {}, "name leads out of the folder" },
        { "C:evil", {}, "name is an absolute path" },
    };

    for (const auto& c : cases)
    {
        const auto checked = PackageEntryName::check (c.name);
        // Only the first 40 bytes are printed, so failures on the long names stay readable.
        EXPECT_EQ (checked.problem, c.problem) << c.name.substr (0, 40);
        EXPECT_EQ (checked.parts, c.parts) << c.name.substr (0, 40);
    }
}

TEST (PackageEntryName, QuotesWithEscapesAndCutsLongNamesBetweenCharacters)
{
    EXPECT_EQ (PackageEntryName::quote ("Voil\xE0"), "\"Voil\\xE0\"");
    // The name is cut after the two-byte é rather than inside it, and "bb" gives way to "...".
    EXPECT_EQ (PackageEntryName::quote (std::string (95, 'a') + "\xC3\xA9" + "bb"),
               "\"" + juce::String::repeatedString ("a", 95) + juce::String::fromUTF8 ("\xC3\xA9...\""));
    // The cut keeps whole four-character escapes: 23 of them after "a", then "...".
    EXPECT_EQ (PackageEntryName::quote ("a" + std::string (100, '\xFF')),
               "\"a" + juce::String::repeatedString ("\\xFF", 23) + "...\"");
}
