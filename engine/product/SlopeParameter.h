#pragma once

#include <atomic>

#include "core/Parameter.h"

/**
    The filter slope: stored, automated and processed as a percentage from 0
    to 100, optionally shown and typed as decibels per octave, 3 dB at 0 % to
    24 dB at 100 %. Switching the display changes texts, text entry, unit,
    rounding and ruler, never the stored percentage.

    The scale text holds both rulers: "percent scale|decibel scale",
    the decibel values being given in dB per octave.
*/
class SlopeParameter : public Parameter
{
public:
    using Parameter::Parameter;

    juce::String getUnit() const override;

    /** In decibel display the value is not rounded, so the DSP gets it exactly. */
    double roundToDecimals (double value) const override;

    juce::String valueToText (double plain) const override;
    juce::String normalisedToTextWithUnit (float normalised) const override;

    /** In decibel display the text is read as dB per octave, clamped to 3..24. */
    bool textWithUnitToNormalised (const juce::String& text, float& out) const override;

    bool setScaleSpec (const juce::String& spec) override;
    juce::String getScaleValuesText() const override;

    /** Switches texts, entry and ruler between per cent and dB per octave. */
    void setDecibelDisplay (bool on);
    bool isDecibelDisplay() const noexcept   { return decibelDisplay.load(); }

    double percentToDecibels (double percent) const noexcept;
    double decibelsToPercent (double decibels) const noexcept;

private:
    std::atomic<bool> decibelDisplay { false };
    const double decibelMinimum = 3.0, decibelMaximum = 24.0;
    juce::String percentScaleText, decibelScaleSpec, decibelScaleText;
};
