/*
 * Checks a package entry name in two passes. checkWhole first refuses a name by its raw bytes as a
 * whole. check then splits the rest at each slash, drops empty and "." parts, refuses ".." parts,
 * overlong parts and too deep nesting, and keeps the parts of a good name. quote turns any name
 * into display text of bounded length for messages.
 */
#include "overlays/PackageEntryName.h"

#include "core/InputLimits.h"
#include "core/Utf8.h"

namespace
{
    constexpr int maxShownCharacters = 96;

    juce::String checkWhole (std::string_view name)
    {
        if (name.empty())
            return "name is empty";

        if (name.size() > (size_t) InputLimits::maxPackageNameBytes)
            return "name is longer than " + juce::String (InputLimits::maxPackageNameBytes) + " bytes";

        if (name.find ('\0') != std::string_view::npos)
            return "name holds a NUL byte";

        if (! Utf8::isValid (name.data(), name.size()))
            return "name is not valid UTF-8";

        if (name.find ('\\') != std::string_view::npos)
            return "name holds a backslash";

        // A letter followed by a colon, as in "C:", counts as rooted even when no separator
        // follows it.
        const bool driveLetter = name.size() >= 2 && juce::CharacterFunctions::isLetter (name[0]) && name[1] == ':';

        if (name.front() == '/' || driveLetter)
            return "name is an absolute path";

        return {};
    }
}

PackageEntryName::Checked PackageEntryName::check (std::string_view name)
{
    Checked checked;
    checked.problem = checkWhole (name);

    if (! checked.ok())
        return checked;

    // The bound is <= so that the text after the last slash is read too. For "a/b/" the parts are
    // "a", "b" and a trailing empty one, which is skipped.
    for (size_t start = 0; start <= name.size();)
    {
        const auto end = std::min (name.find ('/', start), name.size());
        const auto part = name.substr (start, end - start);
        start = end + 1;

        if (part.empty() || part == ".")
            continue;

        if (part == "..")
            return { {}, "name leads out of the folder" };

        if (part.size() > (size_t) InputLimits::maxPackageNamePartBytes)
            return { {}, "name has a part longer than " + juce::String (InputLimits::maxPackageNamePartBytes) + " bytes" };

        // This is tested before the part is added, so a name may hold exactly maxPackageNameLevels
        // parts.
        if (checked.parts.size() == (size_t) InputLimits::maxPackageNameLevels)
            return { {}, "name is nested more than " + juce::String (InputLimits::maxPackageNameLevels) + " levels deep" };

        checked.parts.emplace_back (part);
    }

    // A name made only of dots and slashes, such as "./", passes checkWhole but leaves no part.
    if (checked.parts.empty())
        checked.problem = "name is empty";

    return checked;
}

juce::String PackageEntryName::quote (std::string_view name)
{
    auto shown = Utf8::toDisplayText (name.data(), name.size());

    if (shown.length() > maxShownCharacters)
    {
        // Cutting at 96 characters can split a \xNN escape, which is four characters long. One
        // that starts after index 92 is removed whole below.
        shown = shown.substring (0, maxShownCharacters);

        // No escape cut in half.
        if (const auto escape = shown.lastIndexOf ("\\x"); escape > maxShownCharacters - 4)
            shown = shown.substring (0, escape);

        shown << "...";
    }

    return "\"" + shown + "\"";
}
