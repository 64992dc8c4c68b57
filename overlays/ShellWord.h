#pragma once

#include <juce_core/juce_core.h>

/** Text as one word of a command a message asks the user to run in a
    terminal: in single quotes, each quote inside written as '\''. */
namespace ShellWord
{
    juce::String quote (const juce::String&);
}
