/*
 * Keeps the framework's text field from repainting on mouse activity, and handles gaining the
 * focus through the base class's focus-lost handling.
 */
#include "editor/BetterTextEditor.h"

BetterTextEditor::BetterTextEditor (const juce::String& name)
    : juce::TextEditor (name)
{
    setRepaintsOnMouseActivity (false);
}

void BetterTextEditor::focusGained (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
}

void BetterTextEditor::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
}
