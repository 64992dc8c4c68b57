#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The rules of every field in which a user types a name (a preset name, the
    instance name, a shared preset's name): at most 32 characters, only
    letters, digits, the blank and ()-+, ; the name is used trimmed. */
namespace NameField
{
    constexpr int maxLength = 32;
    constexpr const char* allowedCharacters = "1234567890abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ()-+,";

    /** Refuses, as they are typed or pasted, characters outside the set and
        beyond the limit. */
    inline void restrict (juce::TextEditor& field)
    {
        field.setInputRestrictions (maxLength, allowedCharacters);
    }
}
