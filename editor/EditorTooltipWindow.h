#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's tooltip window. While it is disabled (in help mode, whose
    tips replace the tooltips) it shows none. Message thread only. */
class EditorTooltipWindow : public juce::TooltipWindow
{
public:
    using juce::TooltipWindow::TooltipWindow;

    juce::String getTipFor (juce::Component& component) override
    {
        return isEnabled() ? juce::TooltipWindow::getTipFor (component) : juce::String();
    }

    void enablementChanged() override
    {
        if (! isEnabled())
            hideTip();
    }
};
