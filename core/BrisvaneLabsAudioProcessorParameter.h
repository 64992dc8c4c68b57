#pragma once

#include "core/BrisvaneLabsAudioProcessor.h"

/**
    The host's view of one framework parameter: answers every query of JUCE's
    plug-in wrapper from the parameter at its index. Host values and the
    parameter's normalised values are the same numbers from 0 to 1.

    The bridge of the parameter flagged HostBypass is the host's bypass; it
    reads and writes that parameter like any other bridge, so the host's bypass
    and the bypass parameter are one value, which the state keeps.
*/
class BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter : public juce::AudioProcessorParameter
{
public:
    BrisvaneLabsAudioProcessorParameter (BrisvaneLabsAudioProcessor& owner, int parameterIndex);

    int getParameterIndex() const noexcept   { return paramIndex; }

    float getValue() const override;

    /** A value from the host: sets the parameter for the DSP and the editor,
        records no undo step and sends nothing back to the host. */
    void setValue (float newValue) override;

    float getDefaultValue() const override;
    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;

    /** The normalised value of the text; a text the parameter cannot read gives
        the current value, so the host is never handed a value outside 0..1. */
    float getValueForText (const juce::String& text) const override;

    bool isOrientationInverted() const override;
    bool isAutomatable() const override;
    bool isMetaParameter() const override;
    Category getCategory() const override    { return genericParameter; }
    juce::String getCurrentValueAsText() const override;
    juce::StringArray getAllValueStrings() const override;

private:
    Parameter& parameter() const;

    BrisvaneLabsAudioProcessor& owner;
    const int paramIndex;
};
