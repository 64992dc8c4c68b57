/*
 * Builds the display's plot and keeps it in step with range, scale and layout. The constructor
 * gives the three layers one shared setup and attaches them to the plot, then hands the rulers,
 * title and logo to the plot as its children. setRange pushes a changed range to the axis rulers,
 * the plot and the layers. setScale pushes the scale to the plot and its children and then calls
 * resized. resized computes a DisplayLayout and applies the bounds, dividers and masks, and
 * through updateLayerStyles the layers' styles.
 */
#include "product_editor/FrequencyMagnitudeDisplay.h"

#include "plot/MagnitudePlot.h"
#include "skins/Palette.h"

namespace
{
    // Every layer maps levels down from 10 dB at its top edge: the display's
    // range always ends at 10 dB.
    constexpr float layerYOffset = -10.0f;
}

// analyserFillColour is built from analyserLineColour, so it depends on the line colour being
// declared before it in the header, as it is.
FrequencyMagnitudeDisplay::FrequencyMagnitudeDisplay()
    : analyserLineColour (Palette::accentBlue.withMultipliedSaturation (0.5f)),
      analyserFillColour (analyserLineColour.withMultipliedAlpha (0.21f)),
      plot (std::make_unique<MagnitudePlot>())
{
    // The display itself takes no clicks, but its children still may.
    setInterceptsMouseClicks (false, true);

    // The plot chose between OpenGL and software drawing when it was built;
    // attaching the layers now fixes that choice for them.
    for (auto* layer : { &mainLayer, &inputLayer, &outputLayer })
    {
        layer->setRange (range.yMin, range.yMax, range.xMin, range.xMax);
        layer->setCentred (false);
        layer->setInverted (true);
        layer->setYOffset (layerYOffset);
        layer->slopeMethod = SplineCurve::monotone;
        layer->splineInterpolation = true;
        // Only the two spectra are filled; the main curve is drawn as a line alone.
        layer->setFill (layer != &mainLayer, analyserFillColour);
        layer->setBufferedToImage (false);
        plot->addLayer (layer);
    }

    mainLayer.enabled = true;
    // The header's defaults apply here: the input analyser is on and the output analyser is off.
    inputLayer.enabled = showInputAnalyser;
    outputLayer.enabled = showOutputAnalyser;

    plot->setInterceptsMouseClicks (false, true);
    addAndMakeVisible (*plot);

    for (auto* child : std::initializer_list<juce::Component*> { &horizontalRuler, &verticalRuler, &correlationRuler,
                                                                &correlationTitle, &logo })
        plot->addAndMakeVisible (child);
}

FrequencyMagnitudeDisplay::~FrequencyMagnitudeDisplay() = default;

void FrequencyMagnitudeDisplay::setRange (float newYMin, float newYMax, float newXMin, float newXMax)
{
    const DisplayLayout::Range newRange { newYMin, newYMax, newXMin, newXMax };

    // A repeated call with an equal range skips the geometry rebuild and the repaint below.
    if (newRange == range)
        return;

    range = newRange;

    // Only the two axis rulers follow the range; the correlation ruler is left as it is.
    for (auto* ruler : { (Ruler*) &verticalRuler, (Ruler*) &horizontalRuler })
        ruler->setRange (newYMin, newYMax, newXMin, newXMax);

    // The plot takes x before y, whereas the rulers and layers take y first.
    plot->setPlotRange (newXMin, newXMax, newYMin, newYMax);
    plot->rebuildGeometry();
    plot->repaint();

    for (auto* layer : { &inputLayer, &outputLayer, &mainLayer })
        layer->setRange (newYMin, newYMax, newXMin, newXMax);
}

void FrequencyMagnitudeDisplay::setScale (float newScale)
{
    // Runs before the children and the layout below, which read the scale.
    ScalableComponent::setScale (newScale);

    plot->setScale (newScale);
    plot->repaint();

    for (auto* child : std::initializer_list<ScalableComponent*> { &horizontalRuler, &verticalRuler, &correlationRuler,
                                                                  &correlationTitle, &logo })
        child->setScale (newScale);

    // Bounds and line widths depend on the scale, so the display is laid out again even if its
    // size did not change.
    resized();
}

void FrequencyMagnitudeDisplay::resized()
{
    const auto width = getWidth();
    // The range is an input to the layout, so the audible-range dividers and the DC row move with
    // it.
    const auto layout = DisplayLayout::compute (width, getHeight(), scale, range);

    plot->setLayerArea (layout.layerArea);
    plot->setBounds (getLocalBounds());
    // Rebuilt after the new layer area and bounds are both set, so the geometry uses them.
    plot->rebuildGeometry();
    plot->setCorrelationBars (layout.correlationTop, layout.correlationBottom);
    plot->setDividers (layout.belowAudibleX, layout.beyondAudibleX, layout.dcRangeY);

    logo.setBounds (layout.logo);
    horizontalRuler.setBounds (layout.horizontalRuler);
    verticalRuler.setBounds (layout.verticalRuler);
    correlationRuler.setBounds (layout.correlationRuler);
    correlationTitle.setBounds (layout.correlationTitle);

    // Line widths are multiplied by the scale, so the styles are applied again on every layout.
    updateLayerStyles();

    plot->setGridMask (layout.gridMask.fittedTo (width));

    const auto& main = layout.mainLayerMask;
    mainLayer.setMask (main.fadeLeft, main.fadeRight, main.fadeTop, main.fadeBottom,
                       main.marginLeft, main.marginRight, main.marginTop, main.marginBottom);

    const auto& spectra = layout.spectrumLayerMask;

    // Both spectra share one mask; the main curve has its own.
    for (auto* layer : { &inputLayer, &outputLayer })
        layer->setMask (spectra.fadeLeft, spectra.fadeRight, spectra.fadeTop, spectra.fadeBottom,
                        spectra.marginLeft, spectra.marginRight, spectra.marginTop, spectra.marginBottom);
}

void FrequencyMagnitudeDisplay::updateLayerStyles()
{
    // At scale 2 the main curve is 2.5 px wide and the spectra are 1.8 px wide.
    mainLayer.setLineStyle (true, Palette::accentBlue, 1.25f * scale);

    for (auto* layer : { &inputLayer, &outputLayer })
        layer->setLineStyle (true, analyserLineColour, 0.9f * scale);

    for (auto* layer : { &outputLayer, &inputLayer })
        layer->setFill (true, analyserFillColour);

    for (auto* layer : { &mainLayer, &inputLayer, &outputLayer })
        layer->setDimmed (dimmed);

    // These flags are copied only here, so a change to showInputAnalyser or showOutputAnalyser
    // shows up only after this call.
    inputLayer.enabled = showInputAnalyser;
    outputLayer.enabled = showOutputAnalyser;

    // Dimming and the enabled flags reach the plot only through this.
    plot->refreshLayerStates();
}

void FrequencyMagnitudeDisplay::updateCrosshairReadouts (juce::Point<float> position, bool show)
{
    // After resized the plot fills the display, so both spans match the display's size.
    const PlotAxes axes { range.xMin, range.xMax, range.yMin, range.yMax,
                          (float) plot->getWidth(), (float) getHeight() };

    // The same show flag goes to both rulers, so hiding the crosshair clears both readouts
    // together.
    horizontalRuler.setCrosshair (axes.frequencyAt (position.x), show);
    verticalRuler.setCrosshair (axes.levelAt (position.y), show);
}
