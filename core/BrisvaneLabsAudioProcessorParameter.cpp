/*
 * Adapts each framework Parameter to JUCE's AudioProcessorParameter. Every query looks the
 * parameter up again by index through the owner's parameter manager, so the bridge keeps no copy
 * of any value. The step count decides the kind the host sees: zero is continuous, any other count
 * is discrete, and exactly two is also boolean.
 */
#include "core/BrisvaneLabsAudioProcessorParameter.h"

#include <cmath>

BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::BrisvaneLabsAudioProcessorParameter (BrisvaneLabsAudioProcessor& processor,
                                                                                                      int parameterIndex)
    : owner (processor), paramIndex (parameterIndex)
{
}

Parameter& BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::parameter() const
{
    // The index is fixed at construction and must stay valid in the manager for as long as the
    // bridge lives.
    return owner.getParamManager().getParameter (paramIndex);
}

float BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getValue() const
{
    return parameter().getValueNormalised();
}

void BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::setValue (float newValue)
{
    auto& p = parameter();
    p.setValueNormalised (true, Parameter::ChangeAll, newValue);
    // ChangeAll raises the DSP and host marks, and only the host mark is cleared. The DSP still
    // picks the value up, while syncAllParametersToHost does not send the host its own value back.
    p.clearChange (Parameter::ChangeHost);
}

float BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getDefaultValue() const
{
    const auto& p = parameter();
    return p.toNormalised (p.getDefault());
}

juce::String BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getName (int) const
{
    return parameter().getKey();
}

juce::String BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getLabel() const
{
    return parameter().getUnit();
}

int BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getNumSteps() const
{
    // A continuous parameter reports JUCE's default step count instead of zero.
    return isDiscrete() ? parameter().getNumSteps() : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::isDiscrete() const
{
    return parameter().getNumSteps() != 0;
}

bool BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::isBoolean() const
{
    return parameter().getNumSteps() == 2;
}

juce::String BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getText (float normalisedValue, int) const
{
    return parameter().normalisedToText (normalisedValue);
}

float BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getValueForText (const juce::String& text) const
{
    const auto& p = parameter();
    float value = 0.0f;

    // A value read from the text is clamped, so a read of 1.5 becomes 1.0.
    if (p.textToNormalised (text, value) && std::isfinite (value))
        return juce::jlimit (0.0f, 1.0f, value);

    return p.getValueNormalised();
}

bool BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::isOrientationInverted() const
{
    return (parameter().getFlags() & Parameter::Inverted) != 0;
}

bool BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::isAutomatable() const
{
    return (parameter().getFlags() & Parameter::NotAutomatable) == 0;
}

bool BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::isMetaParameter() const
{
    // The every-block polled flag is what the host sees as a meta parameter.
    return (parameter().getFlags() & Parameter::PolledEveryBlock) != 0;
}

juce::String BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getCurrentValueAsText() const
{
    return parameter().getValueText();
}

juce::StringArray BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter::getAllValueStrings() const
{
    const auto& p = parameter();
    juce::StringArray texts;

    if (p.getNumSteps() == 0)
        return texts;

    // One text per integer from minimum to maximum inclusive: a range of 0 to 3 gives four texts.
    for (int k = p.getMinimumInt(); k <= p.getMaximumInt(); ++k)
        texts.add (p.valueToText (k));

    return texts;
}
