#pragma once

#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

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
