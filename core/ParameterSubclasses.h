#pragma once

#include "core/Parameter.h"

/** An on/off switch: range 0 to 1, two steps, texts from the value texts ("Off|On"). */
class BooleanParameter : public Parameter
{
public:
    BooleanParameter (const juce::String& nameSpec, const juce::String& key, const juce::String& unit,
                      int decimals, const juce::String& valueTextSpec, juce::uint32 flags,
                      double minimum, double maximum, double defaultValue);

    int getNumSteps() const override;
    void setRange (double newMinimum, double newMaximum) override;
    juce::String valueToText (double plain) const override;
};

//==============================================================================
/** A level in decibels; the DSP reads it as a linear gain. */
class DecibelParameter : public Parameter
{
public:
    DecibelParameter (const juce::String& nameSpec, const juce::String& key, const juce::String& unit,
                      int decimals, const juce::String& valueTextSpec, juce::uint32 flags,
                      double minimum, double maximum, double defaultValue);

    double getProcessingValue() const override;
    bool isLinearScale() const override;
};

//==============================================================================
/** A choice among whole numbers from minimum to maximum, optionally with one text per value. */
class DiscreteParameter : public Parameter
{
public:
    DiscreteParameter (const juce::String& nameSpec, const juce::String& key, const juce::String& unit,
                       int minimum, int maximum, int defaultValue, const juce::String& valueTextSpec);

    int getNumSteps() const override;
    double getProcessingValue() const override;
    juce::String valueToText (double plain) const override;

    /** A value text wins over the number it spells; a number that is no value text is the value itself. */
    bool textToValue (const juce::String& text, double& out) const override;
};

//==============================================================================
/** A frequency on a logarithmic axis, shown in Hz up to 2500 and in kHz above. */
class FrequencyParameter : public Parameter
{
public:
    FrequencyParameter (const juce::String& nameSpec, const juce::String& key, const juce::String& unit,
                        int decimals, const juce::String& valueTextSpec, juce::uint32 flags,
                        double minimum, double maximum, double defaultValue);

    void setRange (double newMinimum, double newMaximum) override;
    double getProcessingValue() const override;
    double toPlain (float normalised) const override;
    float toNormalised (double plain) const override;
    juce::String valueToText (double plain) const override;
    juce::String valueToTextWithUnit (double plain) const override;

    /** Reads "1.5k" as 1500; the value is not clamped. */
    bool textToValue (const juce::String& text, double& out) const override;

    /** As textToValue, and also reads a number below the range as kHz when that lands in the range. */
    bool textWithUnitToValue (const juce::String& text, double& out) const override;

    bool isLinearScale() const override;

    /** The display text of a frequency, optionally in the form shown with a unit (kHz above 2500). */
    virtual juce::String formatFrequency (double plain, bool withUnit) const;

protected:
    bool parseFrequency (const juce::String& text, double& out, bool guessKilohertz) const;

    double logMinimum = 0.0, logMaximum = 0.0;
};

//==============================================================================
/** A frequency for ranges below a few hundred hertz: decimals grow as the value shrinks. */
class LowFrequencyParameter : public FrequencyParameter
{
public:
    LowFrequencyParameter (const juce::String& nameSpec, const juce::String& key, const juce::String& unit,
                           int decimals, const juce::String& valueTextSpec, juce::uint32 flags,
                           double minimum, double maximum, double defaultValue);

    double getProcessingValue() const override;
    juce::String valueToTextWithUnit (double plain) const override;

    /** Reads "k" as kHz and clamps the result to the range. */
    bool textToValue (const juce::String& text, double& out) const override;

    juce::String formatFrequency (double plain, bool withUnit) const override;
};
