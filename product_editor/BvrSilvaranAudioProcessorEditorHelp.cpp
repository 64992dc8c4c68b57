// The product editor's hot spots of help mode.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

// Registers the base editor's spots first and then this editor's; all areas are in editor
// coordinates.
void BvrSilvaranAudioProcessorEditor::registerHelpSpots (DynamicHelpOverlay& overlay)
{
    BrisvaneLabsEditor::registerHelpSpots (overlay);

    // Turns a design size into pixels at the current UI scale, so the fixed strips below grow with
    // the scale.
    const auto s = [this] (int designSize) { return ProductControlLayout::scaled (designSize, uiScale); };
    const auto w = getWidth(), h = getHeight();

    // The controls over the display are its plot's children: in editor coordinates.
    const auto boundsOf = [this] (juce::Component& c) { return getLocalArea (&c, c.getLocalBounds()); };
    const auto displayArea = display.getBounds();

    const auto add = [&overlay] (juce::Rectangle<int> area, const char* key, HelpSpot::Placement placement)
    {
        overlay.registerHelpSpot (area, key, placement);
    };

    add (boundsOf (fullScreenButton), "fullscreen", HelpSpot::below);

    // The resize zones get spots only outside full screen, where updateResizeCursor and mouseDown
    // also ignore them.
    if (! isFullScreen())
    {
        // A square of 30 design pixels at the bottom-right corner, then 10-pixel strips along the
        // right edge and along the bottom.
        add ({ w - s (30), h - s (30), s (30), s (30) }, "resize", HelpSpot::right);
        add ({ w - s (10), 0, s (10), h }, "resizeH", HelpSpot::right);
        add ({ 0, h - s (10), w, s (10) }, "resizeV", HelpSpot::below);
        add (boundsOf (resizeHandle), "resizeHandle", HelpSpot::above);
    }

    // The label and the slider share one spot covering both.
    add (boundsOf (energyLabel).getUnion (boundsOf (energySlider)), "energy", HelpSpot::right);
    add (boundsOf (freqSlider), "frequency", HelpSpot::above);
    add (boundsOf (slopeSlider), "slope", HelpSpot::above);
    add (boundsOf (mixSlider), "mix", HelpSpot::above);
    add (boundsOf (dynamicButton), "dynamic", HelpSpot::right);
    add (boundsOf (bypassButton), "bypass", HelpSpot::right);
    // The analyser buttons' own bounds are used without conversion, unlike boundsOf, so they are
    // taken as already in editor coordinates.
    add (analyserInButton.getBounds(), "analyzerIn", HelpSpot::below);
    add (analyserOutButton.getBounds(), "analyzerOut", HelpSpot::below);
    // A strip 10 design pixels wide along the whole left edge.
    add ({ 0, 0, s (10), h }, "dc", HelpSpot::right);
    add (boundsOf (evenButton), "even", HelpSpot::left);
    add (boundsOf (oddButton), "odd", HelpSpot::right);
    add (boundsOf (reflectButton), "reflect", HelpSpot::below);
    add (boundsOf (minPhaseButton), "min", HelpSpot::below);
    add (boundsOf (linPhaseButton), "lin", HelpSpot::below);
    add (boundsOf (widthSlider), "width", HelpSpot::right);
    // Starts 80 design pixels left of the right edge, shifted by the display's x, and stops 140
    // design pixels above the bottom.
    add ({ displayArea.getX() + w - s (80), displayArea.getY(), s (70), h - s (140) }, "correlation", HelpSpot::left);
    // jmax keeps the height at 0 rather than negative when the editor is shorter than 170 scaled
    // pixels.
    add ({ displayArea.getX(), toolbarHeight + s (20), displayArea.getWidth(), juce::jmax (0, h - s (170)) },
         "display", HelpSpot::above);
}
