/*
 * Quotes text as one shell word: it's becomes 'it'\''s'.
 */
#include "overlays/ShellWord.h"

juce::String ShellWord::quote (const juce::String& text)
{
    return "'" + text.replace ("'", "'\\''") + "'";
}
