/*
 * Specialises Parameter for on/off switches, decibel levels, whole-number choices and frequencies
 * by overriding the step count, range, the value handed to the DSP, the normalised mapping and the
 * text conversions. The frequency types map on a logarithmic axis using logMinimum and logMaximum,
 * which setRange caches. Their constructor must call setRange and then updateNormalisedFromValue,
 * because virtual calls made while the base constructor runs still reach the base mapping.
 * LowFrequencyParameter keeps the logarithmic axis but replaces the Hz/kHz display with decimals
 * that grow as the value shrinks.
 */
#include "core/ParameterSubclasses.h"
#include "core/NumberText.h"

#include <cmath>

namespace
{
    constexpr double decibelsToGainFactor = 0.11512925464970229; // ln (10) / 20
    // Shared by display and DSP rounding: at or below it values are whole hertz, above it they are
    // tenths of a kilohertz.
    constexpr double kilohertzThreshold = 2500.0;
}

//==============================================================================
BooleanParameter::BooleanParameter (const juce::String& nameSpec, const juce::String& keyText, const juce::String& unitText,
                                    int numDecimals, const juce::String& valueTextSpec, juce::uint32 flagBits,
                                    double minimumValue, double maximumValue, double defaultPlain)
    : Parameter (nameSpec, keyText, unitText, numDecimals, valueTextSpec, flagBits, minimumValue, maximumValue, defaultPlain)
{
    typeName = "BooleanParameter";
}

// Always two steps, whatever range was given.
int BooleanParameter::getNumSteps() const   { return 2; }

void BooleanParameter::setRange (double, double)
{
    // The passed ends are ignored, so the switch always spans 0 to 1.
    Parameter::setRange (0.0, 1.0);
}

juce::String BooleanParameter::valueToText (double plain) const
{
    // 0.3 shows the minimum text ("Off" for "Off|On"); an end without a text gives an empty text.
    return plain < 0.5 ? minText : maxText;
}

//==============================================================================
DecibelParameter::DecibelParameter (const juce::String& nameSpec, const juce::String& keyText, const juce::String& unitText,
                                    int numDecimals, const juce::String& valueTextSpec, juce::uint32 flagBits,
                                    double minimumValue, double maximumValue, double defaultPlain)
    : Parameter (nameSpec, keyText, unitText, numDecimals, valueTextSpec, flagBits, minimumValue, maximumValue, defaultPlain)
{
    typeName = "DecibelParameter";
}

double DecibelParameter::getProcessingValue() const
{
    // Rounds the dB value to its shown decimals before converting, so the gain matches the
    // display: -6 dB gives exp(-6 × 0.11513), about 0.501.
    return std::exp (roundToDecimals (getValue()) * decibelsToGainFactor);
}

// A plain step in a range scale text becomes an equal normalised width here, unless the text ends
// in 'L'.
bool DecibelParameter::isLinearScale() const   { return false; }

//==============================================================================
DiscreteParameter::DiscreteParameter (const juce::String& nameSpec, const juce::String& keyText, const juce::String& unitText,
                                      int minimumValue, int maximumValue, int defaultPlain, const juce::String& valueTextSpec)
    : Parameter (nameSpec, keyText, unitText, 0, valueTextSpec, 0, minimumValue, maximumValue, defaultPlain)
{
    typeName = "DiscreteParameter";

    // the value texts name the steps; there are no end texts
    minText.clear();
    maxText.clear();
    centreText.clear();
}

int DiscreteParameter::getNumSteps() const
{
    // Counts both ends: a range of 0 to 3 gives 4 values.
    return (int) std::floor (maximum - minimum + 1.0);
}

double DiscreteParameter::getProcessingValue() const   { return getValue(); }

juce::String DiscreteParameter::valueToText (double plain) const
{
    if (valueTexts.isEmpty())
        return Parameter::valueToText (plain);

    // Rounds to the nearest index: plain 2.4 with minimum 0 gives floor(2.9) = 2. An index outside
    // the texts gives an empty text.
    const auto index = std::floor (plain - minimum + 0.5);

    if (index >= 0.0 && index < (double) valueTexts.size())
        return valueTexts[(int) index];

    return {};
}

bool DiscreteParameter::textToValue (const juce::String& text, double& out) const
{
    auto v = getValue();
    auto ok = NumberText::scanLeadingNumber (text, v);

    // Matches are whole-text and case-blind; if two value texts match, the later index wins. The
    // result is not clamped.
    for (int i = 0; i < valueTexts.size(); ++i)
    {
        if (valueTexts[i].equalsIgnoreCase (text))
        {
            v = minimum + i;
            ok = true;
        }
    }

    out = v;
    return ok;
}

//==============================================================================
FrequencyParameter::FrequencyParameter (const juce::String& nameSpec, const juce::String& keyText, const juce::String& unitText,
                                        int numDecimals, const juce::String& valueTextSpec, juce::uint32 flagBits,
                                        double minimumValue, double maximumValue, double defaultPlain)
    : Parameter (nameSpec, keyText, unitText, numDecimals, valueTextSpec, flagBits, minimumValue, maximumValue, defaultPlain)
{
    typeName = "FrequencyParameter";
    // Called explicitly because the base constructor could not reach this override, then the
    // normalised value is recomputed on the logarithmic axis.
    FrequencyParameter::setRange (minimumValue, maximumValue);
    updateNormalisedFromValue();
}

void FrequencyParameter::setRange (double newMinimum, double newMaximum)
{
    if (isReadOnly())
        return;

    Parameter::setRange (newMinimum, newMaximum);
    // Both ends must be above zero for these logarithms to be finite.
    logMinimum = std::log (newMinimum);
    logMaximum = std::log (newMaximum);
}

