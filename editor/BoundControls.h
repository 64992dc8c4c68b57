#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

#include "editor/BetterSlider.h"

class BrisvaneLabsAudioProcessor;

/**
    The parameter-bound controls of one editor and their road to the processor.

    It listens to every registered slider and turns its moves into parameter
    edits: a drag (or a wheel notch, or a typed value) is one host gesture and
    one undo step; a value set without a drag is a single edit. It applies the
    slider mode to all registered sliders, tells the host which parameter a
    control stands for, and binds a slider again when its parameter's default
    changed.

    The sliders and components are not owned; they must stay alive while they
    are registered (an editor declares its controls after this object, so they
    go first). Message thread only; the edits take the controller mutex and only
    try the callback lock.
*/
class BoundControls : public juce::Slider::Listener
{
public:
    explicit BoundControls (BrisvaneLabsAudioProcessor& processor);
    ~BoundControls() override;

    /** Appends a slider; from now on this object listens to it. */
    void addSlider (BetterSlider& slider);

    /** A control that is not a slider but stands for a parameter. */
    void addParameterComponent (juce::Component& component, int parameterIndex);

    const std::vector<BetterSlider*>& getSliders() const noexcept   { return registeredSliders; }

    /** The host's index of the parameter a control edits, or -1. A registered
        component counts only while it is showing. */
    int getControlParameterIndex (juce::Component& component) const;

    /** Velocity or linear dragging, the drag extent and velocity response from
        the drag sensitivity (1 to 200), and the increment mode (1 swaps which
        drags and wheel moves snap, and forces linear dragging). */
    void setSliderMode (int sliderMode, int sensitivity, int incrementMode);

    /** Makes every editable value box read-only. */
    void lockSliderTextBoxes();

    /** Binds again every slider whose parameter's default changed, and
        refreshes its text and look; the others' rulers follow their
        parameters' ruler values. Called on the editor's tick. */
    void rebindChangedDefaults();

    //==============================================================================
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

private:
    BrisvaneLabsAudioProcessor& processor;
    std::vector<BetterSlider*> registeredSliders;
    std::vector<std::pair<juce::Component*, int>> parameterComponents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoundControls)
};
