#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The framework's one-line text field for the name dialogs. Gaining the
    focus behaves like losing it: the listeners hear "focus lost" on both, and
    the text is not selected on focus. It does not repaint on mouse activity.
    Message thread only.
*/
class BetterTextEditor : public juce::TextEditor
{
public:
    explicit BetterTextEditor (const juce::String& name);

    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BetterTextEditor)
};
