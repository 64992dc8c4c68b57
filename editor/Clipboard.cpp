/*
 * Forwards both calls straight to juce::SystemClipboard on the message thread.
 */
#include "editor/Clipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

void JuceClipboard::copyText (const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard (text);
}

juce::String JuceClipboard::getText()
{
    return juce::SystemClipboard::getTextFromClipboard();
}
