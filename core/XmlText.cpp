#include "core/XmlText.h"

#include "core/Utf8.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace
{
    using Problem = XmlText::Problem;

    bool isBlank (char c) noexcept
    {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n';
    }

    bool endsName (char c) noexcept
    {
        return isBlank (c) || c == '/' || c == '>' || c == '<' || c == '=' || c == '"' || c == '\'';
    }

    /**
        Walks the markup of a document without building anything: checks that
        it holds exactly one element, complete and properly nested, and how
        deep it nests. What lies inside tags and text (names, entities,
        attribute syntax) is left to the parser.
    */
    class OutlineCheck
    {
    public:
        OutlineCheck (std::string_view textToCheck, int maximumDepth) : text (textToCheck), maxDepth (maximumDepth) {}

        Problem run()
        {
            while (position < text.size())
            {
                if (text[position] != '<')
                {
                    if (openElements.empty() && ! isBlank (text[position]))
                        return Problem::malformed;   // text outside the element

                    ++position;
                    continue;
                }

                const auto problem = readMarkup();

                if (problem != Problem::none)
                    return problem;
            }

            return rootSeen && openElements.empty() ? Problem::none : Problem::malformed;
        }

    private:
        bool startsWithAt (std::string_view prefix) const
        {
            return text.substr (position, prefix.size()) == prefix;
        }

        /** Moves past the terminator after the current position; false when there is none. */
        bool skipPast (std::string_view terminator, size_t from)
        {
            const auto end = text.find (terminator, from);

            if (end == std::string_view::npos)
                return false;

            position = end + terminator.size();
            return true;
        }

        std::string_view readName (size_t from) const
        {
            auto end = from;

            while (end < text.size() && ! endsName (text[end]))
                ++end;

            return text.substr (from, end - from);
        }

        Problem readMarkup()
        {
            if (startsWithAt ("<!--"))
                return skipPast ("-->", position + 4) ? Problem::none : Problem::malformed;

            if (startsWithAt ("<![CDATA["))
                return ! openElements.empty() && skipPast ("]]>", position + 9) ? Problem::none : Problem::malformed;

            // Document type declarations among them: our documents have none.
            if (startsWithAt ("<!"))
                return Problem::malformed;

            if (startsWithAt ("<?"))
                return skipPast ("?>", position + 2) ? Problem::none : Problem::malformed;

            if (startsWithAt ("</"))
                return readEndTag();

            return readStartTag();
        }

        Problem readEndTag()
        {
            const auto name = readName (position + 2);
            auto end = position + 2 + name.size();

            while (end < text.size() && isBlank (text[end]))
                ++end;

            if (end >= text.size() || text[end] != '>' || openElements.empty() || openElements.back() != name)
                return Problem::malformed;

            openElements.pop_back();
            position = end + 1;
            return Problem::none;
        }

        Problem readStartTag()
        {
            if (openElements.empty() && rootSeen)
                return Problem::malformed;   // a second element

            const auto name = readName (position + 1);

            if (name.empty())
                return Problem::malformed;

            for (auto i = position + 1 + name.size(); i < text.size(); ++i)
            {
                const auto c = text[i];

                if (c == '"' || c == '\'')
                {
                    i = text.find (c, i + 1);

                    if (i == std::string_view::npos)
                        return Problem::malformed;
                }
                else if (c == '<')
                {
                    return Problem::malformed;
                }
                else if (c == '>' || (c == '/' && i + 1 < text.size() && text[i + 1] == '>'))
                {
                    const bool closesItself = c == '/';
                    position = i + (closesItself ? 2 : 1);
                    rootSeen = true;

                    if (closesItself)
                        return (int) openElements.size() + 1 > maxDepth ? Problem::tooDeep : Problem::none;

                    openElements.push_back (name);
                    return (int) openElements.size() > maxDepth ? Problem::tooDeep : Problem::none;
                }
            }

            return Problem::malformed;   // the text ends inside the tag
        }

        const std::string_view text;
        const int maxDepth;
        size_t position = 0;
        bool rootSeen = false;
        std::vector<std::string_view> openElements;
    };
}

XmlText::Parsed XmlText::parse (const char* data, size_t numBytes, int maxDepth)
{
    Parsed parsed;

    // An empty file holds no element; its bytes may also have no address
    // (an empty juce::MemoryBlock), and the C library's functions must not
    // be given a null pointer even for no bytes.
    if (numBytes == 0)
    {
        parsed.problem = Problem::malformed;
        return parsed;
    }

    if (numBytes >= 3 && std::memcmp (data, "\xef\xbb\xbf", 3) == 0)
    {
        data += 3;
        numBytes -= 3;
    }

    if (numBytes > (size_t) std::numeric_limits<int>::max()
        || ! Utf8::isValid (data, numBytes)
        || std::memchr (data, 0, numBytes) != nullptr)
    {
        parsed.problem = Problem::notUtf8;
        return parsed;
    }

    parsed.problem = OutlineCheck ({ data, numBytes }, maxDepth).run();

    if (parsed.problem != Problem::none)
        return parsed;

    // From memory: the document's own idea of where more text lies is never followed.
    juce::XmlDocument document (juce::String::fromUTF8 (data, (int) numBytes));
    auto element = document.getDocumentElement();

    if (element == nullptr || document.getLastParseError().isNotEmpty())
    {
        parsed.problem = Problem::malformed;
        return parsed;
    }

    parsed.element = std::move (element);
    return parsed;
}
