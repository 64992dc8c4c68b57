#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/ParamManagerComponent.h"
#include "editor/RotaryRuler.h"

/**
    The framework's rotary control, bound to one Parameter and working in its
    normalised units.

    Its range is the parameter's allowed range in normalised form, stepped like
    the parameter; double-click or Alt-click returns it to the parameter's
    initial default; its text box shows and reads the parameter's texts. A drag
    with the control key or the right button snaps to the parameter's ruler
    values (the inverted-increment mode swaps which drags snap). The wheel moves
    it by the parameter's tick interval, or with the control key from one ruler
    value to the next; every notch is one complete gesture. A drag that starts
    on the value text turns the control too; a click on it without a drag
    opens the text entry where the text box is editable. The control never
    takes the keyboard focus; its text entry holds it while text is entered
    and gives it back to the window when the entry ends.

    The slider is drawn over its children: the ruler, which covers the knob's
    area of the look-and-feel's layout, lies under the knob; the value marker,
    when enabled, lies on top.

    Message thread only.
*/
class BetterSlider : public juce::Slider,
                     public ParamManagerComponent,
                     private juce::Label::Listener
{
public:
    explicit BetterSlider (const juce::String& name);
    ~BetterSlider() override;

    /** Binds and refreshes: range, step, value (without notification), wheel
        step, reset value, ruler ticks; a continuous parameter gets an
        editable text box. */
    void updateFromParameter (Parameter* parameter, int index) override;

    /** Polled on the editor's tick: when the parameter's value changed since
        the last poll, moves the slider to it without notifying anyone, so
        nothing is sent back to the parameter. Returns whether it changed. */
    bool followParameter();

    /** Polled on the editor's tick and called when a display mode changed the
        parameter's ruler values: moves the ruler's ticks onto them. Returns
        whether they changed. */
    bool followScaleValues();

    //==============================================================================
    /** The UI scale; the ruler follows it. */
    void setScale (float newScale);
    float getScale() const noexcept                      { return scale; }

    /** Set by the slider mode: plain drags and wheel moves snap to the ruler
        values, control- and right-button ones move continuously. */
    void setInvertedIncrement (bool shouldBeInverted)    { invertedIncrement = shouldBeInverted; }
    bool isIncrementInverted() const noexcept            { return invertedIncrement; }

    void setPointerEnabled (bool shouldBeEnabled);
    bool isPointerEnabled() const noexcept               { return pointerEnabled; }

    double getWheelStep() const noexcept                 { return wheelStep; }

    RotaryRuler& getRuler() noexcept                     { return ruler; }

    //==============================================================================
    void mouseEnter (const juce::MouseEvent&) override   {}
    void mouseExit (const juce::MouseEvent&) override    {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override                    {}
    void paint (juce::Graphics&) override                {}
    void paintOverChildren (juce::Graphics&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override {}
    void resized() override;
    void lookAndFeelChanged() override;
    void enablementChanged() override;

    double getValueFromText (const juce::String& text) override;
    juce::String getTextFromValue (double value) override;
    double snapValue (double attemptedValue, DragMode) override;

protected:
    /** Draws the value marker, when enabled, over the knob area. */
    void paintPointer (juce::Graphics& g);

private:
    void setRulerMarks();
    void keepValueBoxOutOfFocus();
    void labelTextChanged (juce::Label*) override {}
    void editorHidden (juce::Label*, juce::TextEditor&) override;
    bool isSnappingToScale (int modifierFlags) const;
    float nearestScalePosition (float value) const;
    double wheelTarget (const juce::MouseEvent&, const juce::MouseWheelDetails&) const;
    double continuousWheelTarget (const juce::MouseEvent&, const juce::MouseWheelDetails&) const;
    double scaleStepWheelTarget (const juce::MouseWheelDetails&) const;
    int wheelDirectionSign (const juce::MouseWheelDetails&) const;

    float scale = 1.0f;
    double wheelStep = 0.05;
    bool invertedIncrement = false;
    bool mousePressed = false;
    int lastModifiers = 0;
    std::vector<double> rulerScaleValues;
    bool pointerEnabled = false;
    RotaryRuler ruler;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BetterSlider)
};
