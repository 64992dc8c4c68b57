#pragma once

#include "plot/BandHandleArea.h"
#include "plot/PlotLayer.h"
#include "product_editor/CorrelationRuler.h"
#include "product_editor/CorrelationTitle.h"
#include "product_editor/DisplayLayout.h"
#include "product_editor/HorizontalRuler.h"
#include "product_editor/Logo.h"
#include "product_editor/VerticalRuler.h"

#include <memory>
#include <vector>

class MagnitudePlot;

/** The product's display below the toolbar: the magnitude plot with its
    three layers (filter curve, input spectrum, output spectrum), the
    frequency and level rulers, the correlation scale and title, and the logo.

    It holds the display's range, lays everything out from scaled design
    constants (DisplayLayout), and applies the layers' styles, dimming and
    analyser visibility. The editor's tick feeds the layers and flags.

    The rulers, title and logo are children of the plot, not of the display:
    on Linux the OpenGL context draws into a native window laid over the
    plot, so only the plot's own children are painted over its frame. The
    editor adds its controls to the plot for the same reason.

    Whether the plot draws with OpenGL or in software is decided once, when
    the display is built: the layers are attached to the plot then.

    Message thread only. The display and its children take no mouse clicks
    themselves; clicks on the plot pass through to the editor unless they
    hit one of its controls.
*/
class FrequencyMagnitudeDisplay : public ScalableComponent
{
public:
    FrequencyMagnitudeDisplay();
    ~FrequencyMagnitudeDisplay() override;

    /** Moves the rulers, the plot and the layers to a new range (levels in
        dB, frequencies in Hz). An unchanged range does nothing at all. */
    void setRange (float newYMin, float newYMax, float newXMin, float newXMax);

    DisplayLayout::Range getRange() const noexcept      { return range; }

    /** Passes the UI scale to the plot, rulers, title and logo, repaints
        them and lays the display out again. */
    void setScale (float newScale) override;

    void paint (juce::Graphics&) override {}
    void resized() override;

    /** Applies line and fill styles, dimming and analyser visibility to the
        layers; call after changing dimmed, showInputAnalyser or
        showOutputAnalyser. */
    void updateLayerStyles();

    /** Sets the rulers' mouse readouts from a position in this display's
        coordinates: the frequency across the plot's width, the level across
        the display's height. A ruler repaints only while its readout is or
        was shown. */
    void updateCrosshairReadouts (juce::Point<float> position, bool show);

    MagnitudePlot& getPlot() noexcept                   { return *plot; }

    //==============================================================================
    PlotLayer mainLayer, inputLayer, outputLayer;

    /** The plot's band handles: none in this product. */
    BandHandleArea bandHandleArea;

    /** The tick's scratch buffer for the output curve; keeps its storage. */
    std::vector<double> outputValues;

    /** Half the sample rate at the last layout; the tick lays the display out
        again when it changes. */
    float nyquist = 0.0f;

    /** Written by the tick and the editor; take effect in updateLayerStyles. */
    bool showInputAnalyser = true;
    bool showOutputAnalyser = false;
    bool dimmed = false;

    HorizontalRuler horizontalRuler;
    VerticalRuler verticalRuler;
    CorrelationRuler correlationRuler;
    CorrelationTitle correlationTitle;
    Logo logo;

    /** Line colour of both spectra, and their fill. */
    const juce::Colour analyserLineColour, analyserFillColour;

private:
    DisplayLayout::Range range { -180.0f, 10.0f, 2.0f, 1000.0f };

    // Declared after the layers: the plot goes first, as it refers to them.
    std::unique_ptr<MagnitudePlot> plot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FrequencyMagnitudeDisplay)
};
