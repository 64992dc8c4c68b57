#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The settings window's picture of a mouse between the words "Continuous"
    and "Stepped": which button drags a control continuously and which in
    steps. On: "Continuous" on the left, "Stepped" on the right; off, the
    other way round. Clicking toggles it. Message thread only. */
class MouseToggleButton : public juce::ToggleButton
{
public:
    MouseToggleButton();

    void resized() override {}
    void paintButton (juce::Graphics&, bool isMouseOverButton, bool isButtonDown) override;

    /** The mouse outline: body, button split and wheel, one unit tall. */
    static juce::Path createMouseIcon();

private:
    const juce::Path mouseIconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MouseToggleButton)
};
