/*
 * Checks a JSON text against size limits by walking it the way JUCE's parser reads it, without
 * building any values. run opens the first collection and then alternates readEntry and
 * readSeparator. A stack of open collections holds each one's kind and entry count, while members
 * counts object members across the whole text. The walk stops at the first passed limit or lone
 * minus. Where the parser itself would stop or fail, it returns withinLimits, leaving the error to
 * the parser.
 */
#include "overlays/JsonOutline.h"

#include <vector>

namespace
{
    using Verdict = JsonOutline::Verdict;

    /** Each step of the walk mirrors a step of JUCE's JSONParser. */
    class Walk
    {
    public:
        Walk (const juce::String& text, const JsonOutline::Limits& limitsToKeep)
            : position (text.getCharPointer()), limits (limitsToKeep)
        {
            // openCollection refuses to push past maxDepth, so the stack never reallocates.
            open.reserve ((size_t) limits.maxDepth);
        }

        Verdict run()
        {
            // The text must start with an object or an array; an empty one parses as nothing.
            skipBlanks();
            const auto first = *position;

            // Anything else is left to the parser to accept or reject.
            if (first != '{' && first != '[')
                return Verdict::withinLimits;

            ++position;
            auto next = openCollection (first == '{');

            // Entries and separators alternate until the outermost collection closes, a limit is
            // passed, or the text stops matching.
            while (next == Next::entry || next == Next::separator)
                next = next == Next::entry ? readEntry() : readSeparator();

            // end, which is also reached at a syntax error, counts as within limits, since the
            // parser then reports the error itself.
            switch (next)
            {
                case Next::beyondLimits:      return Verdict::beyondLimits;
                case Next::minusWithoutDigit: return Verdict::minusWithoutDigit;
                case Next::entry:
                case Next::separator:
                case Next::end:               break;
            }

            return Verdict::withinLimits;
        }

    private:
        /** What comes next: an entry (or the closing bracket), a separator (or
            the closing bracket) after an entry, or nothing more to read: the
            first collection ended, the parser stops at an error, or a limit
            is passed. */
        enum class Next { entry, separator, end, beyondLimits, minusWithoutDigit };

        struct Collection
        {
            bool isObject;
            int entries;
        };

        void skipBlanks()   { position = position.findEndOfWhitespace(); }

        bool skipIf (juce::juce_wchar c)
        {
            if (*position != c)
                return false;

            ++position;
            return true;
        }

        bool skipLiteral (const char* rest)
        {
            for (; *rest != 0; ++rest)
                if (! skipIf ((juce::juce_wchar) *rest))
                    return false;

            return true;
        }

        int skipDigits()
        {
            int count = 0;

            for (; position.isDigit(); ++position)
                ++count;

            return count;
        }

        Next openCollection (bool isObject)
        {
            // Depth counts open collections: with maxDepth 2, the third bracket of [[[ passes the
            // limit.
            if ((int) open.size() == limits.maxDepth)
                return Next::beyondLimits;

            open.push_back ({ isObject, 0 });
            return Next::entry;
        }

        Next closeCollection()
        {
            open.pop_back();
            // Once the outermost collection closes the walk stops, and text after it is not read.
            return open.empty() ? Next::end : Next::separator;
        }

        /** A member's name and colon, or an element; or the closing bracket. */
        Next readEntry()
        {
            skipBlanks();
            auto& collection = open.back();

            if (collection.isObject)
            {
                const auto c = position.getAndAdvance();

                // A '}' is taken where an entry could start, so both {} and a trailing comma, as
                // in {"a":1,}, close the object.
                if (c == '}')
                    return closeCollection();

                if (c != '"' || ! skipString ('"'))
                    return Next::end;

                skipBlanks();

                if (! skipIf (':'))
                    return Next::end;

                // members counts names in all objects of the text, while entries are counted per
                // collection.
                if (++members > limits.maxMembers)
                    return Next::beyondLimits;
            }
            else
            {
                if (skipIf (']'))
                    return closeCollection();

                // An array cut off by the end of the text stops the walk.
                if (position.isEmpty())
                    return Next::end;
            }

            // Members and elements alike count towards the innermost collection: with maxEntries
            // 2, [1,2,3] passes the limit at its third element.
            if (++collection.entries > limits.maxEntries)
                return Next::beyondLimits;

            return readValue();
        }

