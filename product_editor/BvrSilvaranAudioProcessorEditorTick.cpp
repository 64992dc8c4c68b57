// The product editor's tick: data items, parameters, analysis, curves, meters
// and the control states.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "engine/product/ProductParameters.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/ProductTickRules.h"

#include <cmath>

namespace
{
    using namespace ProductParameters;
    using Item = BvrSilvaranAudioProcessor::DataItem;

    // The tick rate is fixed; setFrameRate ignores the rate it is given.
    constexpr int ticksPerSecond = 100;
    constexpr double correlationSeconds = 2.0;
    constexpr float dimmedAlpha = 0.3f;

    /** Array element i as a number; a missing element counts as 0. */
    double elementOf (const juce::Array<juce::var>& array, int i)
    {
        return i < array.size() ? (double) array.getReference (i) : 0.0;
    }

    void dimWhen (juce::Component& control, bool dimmed)
    {
        // A disabled control is dimmed whatever the condition.
        control.setAlpha (dimmed || ! control.isEnabled() ? dimmedAlpha : 1.0f);
    }
}

bool BvrSilvaranAudioProcessorEditor::parameterChanged (int index) const
{
    // Reading the editor's change flag also clears it, so each change is seen only once; a second
    // call in the same tick returns false.
    return parameter (index).testAndClearChange (Parameter::ChangeEditor);
}

void BvrSilvaranAudioProcessorEditor::setFrameRate (int)
{
    BrisvaneLabsEditor::setFrameRate (ticksPerSecond);

    // 2.0 s at 100 ticks per second gives a ring of 200 correlation pairs.
    const auto pairs = (int) std::ceil (correlationSeconds * ticksPerSecond);

    // The ring is resized only when its length differs, so repeated calls don't disturb it.
    if (correlationRing.getSize() != pairs)
        correlationRing.setSize (pairs);
}

//==============================================================================
void BvrSilvaranAudioProcessorEditor::periodicUpdate()
{
    const juce::ScopedNoDenormals noDenormals;

    fullScreenMode.upkeep();
    readDisplaySettings (false);

    auto& data = productProcessor;
    // Replies are processed first so that the fresh-value checks below see this round's data.
    data.processDataReplies();

    if (data.hasFreshValue (Item::hostBypassItem))
        hostBypassed = (bool) data.getCachedValue (Item::hostBypassItem);

    if (data.hasFreshValue (Item::unusedItem))
        item2Flag = (bool) data.getCachedValue (Item::unusedItem);

    // For example a prepared rate of 48000 Hz gives 24000 Hz; the ruler and the display each track
    // their own copy and are updated independently.
    const auto nyquist = (float) productProcessor.getPreparedSampleRate() * 0.5f;

    if (nyquist != display.horizontalRuler.nyquist)
    {
        display.horizontalRuler.nyquist = nyquist;
        display.horizontalRuler.repaint();
    }

    if (nyquist != display.nyquist)
    {
        display.nyquist = nyquist;
        display.resized();
    }

    fullScreenButton.setToggleState (isFullScreen(), juce::dontSendNotification);

    followParameterGroupOne();
    updateMouseReadouts();
    followParameterGroupTwo();

    // Both results decide which data items are requested for the next round.
    const bool analyserOn = runAnalysis();
    const bool bumpMetered = updateMeters();

    // Asking again clears an item's received mark, and the base's tick ends
    // the round: no reply is used twice.
    for (const int item : ProductTickRules::requestsFor (analyserOn, bumpMetered))
        data.requestItem (item);

    BrisvaneLabsEditor::periodicUpdate();
}

void BvrSilvaranAudioProcessorEditor::followParameterGroupOne()
{
    if (freqSlider.followParameter())
        repaintPlot();

    // Acts only when the parameter changed; the button, the display's shown flag and the layer's
    // visibility are then set together.
    const auto followAnalyser = [this] (int index, juce::Button& button, bool& shown, PlotLayer& layer)
    {
        if (! parameterChanged (index))
            return;

        const bool on = parameter (index).getValueBool();
        button.setToggleState (on, juce::dontSendNotification);
        shown = on;
        layer.setVisible (on);
        display.updateLayerStyles();
    };

    followAnalyser (analyserIn, analyserInButton, display.showInputAnalyser, display.inputLayer);
    followAnalyser (analyserOut, analyserOutButton, display.showOutputAnalyser, display.outputLayer);

    widthSlider.followParameter();
}

