#pragma once

#include <juce_core/juce_core.h>

/** The system clipboard as plain text. Message thread. */
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    /** Replaces the clipboard's content by the text. */
    virtual void copyText (const juce::String& text) = 0;

    /** The clipboard's plain text; empty when it holds none. */
    virtual juce::String getText() = 0;
};

/** The desktop's clipboard, through juce::SystemClipboard. */
class JuceClipboard : public Clipboard
{
public:
    void copyText (const juce::String& text) override;
    juce::String getText() override;
};