        Next readSeparator()
        {
            skipBlanks();

            if (skipIf (','))
                return Next::entry;

            if (skipIf (open.back().isObject ? '}' : ']'))
                return closeCollection();

            return Next::end;
        }

        Next readValue()
        {
            skipBlanks();
            // Kept so that a digit, already consumed by getAndAdvance, can be read again as part
            // of the number.
            const auto start = position;

            switch (position.getAndAdvance())
            {
                case '{':   return openCollection (true);
                case '[':   return openCollection (false);
                case '"':   return skipString ('"') ? Next::separator : Next::end;
                case '\'':  return skipString ('\'') ? Next::separator : Next::end;
                case 't':   return skipLiteral ("rue") ? Next::separator : Next::end;
                case 'f':   return skipLiteral ("alse") ? Next::separator : Next::end;
                case 'n':   return skipLiteral ("ull") ? Next::separator : Next::end;

                case '-':
                    // The parser reads whatever follows the blanks as the first digit.
                    skipBlanks();
                    // For example, "- 5" goes on as the number 5, while "-x" stops the walk with
                    // minusWithoutDigit.
                    return position.isDigit() ? readNumber() : Next::minusWithoutDigit;

                case '0': case '1': case '2': case '3': case '4':
                case '5': case '6': case '7': case '8': case '9':
                    position = start;
                    return readNumber();

                default:
                    return Next::end;
            }
        }

        /** Past the closing quote; false where the parser stops (the text's end, a broken \u escape). */
        bool skipString (juce::juce_wchar quote)
        {
            for (;;)
            {
                auto c = position.getAndAdvance();

                if (c == quote)
                    return true;

                if (c == '\\')
                {
                    c = position.getAndAdvance();

                    if (c == 'u')
                    {
                        for (int i = 0; i < 4; ++i)
                            if (juce::CharacterFunctions::getHexDigitValue (position.getAndAdvance()) < 0)
                                return false;

                        continue;
                    }
                }

                // A zero character, the text's end, leaves the string unclosed, even straight
                // after a backslash.
                if (c == 0)
                    return false;
            }
        }

        /** Digits, then as the parser's double reading goes on: a point and
            digits, an exponent that counts only with a digit. */
        Next readNumber()
        {
            // Digits before and after the point and in the exponent are added up: 12.345e10 counts
            // 2 + 3 + 2 = 7.
            auto digits = skipDigits();

            if (skipIf ('.'))
                digits += skipDigits();

            if (*position == 'e' || *position == 'E')
            {
                const auto exponentStart = position;
                ++position;

                if (*position == '+' || *position == '-')
                    ++position;

                const auto exponentDigits = skipDigits();

                // An exponent without digits is not part of the number. The walk rewinds to the e,
                // so "1e" then ends the walk at the separator check.
                if (exponentDigits == 0)
                    position = exponentStart;

                // Exponent digits have their own limit, checked before they join the total.
                if (exponentDigits > limits.maxExponentDigits)
                    return Next::beyondLimits;

                digits += exponentDigits;
            }

            return digits > limits.maxNumberDigits ? Next::beyondLimits : Next::separator;
        }

        juce::String::CharPointerType position;
        const JsonOutline::Limits limits;
        std::vector<Collection> open;
        // Members of all objects read so far; the count is never reset.
        int members = 0;
    };
}

JsonOutline::Verdict JsonOutline::check (const juce::String& text, const Limits& limits)
{
    return Walk (text, limits).run();
}