void BvrSilvaranAudioProcessorEditor::updateMouseReadouts()
{
    const auto screen = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition();
    const auto mouse = getLocalPoint (nullptr, screen);
    const bool inside = ProductTickRules::isInReadoutArea (mouse.roundToInt(), display.getBounds(), uiScale);

    // Readouts show only while the mouse is in the readout area and the crosshair is enabled by a
    // press.
    display.updateCrosshairReadouts (display.getLocalPoint (this, mouse),
                                     inside && display.getPlot().isCrosshairEnabled());
}

void BvrSilvaranAudioProcessorEditor::followParameterGroupTwo()
{
    mixSlider.followParameter();
    slopeSlider.followParameter();

    // The bypass toggle follows its parameter too, or host automation, undo
    // and presets would leave it showing the wrong state.
    for (const auto& [button, index] : { std::pair { &dynamicButton, (int) dynamic }, std::pair { &reflectButton, (int) reflect },
                                         std::pair { &evenButton, (int) even }, std::pair { &oddButton, (int) odd },
                                         std::pair { &bypassButton, (int) bypass } })
        if (parameterChanged (index))
            button->setToggleState (parameter (index).getValueBool(), juce::dontSendNotification);

    energySlider.followParameter();

    if (parameterChanged (analyserTilt))
        analyzer.setTilt (parameter (analyserTilt).getValueBool());

    if (parameterChanged (phase))
    {
        // Mode 0 lights the min button and 1 the lin button; any other value leaves both off.
        const int mode = parameter (phase).getValueInt();
        minPhaseButton.setToggleState (mode == 0, juce::dontSendNotification);
        linPhaseButton.setToggleState (mode == 1, juce::dontSendNotification);
    }
}

bool BvrSilvaranAudioProcessorEditor::runAnalysis()
{
    auto& data = productProcessor;
    const auto sampleRate = productProcessor.getPreparedSampleRate();
    const auto rebuild = [&] { analyzer.rebuild (sampleRate, parameter (analyzerSmoothing).getValueInt(), ticksPerSecond); };

    // After a new rate the smoothing's change, if any, waits for the next tick.
    if (sampleRate != analyzer.getLastSampleRate())
        rebuild();
    else if (parameterChanged (analyzerSmoothing))
        rebuild();

    if (data.hasFreshValue (Item::spectrumItem))
        analyzer.addSpectrum (data.getCachedValue (Item::spectrumItem));

    const bool analyserOn = parameter (analyserIn).getValueBool() || parameter (analyserOut).getValueBool();
    bool spectraUpdated = false;

    if (analyserOn)
    {
        analyzer.advance();
        // While frozen the analyser still advances, but nothing new is delivered to the display.
        spectraUpdated = ! analyserFrozen;
    }
    else
    {
        // With both analysers off the input curve is reset.
        analyzer.resetInputCurve();
    }

    if (data.hasFreshValue (Item::filterCurveItem))
    {
        // The filter curve is evaluated on the analyser's grid and held as pending until delivery
        // is allowed.
        computeFilterCurve (data.getCachedValue (Item::filterCurveItem), analyzer.getGrid(), filterCurveDb);
        filterCurvePending = true;
    }
    else
    {
        resetCurve (filterCurveDb, analyzer.getGrid().size());
    }

    // A curve computed while the display was frozen waits for the first
    // unfrozen tick, even when no analyser runs to deliver it.
    if (spectraUpdated || (filterCurvePending && ! analyserFrozen))
    {
        deliverCurves();
        filterCurvePending = false;
    }

    return analyserOn;
}

