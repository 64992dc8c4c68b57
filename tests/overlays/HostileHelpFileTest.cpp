// Help files made to hurt: too deep for the parser's stack, too large, texts
// that are no text, texts without end. None takes the host down; the
// shipped texts stay wherever the file gives nothing usable.
#include <gtest/gtest.h>

#include "core/InputLimits.h"
#include "overlays/HelpTexts.h"

#include <algorithm>
#include <string>

namespace
{
    const juce::String tooLargeOrDeep ("The help file is too large or too deeply nested.");

    struct HostileHelpFile : ::testing::Test
    {
        HostileHelpFile()           { folder.createDirectory(); }
        ~HostileHelpFile() override { folder.deleteRecursively(); }

        /** The shipped texts with the user's file of these bytes; problem says why it gave nothing. */
        HelpTexts load (const std::string& bytes, juce::String& problem)
        {
            const auto file = folder.getChildFile ("BVR Vantelle_help.json");
            EXPECT_TRUE (file.replaceWithData (bytes.data(), bytes.size()));

            auto texts = HelpTexts::loadShipped();
            problem = texts.loadUserFile (file);
            return texts;
        }

        const juce::File folder { juce::File::createTempFile ("hostile-help") };
    };

    std::string entry (const std::string& title, const std::string& description)
    {
        return R"({"help": {"frequency": {"title": )" + title + R"(, "description": )" + description + "}}}";
    }

    std::string repeated (const std::string& text, size_t times)
    {
        std::string result;
        result.reserve (text.size() * times);

        for (size_t i = 0; i < times; ++i)
            result += text;

        return result;
    }

    /** An entry nested in `levels` arrays: `levels` + 3 levels in all. */
    std::string nestedIn (size_t levels)
    {
        return repeated ("[", levels) + entry (R"("Deep")", R"("d")") + repeated ("]", levels);
    }

    /** The entry beside a member "pad" holding `value`. */
    std::string paddedWith (const std::string& value)
    {
        return R"({"help": {"frequency": {"title": "T", "description": "d"}}, "pad": )" + value + "}";
    }

