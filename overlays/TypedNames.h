#pragma once

/** Names the user types (preset names, the instance name, the name in a
    shared state): at most maxLength characters from allowedCharacters, none
    of which needs escaping in XML, trimmed of white space before use. */
namespace TypedNames
{
    constexpr int maxLength = 32;
    constexpr const char* allowedCharacters = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ()-+,";
}