void BvrSilvaranAudioProcessorEditor::deliverCurves()
{
    const auto& grid = analyzer.getGrid();
    const auto& inputCurveDb = analyzer.getInputCurveDb();
    // Every layer gets n points, so the filter, input and output curves must be as long as the
    // grid.
    const auto n = (int) grid.size();

    const auto dc = (float) analyzer.dcLevelDb();
    // The output marker sits at the DC level shifted by an offset that depends on bypass and the
    // normalised mix.
    const auto offset = ProductTickRules::outputMarkerOffsetDb (parameter (bypass).getValueBool(),
                                                                 parameter (mix).getValueNormalised());

    display.mainLayer.setValues (grid.data(), filterCurveDb.data(), n);
    display.inputLayer.setValues (grid.data(), inputCurveDb.data(), n);
    display.inputLayer.setVisible (display.showInputAnalyser);
    computeOutputCurve (inputCurveDb, filterCurveDb, display.outputValues);
    display.outputLayer.setValues (grid.data(), display.outputValues.data(), n);

    display.inputLayer.markerLevel = dc;
    display.outputLayer.markerLevel = dc + offset;
    display.getPlot().refreshLayerStates();
}

bool BvrSilvaranAudioProcessorEditor::updateMeters()
{
    auto& data = productProcessor;
    const bool bumpOn = parameter (dynamic).getValueBool();

    // The meter shows its level with the plot's next frame, see showPendingMeters.
    const auto showBump = [this] (float level)
    {
        // An unchanged level requests no extra plot frame.
        if (pendingBumpLevel == level)
            return;

        pendingBumpLevel = level;
        display.getPlot().requestMeterFrame();
    };

    // With the dynamic parameter off the meter is driven to 0.
    if (! bumpOn)
        showBump (0.0f);
    else if (data.hasFreshValue (Item::dynamicEnvelopeItem))
        showBump (ProductTickRules::dynamicBumpMeterLevel ((double) data.getCachedValue (Item::dynamicEnvelopeItem)));

    if (data.hasFreshValue (Item::correlationItem))
    {
        // A value that isn't an array is skipped, and missing elements read as 0.
        if (const auto* pair = data.getCachedValue (Item::correlationItem).getArray())
        {
            correlationRing.add ({ elementOf (*pair, 0), elementOf (*pair, 1) });
            // The bars show the ring's means, so one reading moves them only by its share of the
            // ring that setFrameRate sizes to two seconds of ticks.
            display.getPlot().setCorrelation ((float) correlationRing.mean (0), (float) correlationRing.mean (1));
        }
    }

    return bumpOn;
}

void BvrSilvaranAudioProcessorEditor::showPendingMeters()
{
    // Skips the meter update when it already shows these levels.
    if (mixSlider.level1 == 0.0f && mixSlider.level2 == pendingBumpLevel)
        return;

    mixSlider.level1 = 0.0f;
    mixSlider.level2 = pendingBumpLevel;
    mixSlider.updateMeter();
}

//==============================================================================
void BvrSilvaranAudioProcessorEditor::updateControlAppearance()
{
    // The controls count as bypassed through the bypass parameter, the host's bypass or item2Flag.
    const bool bypassed = parameter (bypass).getValueBool() || hostBypassed || item2Flag;

    for (auto* control : std::initializer_list<juce::Component*> { &mixSlider, &slopeSlider, &dynamicButton,
                                                                   &analyserInButton, &analyserOutButton })
        dimWhen (*control, bypassed);

    // The bypass button itself dims only with item2Flag, so it stays usable when the bypass
    // parameter is on.
    dimWhen (bypassButton, item2Flag);

    // The display's parts are restyled only when the dimmed state changes.
    if (bypassed != display.dimmed)
    {
        display.dimmed = bypassed;

        for (auto* part : std::initializer_list<juce::Component*> { &display.horizontalRuler, &display.verticalRuler,
                                                                    &display.correlationRuler, &display.correlationTitle })
            part->setAlpha (bypassed ? dimmedAlpha : 1.0f);

        display.updateLayerStyles();
    }

    for (auto* control : std::initializer_list<juce::Component*> { &evenButton, &oddButton, &widthLabel, &widthSlider })
        dimWhen (*control, bypassed);

    // The energy scales only the bump and the harmonics.
    const bool energyUsed = oddButton.getToggleState() || evenButton.getToggleState() || dynamicButton.getToggleState();

    // The energy controls dim when bypassed or when none of the odd, even and dynamic toggles is
    // on.
    for (auto* control : std::initializer_list<juce::Component*> { &energySlider, &energyLabel })
        dimWhen (*control, bypassed || ! energyUsed);

    for (auto* control : std::initializer_list<juce::Component*> { &reflectButton, &minPhaseButton, &linPhaseButton })
        dimWhen (*control, bypassed);
}