double FrequencyParameter::getProcessingValue() const
{
    const auto v = getValue();

    if (v <= kilohertzThreshold)
        return roundToGivenDecimals (0, v);

    // Above the threshold the value is taken in kHz at one decimal and scaled back, the same
    // rounding formatFrequency uses, so the DSP runs at the frequency shown.
    return roundToGivenDecimals (1, v / 1000.0) * 1000.0;
}

double FrequencyParameter::toPlain (float normalised) const
{
    // The ends return the exact range ends, with no exp/log round-off.
    if (normalised <= 0.0f) return minimum;
    if (normalised >= 1.0f) return maximum;

    // Interpolates in log space: for 20..20000, 0.5 gives exp(ln 20 + 0.5 × ln 1000), about 632
    // Hz.
    return std::exp (logMinimum + (logMaximum - logMinimum) * (double) normalised);
}

float FrequencyParameter::toNormalised (double plain) const
{
    // Clamping keeps the logarithm's argument inside the positive range; 632 maps back to about
    // 0.5.
    const auto clamped = std::min (std::max (plain, minimum), maximum);
    return (float) ((std::log (clamped) - logMinimum) / (logMaximum - logMinimum));
}

juce::String FrequencyParameter::formatFrequency (double plain, bool withUnit) const
{
    const auto endText = endTextFor (plain);

    if (endText.isNotEmpty())
        return endText;

    if (plain <= kilohertzThreshold)
        return NumberText::formatRounded (plain);

    const auto kilohertz = roundToGivenDecimals (1, plain / 1000.0);

    // With a unit, 12345 becomes "12.3" and valueToTextWithUnit adds " kHz". Without a unit it
    // becomes the hertz number 12300.
    if (withUnit)
        return NumberText::formatFixed (kilohertz, 1);

    return NumberText::formatRounded (kilohertz * 1000.0);
}

juce::String FrequencyParameter::valueToText (double plain) const
{
    return formatFrequency (plain, false);
}

juce::String FrequencyParameter::valueToTextWithUnit (double plain) const
{
    const auto text = formatFrequency (plain, true);

    if (unit.isEmpty() || endTextFor (plain).isNotEmpty())
        return text;

    // The unit text is chosen by the threshold; the stored unit only decides whether any unit is
    // added.
    return text + (plain <= kilohertzThreshold ? " Hz" : " kHz");
}

bool FrequencyParameter::parseFrequency (const juce::String& text, double& out, bool guessKilohertz) const
{
    const auto current = getValue();
    double v = 0.0;

    if (NumberText::scanLeadingNumber (text.replaceCharacter (',', '.'), v))
    {
        // A 'k' anywhere in the text multiplies by 1000, so "1,5k" reads as 1500.
        if (text.containsChar ('k') || text.containsChar ('K'))
            v *= 1000.0;
        else if (guessKilohertz && v < minimum && minimum <= v * 1000.0 && v * 1000.0 <= maximum)
            v *= 1000.0;

        // A number that reads but is not finite falls through to the current value and false.
        if (std::isfinite (v))
        {
            out = v;
            return true;
        }
    }
    else if (endTextToValue (text, out, false))
    {
        return true;
    }

    out = current;
    return false;
}

bool FrequencyParameter::textToValue (const juce::String& text, double& out) const
{
    return parseFrequency (text, out, false);
}

bool FrequencyParameter::textWithUnitToValue (const juce::String& text, double& out) const
{
    return parseFrequency (text, out, true);
}

bool FrequencyParameter::isLinearScale() const   { return false; }

//==============================================================================
LowFrequencyParameter::LowFrequencyParameter (const juce::String& nameSpec, const juce::String& keyText, const juce::String& unitText,
                                              int numDecimals, const juce::String& valueTextSpec, juce::uint32 flagBits,
                                              double minimumValue, double maximumValue, double defaultPlain)
    : FrequencyParameter (nameSpec, keyText, unitText, numDecimals, valueTextSpec, flagBits, minimumValue, maximumValue, defaultPlain)
{
}

// The DSP gets the unrounded value, with no kHz rounding.
double LowFrequencyParameter::getProcessingValue() const   { return getValue(); }

juce::String LowFrequencyParameter::formatFrequency (double plain, bool) const
{
    const auto endText = endTextFor (plain);

    if (endText.isNotEmpty())
        return endText;

    // 0.05 shows "0.050", 0.5 shows "0.50", 12.34 shows "12.3" and 600 shows "600". withUnit is
    // ignored.
    const auto places = plain < 0.1 ? 3 : plain < 1.0 ? 2 : plain < 500.0 ? 1 : 0;
    return NumberText::formatFixed (roundToGivenDecimals (places, plain), places);
}

juce::String LowFrequencyParameter::valueToTextWithUnit (double plain) const
{
    const auto text = formatFrequency (plain, true);

    if (unit.isEmpty() || endTextFor (plain).isNotEmpty())
        return text;

    // Always hertz; there is no kHz switch at the threshold.
    return text + " Hz";
}

bool LowFrequencyParameter::textToValue (const juce::String& text, double& out) const
{
    const auto current = getValue();
    double v = 0.0;

    if (NumberText::scanLeadingNumber (text.replaceCharacter (',', '.'), v))
    {
        if (text.containsChar ('k') || text.containsChar ('K'))
            v *= 1000.0;

        // Clamping makes "5k" on a range of 0.01..200 read as 200.
        out = std::min (std::max (v, minimum), maximum);
        return true;
    }

    if (endTextToValue (text, out, false))
        return true;

    out = current;
    return false;
}
