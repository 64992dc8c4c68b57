#pragma once

#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

/** A top-level window on the desktop, shown, standing in for the host's. */
struct HostWindow : juce::Component
{
    HostWindow()
    {
        setBounds (20, 20, 1200, 900);
        addToDesktop (0);
        setVisible (true);
    }
};

/** The product editor with its ticks counted. */
struct CountingEditor : BvrSilvaranAudioProcessorEditor
{
    using BvrSilvaranAudioProcessorEditor::BvrSilvaranAudioProcessorEditor;

    void periodicUpdate() override
    {
        BvrSilvaranAudioProcessorEditor::periodicUpdate();
        ++ticks;
    }

    int ticks = 0;
};
