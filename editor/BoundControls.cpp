/*
 * Routes the moves of registered sliders to the processor as parameter edits, and applies the drag
 * preferences to every registered slider. Slider callbacks first find the slider's parameter
 * index; sliders of any other type yield -1 and are ignored. A drag start opens a host gesture and
 * then a controller edit, and a drag end closes them in reverse order. The host index of a control
 * comes from its own parameter index if it is a ParamManagerComponent, else from the pairs
 * registered through addParameterComponent.
 */
#include "editor/BoundControls.h"

#include "core/BrisvaneLabsAudioProcessor.h"

namespace
{
    /** The parameter index of a bound slider, or -1 for any other slider. */
    int boundIndexOf (juce::Slider* slider)
    {
        // A failed cast means the slider is not a BetterSlider, so it has no parameter and the
        // callbacks leave it alone.
        auto* bound = dynamic_cast<BetterSlider*> (slider);
        return bound != nullptr ? bound->getParameterIndex() : -1;
    }
}

BoundControls::BoundControls (BrisvaneLabsAudioProcessor& processorToEdit)
    : processor (processorToEdit)
{
}

BoundControls::~BoundControls() = default;

void BoundControls::addSlider (BetterSlider& slider)
{
    // The slider's callbacks reach this object from now on; the pointer is kept for the mode, lock
    // and rebind loops.
    slider.addListener (this);
    registeredSliders.push_back (&slider);
}

void BoundControls::addParameterComponent (juce::Component& component, int parameterIndex)
{
    parameterComponents.emplace_back (&component, parameterIndex);
}

int BoundControls::getControlParameterIndex (juce::Component& component) const
{
    // The host counts parameters in its own order, which may differ from the list's.
    if (auto* bound = dynamic_cast<ParamManagerComponent*> (&component))
        return bound->getParameterIndex() < 0 ? -1 : processor.getHostIndex (bound->getParameterIndex());

    // The search stops at the first pair for this component, and only while it is showing; a
    // hidden component gives -1.
    for (const auto& [registered, index] : parameterComponents)
        if (registered == &component && component.isShowing())
            return processor.getHostIndex (index);

    return -1;
}

void BoundControls::setSliderMode (int sliderMode, int sensitivity, int incrementMode)
{
    // Computed in single precision: sensitivity 199 gives 153 pixels, not 154.
    const float f = 1.0f - (float) sensitivity / 200.0f;
    // Sensitivity 100 gives f = 0.5, a drag extent of 550 pixels and a velocity sensitivity of
    // 1.35; sensitivity 200 gives f = 0, 150 pixels and 2.1.
    const auto dragExtent = (int) (f * 800.0f) + 150;
    const auto velocitySensitivity = (1.0f - f) * 1.5f + 0.6f;
    const bool invertIncrement = incrementMode == 1;

    for (auto* slider : registeredSliders)
    {
        // Velocity dragging needs mode 0 and a normal increment; increment mode 1 forces linear
        // dragging.
        slider->setVelocityBasedMode (sliderMode == 0 && ! invertIncrement);
        slider->setMouseDragSensitivity (dragExtent);
        // Threshold 1 and offset 0.02, and passing false means no modifier key can swap the drag
        // mode.
        slider->setVelocityModeParameters (velocitySensitivity, 1, 0.02, false,
                                           juce::ModifierKeys::ctrlAltCommandModifiers);
        slider->setInvertedIncrement (invertIncrement);
    }
}

void BoundControls::lockSliderTextBoxes()
{
    // Only editable boxes are touched, and each keeps its position, width and height, becoming
    // read-only.
    for (auto* slider : registeredSliders)
        if (slider->isTextBoxEditable())
            slider->setTextBoxStyle (slider->getTextBoxPosition(), true,
                                     slider->getTextBoxWidth(), slider->getTextBoxHeight());
}

void BoundControls::rebindChangedDefaults()
{
    for (auto* slider : registeredSliders)
    {
        auto* parameter = slider->getParameter();

        // Testing also clears the flag, so a changed default rebinds the slider only once per
        // change.
        if (parameter != nullptr && parameter->testAndClearChange (Parameter::ChangeDefault))
        {
            slider->updateFromParameter (parameter, slider->getParameterIndex());
            slider->updateText();
            slider->repaint();
        }
        else
        {
            // A slider without a parameter lands here too.
            slider->followScaleValues();
        }
    }
}

//==============================================================================
void BoundControls::sliderValueChanged (juce::Slider* slider)
{
    // The slider's double value reaches the processor as a float.
    if (const auto index = boundIndexOf (slider); index >= 0)
        processor.setParameterFromEditor (index, (float) slider->getValue());
}

void BoundControls::sliderDragStarted (juce::Slider* slider)
{
    if (const auto index = boundIndexOf (slider); index >= 0)
    {
        // The host gesture opens before the controller edit, so the edit sits inside the gesture.
        processor.beginParameterGesture (index);
        processor.getController().beginParameterEdit (index);
    }
}

void BoundControls::sliderDragEnded (juce::Slider* slider)
{
    if (const auto index = boundIndexOf (slider); index >= 0)
    {
        // The edit closes before the gesture, the reverse of the order in sliderDragStarted.
        processor.getController().endParameterEdit (index);
        processor.endParameterGesture (index);
    }
}