    /** A short name of its own for each number: its digits in base 62. */
    std::string shortKey (size_t number)
    {
        const std::string digits ("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        std::string key;

        do
        {
            key.insert (key.begin(), digits[number % digits.size()]);
            number /= digits.size();
        }
        while (number > 0);

        return key;
    }

    /** An array of `count` zeros, or an object of as many members with keys of their own
        (from the key numbered firstKey on). */
    std::string collection (size_t count, bool asObject, const std::string& end = {}, size_t firstKey = 0)
    {
        std::string result (asObject ? "{" : "[");

        for (size_t i = 0; i < count; ++i)
            result += (i > 0 ? "," : "") + (asObject ? '"' + shortKey (firstKey + i) + "\":0" : std::string ("0"));

        return result + end + (asObject ? "}" : "]");
    }

    /** An array of objects of 1000 members each (the last one of fewer), `members` in all, keys all different. */
    std::string objectsWith (size_t members)
    {
        std::string result ("[");

        for (size_t first = 0; first < members; first += 1000)
            result += (first > 0 ? "," : "") + collection (std::min<size_t> (1000, members - first), true, {}, first);

        return result + "]";
    }
}

TEST_F (HostileHelpFile, NestingAndSizeAreCheckedBeforeAnyParserSeesTheFile)
{
    struct Case { const char* name; std::string bytes; bool refused; };
    const Case cases[] = {
        { "100,000 arrays",              repeated ("[", 100000), true },
        { "100,000 arrays, closed",      repeated ("[", 100000) + repeated ("]", 100000), true },
        { "100,000 objects",             repeated (R"({"a":)", 100000) + "1" + repeated ("}", 100000), true },
        { "33 levels",                   "[" + nestedIn (29) + "]", true },
        { "32 levels",                   nestedIn (29), false },
        { "brackets inside a string",    entry ('"' + repeated ("[{", 50000) + '"', R"("d")"), false },
        { "an escaped quote in a string", entry (R"("\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[")", R"("d")"), false },
        { "an escaped backslash ends before the quote",
                                         R"(["\\", )" + repeated ("[", 40) + repeated ("]", 40) + "]", true },
        { "one byte over the size",      entry (R"("Big")", '"' + std::string ((size_t) InputLimits::maxHelpFileBytes, 'x') + '"'), true },

        // Strings in single quotes, which JUCE's parser reads as well.
        { "100,000 arrays after a double quote in single quotes",
                                         "['\"', " + repeated ("[", 100000), true },
        { "brackets inside single quotes", entry ("'" + repeated ("[{", 50000) + "'", R"("d")"), false },
        { "an escaped single quote in single quotes",
                                         entry (R"('\'[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[')", R"("d")"), false },
        { "a single quote inside double quotes", entry (R"("'")", R"("[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[")"), false },
        { "what follows the document is not read", entry (R"("T")", R"("d")") + repeated ("[", 100000), false },

        // Entries of one object or array.
        { "131,000 keys",                collection (131000, true), true },
        { "1000 members",                paddedWith (collection (1000, true)), false },
        { "1001 members",                paddedWith (collection (1001, true)), true },
        { "1000 elements",               paddedWith (collection (1000, false)), false },
        { "1001 elements",               paddedWith (collection (1001, false)), true },
        { "1000 elements and a trailing comma", paddedWith (collection (1000, false, ",")), false },
        { "10,000 members in all",       objectsWith (10000), false },
        { "10,001 members in all",       objectsWith (10001), true },

        // Digits of a number: JUCE reads the whole part into a 64-bit integer and the exponent into an int.
        { "400 digits",                  paddedWith (repeated ("9", 400)), true },
        { "18 digits",                   paddedWith (repeated ("9", 18)), false },
        { "19 digits",                   paddedWith (repeated ("9", 19)), true },
        { "19 digits after a minus and a blank", paddedWith ("- " + repeated ("9", 19)), true },
        { "19 digits with a fraction",   paddedWith (repeated ("9", 10) + "." + repeated ("9", 9)), true },
        { "18 digits with a fraction and an exponent", paddedWith ("9.9999999e99999999"), false },
        { "an exponent of 10 digits",    paddedWith ("1e+" + repeated ("9", 10)), true },
        { "an exponent of 9 digits",     paddedWith ("1e-" + repeated ("9", 9)), false },
    };

    for (const auto& c : cases)
    {
        juce::String problem;
        const auto texts = load (c.bytes, problem);

        if (c.refused)
        {
            EXPECT_EQ (problem, tooLargeOrDeep) << c.name;
        }
        else
        {
            EXPECT_TRUE (problem.isEmpty()) << c.name << ": " << problem;
        }

        // Shipped texts stay wherever the file gives none.
        EXPECT_EQ (texts.lookup ("help").title, "Inline Help Tooltips") << c.name;
    }
}

TEST_F (HostileHelpFile, AnEntryWhoseTitleOrDescriptionIsNoTextIsIgnored)
{
    const char* notText[] = { "[1, 2]", R"({"a": "b"})", "1e999", "-1e999", "12", "true", "null" };

    for (const auto* value : notText)
    {
        for (const bool asTitle : { true, false })
        {
            juce::String problem;
            const auto texts = asTitle ? load (entry (value, R"("d")"), problem) : load (entry (R"("T")", value), problem);
            const auto shown = texts.lookup ("frequency");

            EXPECT_TRUE (problem.isEmpty()) << value << ": " << problem;
            EXPECT_EQ (shown.title, "Frequency") << value << (asTitle ? " as title" : " as description");
            EXPECT_TRUE (shown.description.startsWith ("Controls the highpass filter")) << value;
        }
    }
}

TEST_F (HostileHelpFile, TitlesAndDescriptionsAreShortened)
{
    struct Case { const char* name; std::string title, description; int titleLength, descriptionLength; };
    const Case cases[] = {
        { "within the limits", repeated ("t", 100), repeated ("d", 2000), 100, 2000 },
        { "one over",          repeated ("t", 101), repeated ("d", 2001), 100, 2000 },
        { "1 MiB of words",    "T", repeated ("word ", 200000), 1, 2000 },
        { "one word of 64 KiB", "T", repeated ("w", 65536), 1, 2000 },
        { "newlines",          "T", repeated ("\\n", 400000), 1, 2000 },
        { "characters, not bytes", repeated ("\xc3\xa9", 150), repeated ("\xe2\x82\xac", 3000), 100, 2000 },
    };

    for (const auto& c : cases)
    {
        juce::String problem;
        const auto texts = load (entry ('"' + c.title + '"', '"' + c.description + '"'), problem);
        const auto shown = texts.lookup ("frequency");

        EXPECT_TRUE (problem.isEmpty()) << c.name << ": " << problem;
        EXPECT_EQ (shown.title.length(), c.titleLength) << c.name;
        EXPECT_EQ (shown.description.length(), c.descriptionLength) << c.name;
    }
}

TEST_F (HostileHelpFile, EscapesThatMakeNoCharacterNeitherCrashNorOverrun)
{
    // A NUL or a broken escape makes the file unreadable (reported, shipped texts stay);
    // lone surrogates and non-characters are read as text.
    const std::pair<const char*, bool> cases[] = {
        { R"("\u0000")", false }, { R"("a\u0000b")", false }, { R"("\u")", false }, { R"("\uzzzz")", false },
        { R"("\ud800")", true }, { R"("\udc00x")", true }, { R"("\uffff")", true },
    };

    for (const auto& [text, read] : cases)
    {
        juce::String problem;
        const auto texts = load (entry (text, text), problem);
        const auto shown = texts.lookup ("frequency");

        EXPECT_EQ (problem.isEmpty(), read) << text << ": " << problem;
        EXPECT_EQ (shown.title == "Frequency", ! read) << text;
        EXPECT_LE (shown.title.length(), InputLimits::maxHelpTitleLength) << text;
    }
}

TEST_F (HostileHelpFile, AMinusSignWithoutADigitIsRefused)
{
    // JUCE's parser takes whatever follows a minus for a digit: the text's end
    // (and reads on past it), a quote (which then hides nothing), or a
    // character whose code overflows a 64-bit integer within a few digits.
    const std::string cases[] = {
        "[-", "[- \t", "[-', " + repeated ("[", 100000), "[-\xf4\x8f\xbf\xbf" + repeated ("9", 13) + "]",
    };

    for (const auto& bytes : cases)
    {
        juce::String problem;
        const auto texts = load (bytes, problem);

        EXPECT_EQ (problem, "The file holds a minus sign without a number.") << bytes.substr (0, 20);
        EXPECT_EQ (texts.lookup ("help").title, "Inline Help Tooltips") << bytes.substr (0, 20);
    }
}
