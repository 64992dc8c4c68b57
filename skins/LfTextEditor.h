#pragma once

#include "skins/LookAndFeelOverlay.h"

/** The overlays' text fields: a flat light background, no visible outline in
    any state, and framed labels in a slightly larger face than the overlay
    skin's. Message thread only. */
class LfTextEditor : public LookAndFeelOverlay
{
public:
    LfTextEditor();

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;
};
